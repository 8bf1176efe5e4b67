#pragma once
// What a designer sets on the frog's weapons: the shots, the flame and the bombs, in world units.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct WeaponsTuning {
    static constexpr int bulletForce = 1;
    static constexpr int laserForce = 4;          // passes through a whole column of flies
    static constexpr int flameForce = 1;          // every third frame of contact
    static constexpr int shotSortingOrder = 8;    // under the frog (10+): shots leave from behind its head
    static constexpr int flameSortingOrder = 16;  // over the frog's face: the jet leaves its mouth
    static constexpr int bombSortingOrder = 25;   // over the frog
    static constexpr float shotLifetime = 5;      // seconds, for a shot that leaves the screen unseen

    static constexpr float bulletScale = 1.8f;  // readable on a phone
    // Long enough (1.1 units once scaled) that a fast shot cannot step over a fly between two physics steps.
    static constexpr engine::Vector2 bulletCapsule{0.2f, 0.6f};
    static constexpr engine::Vector2 bulletCapsuleOffset{0, -0.1f};

    static constexpr float laserWidth = 0.32f;
    static constexpr float laserGlowWidth = 1.4f;  // times the beam's width
    static constexpr float laserColliderWidth = 0.5f;

    static constexpr float flameJetLift = 0.9f;  // from the frog's centre to its mouth
    static constexpr float flameParticleRadius = 0.35f;
    static constexpr int flameParticles = 56, flameRate = 100;
};

}  // namespace Korvane::Tessalon
