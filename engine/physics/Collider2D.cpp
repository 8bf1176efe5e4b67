#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Box2D needs some area; a collider scaled to nothing keeps a speck.
constexpr float minExtent = 0.001f;

Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Tolerance for poses derived from two world transforms, so float noise does not rebuild fixtures.
bool Near(Vector2 a, Vector2 b, float eps) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }
}  // namespace

Collider2D::~Collider2D() {
    if (registered_) Shutdown();
}

int Collider2D::layer() const { return sceneObject() ? sceneObject()->layer() : 0; }

void Collider2D::SetIsTrigger(bool t) {
    if (t == isTrigger_) return;
    isTrigger_ = t;
    // Refilter so that solid contacts appear or go with the change.
    for (int i = 0; i < fixtureCount_; ++i) {
        fixtures_[i]->SetSensor(t);
        fixtures_[i]->Refilter();
    }
}

void Collider2D::SetOffset(Vector2 o) {
    if (o == offset_) return;
    offset_ = o;
    MarkShapeDirty();
}

void Collider2D::OnEnable() {
    if (registered_) return;
    registered_ = true;
    id_ = Physics2D::Get().Register(this);
    resolvedEpoch_ = 0xFFFFFFFFu;
    builtVersion_ = 0;
    Sync();
}

void Collider2D::OnDisable() { Shutdown(); }
void Collider2D::OnDestroy() { Shutdown(); }

void Collider2D::Shutdown() {
    if (!registered_) return;
    registered_ = false;
    DropFixtures();
    DestroyOwnBody();
    // Exit callbacks go out while this collider still exists and still knows its rigidbody.
    Physics2D::Get().Unregister(this);
    rb_ = nullptr;
    resolvedEpoch_ = 0xFFFFFFFFu;
}

void Collider2D::DropFixtures() {
    if (!body_) return;
    for (int i = 0; i < fixtureCount_; ++i) body_->DestroyFixture(fixtures_[i]);
    fixtureCount_ = 0;
    if (auto* owner = reinterpret_cast<Rigidbody2D*>(body_->GetUserData().pointer)) owner->ApplyMass();
    body_ = nullptr;
    builtVersion_ = 0;
}

void Collider2D::OnRigidbodyGone() {
    DropFixtures();
    rb_ = nullptr;
    resolvedEpoch_ = 0xFFFFFFFFu;
}

void Collider2D::DestroyOwnBody() {
    if (!ownBody_) return;
    if (body_ == ownBody_) DropFixtures();
    Physics2D::Get().world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

Rigidbody2D* Collider2D::ResolveRigidbody() {
    const Physics2D& physics = Physics2D::Get();
    const SceneObject* parent = sceneObject()->parent();
    if (resolvedEpoch_ == physics.bodyEpoch() && resolvedParent_ == parent) return rb_;
    resolvedEpoch_ = physics.bodyEpoch();
    resolvedParent_ = parent;
    rb_ = nullptr;
    for (const SceneObject* o = sceneObject(); o && !rb_; o = o->parent())
        for (auto& c : o->components())
            if (auto* r = dynamic_cast<Rigidbody2D*>(c.get()); r && r->body()) {
                rb_ = r;
                break;
            }
    return rb_;
}

Collider2D::Pose Collider2D::ComputePose() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    Pose p;
    p.scale = {s.x, s.y};
    if (!rb_ || rb_->sceneObject() == sceneObject()) return p;
    const Transform& bt = rb_->transform();
    float bodyAngle = bt.eulerAngles().z * Deg2Rad;
    p.position = Rotate(t.position().xy() - bt.position().xy(), -bodyAngle);
    p.angle = t.eulerAngles().z * Deg2Rad - bodyAngle;
    return p;
}

void Collider2D::Sync() {
    if (!registered_) return;
    Rigidbody2D* rb = ResolveRigidbody();
    b2Body* target;
    if (rb) {
        DestroyOwnBody();
        target = rb->body();
    } else {
        Vector2 p = transform().position().xy();
        float a = transform().eulerAngles().z * Deg2Rad;
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = a;
            ownBody_ = Physics2D::Get().world().CreateBody(&def);
        } else if (b2Vec2 bp = ownBody_->GetPosition(); bp.x != p.x || bp.y != p.y || ownBody_->GetAngle() != a) {
            ownBody_->SetTransform(b2Vec2(p.x, p.y), a);
        }
        target = ownBody_;
    }
    Pose pose = ComputePose();
    bool poseChanged = !Near(pose.position, builtPose_.position, 1e-4f) ||
                       std::fabs(pose.angle - builtPose_.angle) > 1e-4f || !Near(pose.scale, builtPose_.scale, 1e-5f);
    if (target != body_ || builtVersion_ != shapeVersion_ || poseChanged) Rebuild(target, pose);
}

void Collider2D::Rebuild(b2Body* target, const Pose& pose) {
    DropFixtures();
    body_ = target;
    building_ = pose;
    BuildShape(pose.scale);
    builtPose_ = pose;
    builtVersion_ = shapeVersion_;
    if (auto* owner = reinterpret_cast<Rigidbody2D*>(body_->GetUserData().pointer)) owner->ApplyMass();
}

namespace {
b2Fixture* MakeFixture(b2Body* body, const b2Shape& shape, bool sensor, Collider2D* owner) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    def.isSensor = sensor;
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    return body->CreateFixture(&def);
}
}  // namespace

void Collider2D::AddCircle(Vector2 centre, float radius) {
    if (!body_ || fixtureCount_ >= maxFixtures) return;
    Vector2 p = building_.position + Rotate(centre, building_.angle);
    b2CircleShape s;
    s.m_p.Set(p.x, p.y);
    s.m_radius = std::max(radius, minExtent);
    fixtures_[fixtureCount_++] = MakeFixture(body_, s, isTrigger_, this);
}

void Collider2D::AddBox(Vector2 centre, Vector2 half) {
    if (!body_ || fixtureCount_ >= maxFixtures) return;
    Vector2 p = building_.position + Rotate(centre, building_.angle);
    // Box2D pads polygons by a skin; take it off so the box is the size asked for.
    b2PolygonShape s;
    s.SetAsBox(std::max(half.x - b2_polygonRadius, minExtent), std::max(half.y - b2_polygonRadius, minExtent),
               b2Vec2(p.x, p.y), building_.angle);
    fixtures_[fixtureCount_++] = MakeFixture(body_, s, isTrigger_, this);
}

Rect Collider2D::bounds() const {
    if (fixtureCount_ == 0) {
        Vector3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    b2AABB all;
    for (int i = 0; i < fixtureCount_; ++i) {
        b2AABB box;
        fixtures_[i]->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
        if (i == 0) all = box;
        else all.Combine(box);
    }
    return {all.lowerBound.x, all.lowerBound.y, all.upperBound.x - all.lowerBound.x,
            all.upperBound.y - all.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    b2CircleShape s;
    s.m_p.Set(point.x, point.y);
    s.m_radius = 0;
    b2Transform identity;
    identity.SetIdentity();
    for (int i = 0; i < fixtureCount_; ++i)
        if (b2TestOverlap(&s, 0, fixtures_[i]->GetShape(), 0, identity, body_->GetTransform())) return true;
    return false;
}

}  // namespace engine
