/*
 * Gives game tests a fixture that runs the engine's frames inside the test's own process, without
 * drawing. Setup and teardown both reset the scene first and the managers second, and teardown
 * also puts the clock step and the render flag back, so tests that follow don't inherit them.
 */
#pragma once
// A fresh scene, clock and manager state for every test.
#include <gtest/gtest.h>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/LevelSelector.h"
#include "game/economy/StarsManager.h"
#include "game/economy/StuffManager.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"
#include "tests/support/HeadlessScene.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon::test {

class GameCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::quiet = true;
        testsupport::StartHeadlessScene();
        testsupport::ResetManagers();
    }
    void TearDown() override {
        engine::Scene::Reset();  // destroying the managers marks them shutting down: reset after
        testsupport::ResetManagers();
        engine::Time::simulatedDelta = 0;
        engine::Frame::render = true;
    }
    // Runs the frames one after another before returning; at the fixture's step of 1/60 s,
    // Frames(60) is one simulated second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Frame::Run();
    }
};

}  // namespace Korvane::Tessalon::test
