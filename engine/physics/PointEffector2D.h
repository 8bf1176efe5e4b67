#pragma once
// Pushes bodies inside its object's trigger colliders away from (positive magnitude) or towards (negative)
// the object's position, every step, and damps them while inside.
//
// Dynamic bodies get a force. Kinematic bodies are moved only when useKinematicBodies is set: their velocity
// then changes by force / mass × step, as a dynamic body's would, and they keep it as kinematic bodies keep
// any velocity (their own movement code can override it). Left off by default so that kinematic players and
// shots nearby are not pulled; game objects that must follow the pull switch their body to dynamic.
// Bodies are reached through their solid (non-trigger) colliders on layers in colliderMask, each once.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

class PointEffector2D : public Cloneable<PointEffector2D> {
public:
    float forceMagnitude = 0;
    // The magnitude varies by a uniform draw in [-forceVariation, +forceVariation] per body and step.
    float forceVariation = 0;
    EffectorForceMode2D forceMode = EffectorForceMode2D::InverseLinear;
    // Scales the distance used by the inverse modes (never below minDistance, so the centre stays finite).
    float distanceScale = 1;
    static constexpr float minDistance = 0.1f;
    float drag = 0;
    float angularDrag = 0;
    uint32_t colliderMask = 0xFFFFFFFFu;
    bool useKinematicBodies = false;

    void OnEnable() override;
    void OnDisable() override;

    // The force magnitude at a distance, before the variation.
    float MagnitudeAt(float distance) const;
    // Physics2D's step, before Box2D integrates.
    void Apply(float dt);
};

}  // namespace engine
