#pragma once
// A 2D rigid body: its Box2D body exists while the component is active and enabled. Settings made while it
// does not exist are kept and applied when it is created.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    // Copies the settings, not the body or its motion.
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    // The body's mass, independent of the colliders' area (the inertia follows their shape).
    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool f);
    // A body that is not simulated is out of the world: no motion, no contacts, no queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool s);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D m);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    void SetPosition(Vector2 p);  // teleports the body and its object
    float rotation() const;       // degrees about z
    void SetRotation(float degrees);

    // Dynamic bodies only, as Box2D does. Forces last one step.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves there during the next step (a kinematic body sweeps into contacts instead of jumping).
    // Box2D moves a body at most 2 units per step; kinematic bodies and MovePosition go beyond that by
    // teleporting, dynamic bodies stay capped (100 units per second at the 0.02 s step).
    void MovePosition(Vector2 p);

    b2Body* body() const { return body_; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics2D's step.
    void SyncToBody(float dt);
    void SyncFromBody();
    void ApplyMass();                   // after fixtures or the type changed
    std::vector<Collider2D*> attached;  // colliders riding on this body
    int registryIndex = -1;             // place in Physics2D's list

private:
    void CreateBody();
    void DestroyBody();
    void MarkSynced();
    // The object's angle about z, in degrees; remembered for a root object while its rotation stays the same.
    float TransformAngle();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    Vector2 velocity_{};
    float angularVelocity_ = 0;

    b2Body* body_ = nullptr;
    Vector2 syncedTransformPos_{};
    float syncedTransformAngle_ = 0;
    Quaternion angleOf_{};  // the root rotation whose angle is angle_
    float angle_ = 0;
    bool angleKnown_ = false;
    Vector2 syncedBodyPos_{};
    float syncedBodyAngle_ = 0;
    bool hasMoveTarget_ = false;
    bool restoreVelocity_ = false;
    Vector2 moveTarget_{};
    Vector2 velocityBeforeMove_{};
};

}  // namespace engine
