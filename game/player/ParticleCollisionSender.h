#pragma once
// Sends the particle contacts of its object's particle system each frame: the colliders its live particles touch
// get OnParticleCollision. The engine simulates particles without physics, so a system that hurts needs this.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace Korvane::Tessalon {

class ParticleCollisionSender : public engine::Cloneable<ParticleCollisionSender> {
public:
    float radius = 0.3f;  // of one particle, world units
    uint32_t layerMask = engine::Physics2D::AllLayers;
    bool hitTriggers = false;  // the toxic smoke's: the frog's collider is a trigger

    void LateUpdate() override;
    // Hits of the last frame's query (tests read it).
    int lastHits = 0;

private:
    std::vector<engine::Vector3> world_;
    std::vector<engine::Vector2> flat_;
};

}  // namespace Korvane::Tessalon
