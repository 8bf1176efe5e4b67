#pragma once
// What a designer sets on the flies' effects, in world units.
namespace Korvane::Tessalon {

struct FlyEffectsTuning {
    static constexpr int bulletForce = 5;  // a fly's bullet takes 5 % of the frog's life
    static constexpr float bulletRadius = 0.2f;
    static constexpr int bulletSortingOrder = 6;
    static constexpr float toxicParticleRadius = 0.5f;
};

}  // namespace Korvane::Tessalon
