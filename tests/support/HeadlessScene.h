#pragma once
// A fresh, empty scene on the simulated clock (one frame every 1/60 s), with nothing drawn: the start of most
// game tests.
#include "engine/core/Frame.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace testsupport {

inline void StartHeadlessScene() {
    engine::Scene::Reset();
    engine::Time::Reset();
    engine::Time::simulatedDelta = 1.0 / 60.0;
    engine::Frame::ResetAccumulator();
    engine::Frame::render = false;
}

}  // namespace testsupport
