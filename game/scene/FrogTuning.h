#pragma once
// What a designer sets on the robot frog on its cloud, in world units.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct FrogTuning {
    static constexpr int sortingOrder = 10;  // over the flies (0-6), under the falling bombs (30)
    // The frog's layers and the pieces of equipment between them, back to front, as offsets from sortingOrder.
    enum Order : int {
        kSawWheel = -2,
        kWings = -1,
        kCloud,  // the seat
        kBody,
        kCharacter,
        kBelly,
        kTattoo,
        kMouth,
        kUpperLip,
        kDetails,  // eyes, antenna and metal
        kPants,
        kGlasses,
        kHat,
        kGloves,
        kGlassShield,  // over the frog and all it wears
        kSlashTrail,
        kFingerTouch,
        kCrosshair,
    };
    static constexpr float colliderRadius = 1.0f;  // around the body
    static constexpr engine::Vector2 colliderOffset{0, 0.1f};
    static constexpr float sawWheelForce = 1;
    static constexpr float sawWheelScale = 1.6f;
    static constexpr float sawWheelRadius = 1.2f;  // to the teeth's tips, before the scale
    static constexpr int sawWheelTurn = -9;        // degrees a frame, clockwise
    // The mini frogs' body, mouth and upper lip: under the frog, so one sliding behind it stays behind it.
    static constexpr int miniFrogSortingOrder = 7;
    static constexpr float miniFrogBulletScale = 0.75f;  // of the frog's bullet
    static constexpr float slashTrailScale = 1.4f;
    static constexpr engine::Color slashTrail{0.75f, 0.95f, 1.0f,
                                              0.95f};  // a cold blade's shine, seen over pale clouds
};

}  // namespace Korvane::Tessalon
