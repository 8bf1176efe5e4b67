/*
 * Each late update takes the particle system's world positions, flattens them to the XY plane and
 * queries the 2D physics with them.
 */
#include "game/player/ParticleCollisionSender.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace Korvane::Tessalon {

void ParticleCollisionSender::LateUpdate() {
    // Cleared first, so a frame without a query reads 0.
    lastHits = 0;
    auto* system = GetComponent<engine::ParticleSystem>();
    if (!system || !system->sendCollisionMessages || system->particleCount() == 0) return;
    system->GetWorldPositions(world_);
    flat_.resize(world_.size());
    for (size_t i = 0; i < world_.size(); ++i) flat_[i] = world_[i].xy();
    lastHits = engine::Physics2D::Get().QueryParticleCollisions(sceneObject(), flat_, radius, layerMask, hitTriggers);
}

}  // namespace Korvane::Tessalon
