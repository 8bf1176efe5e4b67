/*
 * Turns a collider's shape into Box2D parts on a body: that of the nearest rigidbody up the parent
 * chain, or else a static body of its own. Sync finds that body, works out the pose relative to
 * it, rebuilds the parts when body, shape version or pose changed, and refreshes the collider's
 * box in the query tree. Parts exist without fixtures; fixtures are added only when asked for or
 * when the body is dynamic. Shutdown takes it all down again and can be called repeatedly.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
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
        // Without fixtures only the flag changes; CreateFixtures reads it later.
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
    // Puts the cached epoch out of date, so that Sync searches for the rigidbody afresh.
    resolvedEpoch_ = 0xFFFFFFFFu;
    builtVersion_ = 0;
    Sync();
}

void Collider2D::OnDisable() { Shutdown(); }
void Collider2D::OnDestroy() { Shutdown(); }

void Collider2D::Shutdown() {
    if (!registered_) return;
    // Cleared first, so that disable, destroy and the destructor can each call this and only the
    // first does the work.
    registered_ = false;
    DropFixtures();
    DestroyOwnBody();
    // Exit callbacks go out while this collider still exists and still knows its rigidbody.
    Physics2D::Get().Unregister(this);
    SetRigidbody(nullptr);
    resolvedEpoch_ = 0xFFFFFFFFu;
}

void Collider2D::DropFixtures() {
    DestroyProxy();
    partCount_ = 0;
    if (!body_) return;
    DestroyFixtures();
    // A body of the collider's own has no user data, so only a rigidbody recomputes its mass,
    // after the fixtures are gone.
    if (auto* owner = reinterpret_cast<Rigidbody2D*>(body_->GetUserData().pointer)) owner->ApplyMass();
    body_ = nullptr;
    builtVersion_ = 0;
}

void Collider2D::DestroyFixtures() {
    for (int i = 0; i < fixtureCount_; ++i) body_->DestroyFixture(fixtures_[i]);
    fixtureCount_ = 0;
}

namespace {
// Box2D copies the shape, so a fixture does not follow later changes to the parts; it has to be
// made again.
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

void Collider2D::CreateFixtures() {
    // Appends at fixtureCount_, so callers must make sure that no fixtures are left, or the parts
    // would be doubled.
    for (int i = 0; i < partCount_; ++i) fixtures_[fixtureCount_++] = MakeFixture(body_, *shape(i), isTrigger_, this);
}

bool Collider2D::onDynamicBody() const { return body_ && body_->GetType() == b2_dynamicBody; }

// Returns whether fixtures exist afterwards. The wish is stored even without a body, for Rebuild
// to read, and a dynamic body keeps its fixtures whatever the wish.
bool Collider2D::SetFixturesWanted(bool wanted) {
    fixturesWanted_ = wanted;
    if (!body_ || partCount_ == 0) return false;
    const bool need = wanted || onDynamicBody();
    if (need == (fixtureCount_ > 0)) return need;
    if (need)
        CreateFixtures();
    else
        DestroyFixtures();
    if (auto* owner = reinterpret_cast<Rigidbody2D*>(body_->GetUserData().pointer)) owner->ApplyMass();
    return need;
}

void Collider2D::DestroyProxy() {
    if (proxy_ < 0) return;
    Physics2D::Get().tree().DestroyProxy(proxy_);
    proxy_ = -1;
}

void Collider2D::UpdateProxy() {
    // A body that is not simulated is out of every query, as Box2D takes its fixtures out of its own tree.
    if (partCount_ == 0 || !body_ || !body_->IsEnabled()) {
        DestroyProxy();
        return;
    }
    // Flies wander a little every frame: a margin of our own keeps most steps from reinserting the proxy.
    // The tree's box always holds the margin box, so queries miss nothing; they only see a few more
    // candidates, which their exact tests drop.
    constexpr float margin = 0.5f;
    const b2AABB box = WorldBox();
    // A box over x 0 to 1 is stored as -0.5 to 1.5. Moved by 0.4 it still fits and the tree is
    // left alone; moved by 0.6 it reaches 1.6 and is stored anew.
    if (proxy_ >= 0 && proxyBox_.Contains(box)) return;
    b2AABB wide = box;
    wide.lowerBound -= b2Vec2(margin, margin);
    wide.upperBound += b2Vec2(margin, margin);
    b2DynamicTree& tree = Physics2D::Get().tree();
    // The zero displacement tells the tree not to stretch the box further in a direction of
    // travel.
    if (proxy_ < 0)
        proxy_ = tree.CreateProxy(wide, this);
    else
        tree.MoveProxy(proxy_, wide, b2Vec2(0, 0));
    proxyBox_ = wide;
}

// Needs at least one part, or the result stays unset; callers check partCount_ first. Having a
// part implies having a body.
b2AABB Collider2D::WorldBox() const {
    b2AABB all;
    const b2Transform& xf = body_->GetTransform();
    for (int i = 0; i < partCount_; ++i) {
        b2AABB box;
        shape(i)->ComputeAABB(&box, xf, 0);
        if (i == 0)
            all = box;
        else
            all.Combine(box);
    }
    return all;
}

bool Collider2D::Overlaps(const b2Shape& s, const b2Transform& xf) const {
    // Tests parts rather than fixtures, so a collider without fixtures still answers. Circles and
    // polygons have a single child, hence index 0.
    for (int i = 0; i < partCount_; ++i)
        if (b2TestOverlap(shape(i), 0, &s, 0, body_->GetTransform(), xf)) return true;
    return false;
}

bool Collider2D::Overlaps(const Collider2D& o) const {
    for (int i = 0; i < o.partCount_; ++i)
        if (Overlaps(*o.shape(i), o.body_->GetTransform())) return true;
    return false;
}

void Collider2D::OnRigidbodyGone() {
    // The rigidbody's body must still exist here, as the fixtures are removed from it. The next
    // Sync looks for another rigidbody or makes a static body.
    DropFixtures();
    SetRigidbody(nullptr);
    resolvedEpoch_ = 0xFFFFFFFFu;
}

void Collider2D::DestroyOwnBody() {
    if (!ownBody_) return;
    // Must come before DestroyBody, which frees the body's fixtures and would leave fixtures_ and
    // body_ dangling.
    if (body_ == ownBody_) DropFixtures();
    Physics2D::Get().world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

Rigidbody2D* Collider2D::ResolveRigidbody() {
    const Physics2D& physics = Physics2D::Get();
    const SceneObject* parent = sceneObject()->parent();
    // The parent chain is walked again only when the body epoch or the direct parent has changed.
    if (resolvedEpoch_ == physics.bodyEpoch() && resolvedParent_ == parent) return rb_;
    resolvedEpoch_ = physics.bodyEpoch();
    resolvedParent_ = parent;
    // The search starts at the collider's own object, so the nearest rigidbody wins; one without a
    // body is passed over.
    Rigidbody2D* found = nullptr;
    for (const SceneObject* o = sceneObject(); o && !found; o = o->parent())
        for (auto& c : o->components())
            if (auto* r = dynamic_cast<Rigidbody2D*>(c.get()); r && r->body()) {
                found = r;
                break;
            }
    SetRigidbody(found);
    return rb_;
}

void Collider2D::SetRigidbody(Rigidbody2D* rb) {
    // Returning early keeps this collider from being listed twice in the rigidbody's attached
    // list, which must mirror rb_.
    if (rb == rb_) return;
    if (rb_) std::erase(rb_->attached, this);
    rb_ = rb;
    if (rb_) rb_->attached.push_back(this);
}

Collider2D::Pose Collider2D::ComputePose() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    Pose p;
    p.scale = {s.x, s.y};
    // On its own body or on the rigidbody's object, the body already carries position and angle,
    // so only the scale is left.
    if (!rb_ || rb_->sceneObject() == sceneObject()) return p;
    const Transform& bt = rb_->transform();
    float bodyAngle = bt.eulerAngles().z * Deg2Rad;
    // With the body at (2, 0) turned by 90 degrees and the collider at (2, 1), the difference (0,
    // 1) turns back to (1, 0) in the body's frame.
    p.position = Rotate(t.position().xy() - bt.position().xy(), -bodyAngle);
    p.angle = t.eulerAngles().z * Deg2Rad - bodyAngle;
    return p;
}

void Collider2D::Sync() {
    if (!registered_) return;
    Rigidbody2D* rb = ResolveRigidbody();
    b2Body* target;
    if (rb) {
        // Also clears body_ if it was the own body, so the comparison below sees a new target and
        // rebuilds.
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
    // Compared with the pose last built, not last seen, so slow drift adds up until it passes the
    // tolerance.
    bool poseChanged = !Near(pose.position, builtPose_.position, 1e-4f) ||
                       std::fabs(pose.angle - builtPose_.angle) > 1e-4f || !Near(pose.scale, builtPose_.scale, 1e-5f);
    if (target != body_ || builtVersion_ != shapeVersion_ || poseChanged)
        Rebuild(target, pose);
    else if (onDynamicBody() && fixtureCount_ == 0)
        SetFixturesWanted(fixturesWanted_);  // became dynamic
    // Needed even without a rebuild, since the body itself may have moved or been switched off.
    UpdateProxy();
}

void Collider2D::Rebuild(b2Body* target, const Pose& pose) {
    if (body_) {
        // Fixtures leave the old body before body_ is overwritten. Its owner's mass is recomputed
        // here only if the body changes; otherwise the call at the end covers it.
        DestroyFixtures();
        if (body_ != target)
            if (auto* owner = reinterpret_cast<Rigidbody2D*>(body_->GetUserData().pointer)) owner->ApplyMass();
    }
    body_ = target;
    partCount_ = 0;
    // AddCircle and AddBox read building_ and append from partCount_, so both must be set before
    // BuildShape runs.
    building_ = pose;
    BuildShape(pose.scale);
    builtPose_ = pose;
    builtVersion_ = shapeVersion_;
    if (fixturesWanted_ || onDynamicBody()) CreateFixtures();
    if (auto* owner = reinterpret_cast<Rigidbody2D*>(body_->GetUserData().pointer)) owner->ApplyMass();
}

void Collider2D::AddCircle(Vector2 centre, float radius) {
    // Parts beyond maxFixtures are silently left out.
    if (!body_ || partCount_ >= maxFixtures) return;
    Vector2 p = building_.position + Rotate(centre, building_.angle);
    Part& part = parts_[partCount_++];
    part.round = true;
    part.circle.m_p.Set(p.x, p.y);
    part.circle.m_radius = std::max(radius, minExtent);
}

void Collider2D::AddBox(Vector2 centre, Vector2 half) {
    if (!body_ || partCount_ >= maxFixtures) return;
    Vector2 p = building_.position + Rotate(centre, building_.angle);
    // Box2D pads polygons by a skin; take it off so the box is the size asked for.
    Part& part = parts_[partCount_++];
    part.round = false;
    // With Box2D's default skin of 0.01, a half size of 0.5 becomes 0.49. A half size below the
    // skin gives minExtent instead of a negative box.
    part.polygon.SetAsBox(std::max(half.x - b2_polygonRadius, minExtent),
                          std::max(half.y - b2_polygonRadius, minExtent), b2Vec2(p.x, p.y), building_.angle);
}

Rect Collider2D::bounds() const {
    // Without parts the result is an empty rectangle at the object's position.
    if (partCount_ == 0) {
        Vector3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    b2AABB all = WorldBox();
    return {all.lowerBound.x, all.lowerBound.y, all.upperBound.x - all.lowerBound.x,
            all.upperBound.y - all.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    b2CircleShape s;
    s.m_p.Set(point.x, point.y);
    // A circle of radius 0 stands for the point. It is given in world coordinates, hence the
    // identity transform.
    s.m_radius = 0;
    b2Transform identity;
    identity.SetIdentity();
    return Overlaps(s, identity);
}

}  // namespace engine
