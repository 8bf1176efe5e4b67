/*
 * Pushes or pulls the bodies that overlap an object's trigger colliders. While enabled, the
 * effector is registered with Physics2D; Apply first gathers bodies with a coarse box query
 * followed by an exact overlap test, then changes their motion in a second loop. Gathering
 * finishes before anything moves, so a body reached through several colliders or trigger parts is
 * pushed once per call.
 */
#include "engine/physics/PointEffector2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Fixed seed: runs replay identically.
std::minstd_rand& Random() {
    static std::minstd_rand r(0x5eed);
    return r;
}
}  // namespace

void PointEffector2D::OnEnable() { Physics2D::Get().Register(this); }
void PointEffector2D::OnDisable() { Physics2D::Get().Unregister(this); }

float PointEffector2D::MagnitudeAt(float distance) const {
    // With a scale of 1, a distance of 0.05 is raised to 0.1, so InverseSquared gives at most 100
    // times forceMagnitude. At distance 2 a magnitude of 10 becomes 5 (linear) or 2.5 (squared).
    float d = std::max(distance * distanceScale, minDistance);
    switch (forceMode) {
        case EffectorForceMode2D::InverseLinear:
            return forceMagnitude / d;
        case EffectorForceMode2D::InverseSquared:
            return forceMagnitude / (d * d);
        default:
            return forceMagnitude;
    }
}

void PointEffector2D::Apply(float dt) {
    // Both lists are static to keep their capacity between calls, and are shared by all effectors,
    // so each is cleared before use.
    static std::vector<Collider2D*> found;
    static std::vector<b2Body*> inside;
    inside.clear();
    Physics2D& physics = Physics2D::Get();
    for (auto& comp : sceneObject()->components()) {
        auto* trigger = dynamic_cast<Collider2D*>(comp.get());
        if (!trigger || !trigger->isTrigger() || !trigger->inWorld() || !trigger->body()->IsEnabled()) continue;
        b2Body* own = trigger->body();
        for (int i = 0; i < trigger->partCount(); ++i) {
            const b2Shape* shape = trigger->shape(i);
            b2AABB box;
            shape->ComputeAABB(&box, own->GetTransform(), 0);
            found.clear();
            physics.QueryTree(box, found);
            for (Collider2D* target : found) {
                b2Body* b = target->body();
                // The layer is masked to 0..31 to keep the shift defined: layer 3 passes a mask of
                // 0x8, layer 2 does not.
                if (b == own || target->isTrigger() || !((colliderMask >> (unsigned(target->layer()) & 31u)) & 1u))
                    continue;
                if (b->GetType() == b2_staticBody || (b->GetType() == b2_kinematicBody && !useKinematicBodies))
                    continue;
                // The kinematic branch below casts this pointer to Rigidbody2D, so bodies without
                // one are left out.
                if (!b->GetUserData().pointer || std::find(inside.begin(), inside.end(), b) != inside.end()) continue;
                if (target->Overlaps(*shape, own->GetTransform())) inside.push_back(b);
            }
        }
    }
    if (inside.empty()) return;

    Vector2 centre = transform().position().xy();
    std::uniform_real_distribution<float> variation(-forceVariation, forceVariation);
    for (b2Body* b : inside) {
        b2Vec2 c = b->GetWorldCenter();
        Vector2 d{c.x - centre.x, c.y - centre.y};
        float dist = d.Magnitude();
        float magnitude = MagnitudeAt(dist) + (forceVariation != 0 ? variation(Random()) : 0.0f);
        // At the centre there is no direction to push in: the force is zero, but damping still
        // applies.
        Vector2 force = dist > 1e-6f ? d / dist * magnitude : Vector2{};
        b2Vec2 v = b->GetLinearVelocity();
        if (b->GetType() == b2_dynamicBody) {
            b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
        } else {
            auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
            float m = rb->mass() > 0 ? rb->mass() : 1;
            // A force of 6 on mass 2 over 0.02 s adds 0.06 to the velocity.
            v += dt / m * b2Vec2(force.x, force.y);
        }
        // Damping the way Box2D damps, on top of the body's own.
        if (drag > 0) v *= 1.0f / (1.0f + dt * drag);
        b->SetLinearVelocity(v);
        if (angularDrag > 0) b->SetAngularVelocity(b->GetAngularVelocity() / (1.0f + dt * angularDrag));
    }
}

}  // namespace engine
