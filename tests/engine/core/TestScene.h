#pragma once
// A fresh scene and clock for every test.
#include <gtest/gtest.h>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Reset();
        engine::Time::Reset();
        engine::Time::simulatedDelta = 1.0 / 60.0;
        engine::Log::quiet = true;
        engine::Frame::ResetAccumulator();
    }
    void TearDown() override {
        engine::Scene::Reset();
        engine::Time::simulatedDelta = 0;
    }
    // One frame in the engine's order.
    void Frame() { engine::Frame::Run(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};
