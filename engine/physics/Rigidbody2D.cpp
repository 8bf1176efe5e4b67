/*
 * Keeps an object's transform and its Box2D body in agreement. SyncToBody carries transform edits
 * and move requests to the body before the step, and SyncFromBody writes the simulated pose back
 * after it. Both compare against the synced values stored at the last exchange, which is how a
 * change on one side is told from an echo of the other. Setters store the setting and forward it
 * when a body exists; CreateBody applies the stored ones. Angles are degrees here and radians in
 * Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        default:
            return b2_dynamicBody;
    }
}
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
float ZAngle(const Transform& t) { return t.eulerAngles().z; }
}  // namespace

// The members not listed keep their defaults, so a copy has no body, no attached colliders and no
// registry place until it is enabled.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Cloneable<Rigidbody2D>(o),
      bodyType_(o.bodyType_),
      gravityScale_(o.gravityScale_),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      freezeRotation_(o.freezeRotation_),
      simulated_(o.simulated_),
      collisionDetection_(o.collisionDetection_) {}

Rigidbody2D::~Rigidbody2D() {
    if (body_) DestroyBody();
}

void Rigidbody2D::OnEnable() {
    if (body_) return;
    CreateBody();
    Physics2D::Get().Register(this);
}

void Rigidbody2D::OnDisable() {
    // Without this guard, OnDestroy after OnDisable would read a body that is gone.
    if (!body_) return;
    // Motion survives a deactivation, as the settings do.
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * Rad2Deg;
    DestroyBody();
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

void Rigidbody2D::CreateBody() {
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    Vector3 p = transform().position();
    def.position.Set(p.x, p.y);
    def.angle = ZAngle(transform()) * Deg2Rad;
    if (bodyType_ != RigidbodyType2D::Static) {
        def.linearVelocity = ToB2(velocity_);
        def.angularVelocity = angularVelocity_ * Deg2Rad;
    }
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.bullet = collisionDetection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = simulated_;
    def.gravityScale = gravityScale_;
    // Lets code holding only the b2Body find this component again, as PointEffector2D::Apply does.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = Physics2D::Get().world().CreateBody(&def);
    // The new body already matches the transform; recording that keeps the first SyncToBody from
    // treating it as a move.
    MarkSynced();
    ApplyMass();
}

void Rigidbody2D::DestroyBody() {
    // Colliders on the body drop their fixtures first and move to another body at the next sync.
    Physics2D::Get().Unregister(this);
    Physics2D::Get().world().DestroyBody(body_);
    body_ = nullptr;
    // A pending move or saved velocity belongs to the old body and must not reach the next one.
    hasMoveTarget_ = restoreVelocity_ = false;
}

float Rigidbody2D::TransformAngle() {
    const Transform& t = transform();
    // A child's angle also changes when a parent turns, which its local rotation would not reveal,
    // so it is computed afresh.
    if (t.parent()) return ZAngle(t);
    // Euler angles from a quaternion cost two arc tangents; most bodies never turn.
    const Quaternion q = t.localRotation();
    if (!angleKnown_ || q.x != angleOf_.x || q.y != angleOf_.y || q.z != angleOf_.z || q.w != angleOf_.w) {
        angle_ = ZAngle(t);
        angleOf_ = q;
        angleKnown_ = true;
    }
    return angle_;
}

void Rigidbody2D::MarkSynced() {
    // Read through the same calls SyncToBody uses, so its exact comparisons hold without a
    // tolerance.
    syncedTransformPos_ = transform().position().xy();
    syncedTransformAngle_ = TransformAngle();
    syncedBodyPos_ = FromB2(body_->GetPosition());
    syncedBodyAngle_ = body_->GetAngle();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Start from the mass and inertia the fixtures give, or repeated calls would scale an already
    // scaled inertia. For example, fixtures giving mass 4 and inertia 2 with mass_ 1 end up with
    // inertia 0.5.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Box2D turns a mass of zero or less into 1, so a tiny positive mass stands in for it.
    float m = mass_ > 0 ? mass_ : 1e-4f;
    // Keep the shape's distribution, only its total changes.
    if (md.mass > 0) md.I *= m / md.mass;
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::SyncToBody(float dt) {
    if (!body_) return;
    Vector2 tp = transform().position().xy();
    float ta = TransformAngle();
    if (tp != syncedTransformPos_ || ta != syncedTransformAngle_) {
        // Code moved the object: the body follows, keeping its velocity. An unchanged angle keeps the body's.
        float angle = ta != syncedTransformAngle_ ? ta * Deg2Rad : body_->GetAngle();
        body_->SetTransform(ToB2(tp), angle);
        body_->SetAwake(true);
        syncedTransformPos_ = tp;
        syncedTransformAngle_ = ta;
        // The body's side is recorded too, otherwise SyncFromBody would take this teleport for
        // simulated motion.
        syncedBodyPos_ = tp;
        syncedBodyAngle_ = angle;
    }
    // Without elapsed time only the transform is carried over; the division below needs a positive
    // dt.
    if (dt <= 0) return;
    bool kinematic = body_->GetType() == b2_kinematicBody;
    if (!hasMoveTarget_ && !kinematic) return;
    Vector2 pos = FromB2(body_->GetPosition());
    // The velocity that covers the gap in one step: 0.5 units in 0.02 s is 25 units per second.
    Vector2 v = hasMoveTarget_ ? (moveTarget_ - pos) / dt : FromB2(body_->GetLinearVelocity());
    // Box2D caps a step's travel (and then keeps the capped velocity): fast moves go by teleport instead.
    bool tooFast = (v * dt).SqrMagnitude() > 0.98f * b2_maxTranslationSquared;
    // Ordinary motion stays with Box2D. The threshold is just under its cap, about 1.98 units for
    // a cap of 2: at a 0.02 s step a kinematic body at 90 units per second (1.8) steps normally,
    // one at 120 (2.4) teleports.
    if (!hasMoveTarget_ && !tooFast) return;
    hasMoveTarget_ = false;
    // The velocity used for the move is temporary; SyncFromBody puts this one back.
    velocityBeforeMove_ = FromB2(body_->GetLinearVelocity());
    restoreVelocity_ = true;
    if (tooFast) {
        // The synced position is left as it was, so SyncFromBody sees the jump and moves the
        // object. Zeroing the velocity keeps the step from adding the same travel again.
        body_->SetTransform(ToB2(pos + v * dt), body_->GetAngle());
        body_->SetLinearVelocity(b2Vec2(0, 0));
    } else {
        body_->SetLinearVelocity(ToB2(v));
    }
}

void Rigidbody2D::SyncFromBody() {
    if (!body_) return;
    if (restoreVelocity_) {
        restoreVelocity_ = false;
        body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
    }
    if (body_->GetType() == b2_staticBody) return;
    Vector2 bp = FromB2(body_->GetPosition());
    float ba = body_->GetAngle();
    bool moved = bp != syncedBodyPos_, turned = ba != syncedBodyAngle_;
    // An unmoved body leaves the transform unwritten.
    if (!moved && !turned) return;
    Transform& t = transform();
    if (moved) t.SetPosition({bp.x, bp.y, t.position().z});
    if (turned) {
        Vector3 e = t.eulerAngles();
        t.SetEulerAngles({e.x, e.y, ba * Rad2Deg});
    }
    syncedBodyPos_ = bp;
    syncedBodyAngle_ = ba;
    // Read back instead of copying the body's values: conversion through a parent or Euler angles
    // can round, and the next SyncToBody would mistake the difference for an edit.
    syncedTransformPos_ = t.position().xy();
    syncedTransformAngle_ = TransformAngle();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == bodyType_) return;
    bodyType_ = t;
    if (!body_) return;
    body_->SetType(ToB2(t));
    // SetType recomputes the mass from the fixtures, so the configured mass is set again.
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetMass(float m) {
    mass_ = m;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (!body_) return;
    body_->SetFixedRotation(f);
    // SetFixedRotation also resets the mass data.
    ApplyMass();
}

void Rigidbody2D::SetSimulated(bool s) {
    simulated_ = s;
    if (body_) body_->SetEnabled(s);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D m) {
    collisionDetection_ = m;
    if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    // A velocity set while a move is in progress wins over the one saved before it.
    restoreVelocity_ = false;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * Rad2Deg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float d) {
    angularVelocity_ = d;
    if (body_) body_->SetAngularVelocity(d * Deg2Rad);
}

Vector2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    if (!body_) return;
    body_->SetTransform(ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    // Both sides already agree; without this the next SyncToBody would repeat the teleport.
    MarkSynced();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * Rad2Deg : ZAngle(transform()); }

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    Vector3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, degrees});
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * Deg2Rad);
    body_->SetAwake(true);
    MarkSynced();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

// The last request before a step wins. One made without a body waits for the first SyncToBody with
// a positive dt.
void Rigidbody2D::MovePosition(Vector2 p) {
    moveTarget_ = p;
    hasMoveTarget_ = true;
}

}  // namespace engine
