#pragma once
// What a designer sets on a level's view: the camera and the scrolling background.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct LevelTuning {
    static constexpr float cameraHalfHeight = 10;                                     // world units
    static constexpr engine::Color sky = engine::Color::FromBytes(0x7e, 0xc8, 0xe3);  // over the first area

    // Scrolling speeds, world units per second: the upper layer is nearer, so faster.
    static constexpr float lowerLayerYVel = -0.6f;
    static constexpr float upperLayerYVel = -1.5f;
    // Sorting orders on the "Background" sorting layer; a falling fly is put at order 1, above both.
    static constexpr int lowerLayerOrder = -2;
    static constexpr int upperLayerOrder = -1;
};

}  // namespace Korvane::Tessalon
