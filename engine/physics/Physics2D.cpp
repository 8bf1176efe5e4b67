/*
 * Runs the 2D physics step and answers overlap, ray and particle queries over two structures: a
 * Box2D world that solves solid contacts, and a separate tree holding the colliders' boxes.
 * Simulate pushes transforms into bodies and then colliders, picks the colliders that need
 * fixtures, applies effectors, steps the world, copies bodies back, refreshes proxies and runs the
 * trigger pass; later stages read what earlier ones wrote. Queries take candidates from the tree
 * by box, then filter by layer and trigger flag and test the exact shape. The scratch lists are
 * shared members, so code called while one is being walked must not start another query.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerDispatcher.h"

namespace engine {
namespace {
constexpr Vector2 defaultGravity{0, -9.81f};

// Relies on the user data of each fixture in this world being a pointer to its Collider2D; the
// cast checks nothing.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
// Masking the layer with 31 keeps the shift defined for out-of-range layers, which wrap around: 32
// tests bit 0 and -1 tests bit 31.
bool InMask(uint32_t mask, int layer) { return (mask >> (unsigned(layer) & 31u)) & 1u; }
bool ValidLayer(int l) { return l >= 0 && l < 32; }

// Callback for b2DynamicTree::Query. Returning true keeps the search going, so out receives all
// colliders whose stored box overlaps.
struct Collector {
    b2DynamicTree* tree;
    std::vector<Collider2D*>* out;
    bool QueryCallback(int32 id) {
        out->push_back(static_cast<Collider2D*>(tree->GetUserData(id)));
        return true;
    }
};

// Callback for b2DynamicTree::RayCast, which takes the returned fraction as the new length of the
// ray. Returning in.maxFraction ignores a collider; returning a smaller value shortens the ray, so
// colliders further away drop out and best ends as the nearest.
struct NearestRay {
    b2DynamicTree* tree;
    uint32_t mask;
    bool hitTriggers;
    Collider2D* best = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 1;
    float RayCastCallback(const b2RayCastInput& in, int32 id) {
        auto* c = static_cast<Collider2D*>(tree->GetUserData(id));
        if (!InMask(mask, c->layer()) || (c->isTrigger() && !hitTriggers)) return in.maxFraction;
        float nearest = in.maxFraction;
        bool hit = false;
        for (int i = 0; i < c->partCount(); ++i) {
            b2RayCastOutput out;
            b2RayCastInput part = in;
            // Each part is tested against the ray cut at the closest hit so far, so the order of
            // the parts does not decide the result.
            part.maxFraction = nearest;
            if (c->shape(i)->RayCast(&out, part, c->body()->GetTransform(), 0) && out.fraction <= nearest) {
                nearest = out.fraction;
                normal = out.normal;
                hit = true;
            }
        }
        if (!hit) return in.maxFraction;
        best = c;
        fraction = nearest;
        point = in.p1 + nearest * (in.p2 - in.p1);
        return nearest;
    }
};

// Unlike RemoveIndexed this keeps the order of the rest, at linear cost. The effectors use it and
// are applied in the order they registered. A pointer that is not in the list is ignored.
template <class T>
void EraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// Order does not matter in these lists: O(1) removal by swapping the last one in.
template <class T>
void AddIndexed(std::vector<T*>& v, T* x) {
    x->registryIndex = int(v.size());
    v.push_back(x);
}
template <class T>
void RemoveIndexed(std::vector<T*>& v, T* x) {
    const int i = x->registryIndex;
    // Makes removing something unregistered, or removing it twice, a no-op: the stored index has
    // to point back at x itself.
    if (i < 0 || size_t(i) >= v.size() || v[size_t(i)] != x) return;
    v[size_t(i)] = v.back();
    // Removing A from [A, B, C] gives [C, B] with C at index 0. When x is itself the last entry
    // this line writes x's own index, so the reset to -1 has to come after it.
    v[size_t(i)]->registryIndex = i;
    v.pop_back();
    x->registryIndex = -1;
}

// Calls OnParticleCollision on the target's active components. A handler may destroy either object
// or change the component list, so both weak handles and the size are read again on each pass.
void Dispatch(SceneObject* target, SceneObject* other) {
    Ref<SceneObject> t(target), o(other);
    for (size_t i = 0;; ++i) {
        SceneObject* obj = t.get();
        SceneObject* oth = o.get();
        if (!obj || !oth || i >= obj->components().size()) return;
        Component* c = obj->components()[i].get();
        if (c->isActiveAndEnabled()) c->OnParticleCollision(oth);
    }
}
}  // namespace

// Solid contacts only between layers that collide; sensors never make Box2D contacts, the trigger pass
// handles them for every body type.
class Physics2D::Filter : public b2ContactFilter {
public:
    explicit Filter(Physics2D& p) : physics(p) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return physics.LayersCollide(ColliderOf(a)->layer(), ColliderOf(b)->layer());
    }
    Physics2D& physics;
};

Physics2D& Physics2D::Get() {
    // Never destroyed: scene teardown at exit still disables components that call in here.
    static Physics2D* instance = [] {
        auto* p = new Physics2D();
        System::Add(p);
        return p;
    }();
    return *instance;
}

Physics2D::Physics2D()
    : world_(std::make_unique<b2World>(b2Vec2(defaultGravity.x, defaultGravity.y))),
      tree_(std::make_unique<b2DynamicTree>()),
      filter_(std::make_unique<Filter>(*this)),
      triggers_(std::make_unique<TriggerDispatcher>()) {
    // The world stores just the pointer, so filter_ has to stay alive for as long as the world is
    // stepped.
    world_->SetContactFilter(filter_.get());
    found_.reserve(64);
}

Physics2D::~Physics2D() = default;

Vector2 Physics2D::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("Physics2D",
                   "IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    // Both rows are written so that a lookup in either order needs one read: ignoring 3 and 5 sets
    // bit 5 of ignore_[3] and bit 3 of ignore_[5].
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    // Guards the array index and the shift. As invalid layers count as not ignored, LayersCollide
    // returns true for them.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (ignore_[a] >> b) & 1u;
}

void Physics2D::ResetSettings() {
    SetGravity(defaultGravity);
    std::fill(std::begin(ignore_), std::end(ignore_), 0u);
    autoSimulation = true;
    autoSyncTransforms = true;
    queriesHitTriggers = true;
    RefilterAll();
}

// Box2D does not ask the filter again about contacts it already has unless they are flagged.
// Without this, pairs already touching would keep their old answer after a change to the layer
// matrix.
void Physics2D::RefilterAll() {
    for (Collider2D* c : colliders_)
        for (int i = 0; i < c->fixtureCount(); ++i) c->fixture(i)->Refilter();
}

void Physics2D::Register(Rigidbody2D* rb) {
    AddIndexed(bodies_, rb);
    // The epoch changes whenever a rigidbody comes or goes, so a collider that remembers an older
    // value can tell that its nearest rigidbody may be a different one now.
    ++bodyEpoch_;
}

void Physics2D::Unregister(Rigidbody2D* rb) {
    RemoveIndexed(bodies_, rb);
    ++bodyEpoch_;
    std::vector<Collider2D*> riding;
    // The list is moved out first, so the loop stays valid even if OnRigidbodyGone edits
    // rb->attached.
    riding.swap(rb->attached);
    for (Collider2D* c : riding) c->OnRigidbodyGone();
}

uint32_t Physics2D::Register(Collider2D* c) {
    AddIndexed(colliders_, c);
    // Ids count up from 1 and are not handed out again when a collider unregisters; 0 is what a
    // collider holds before it registers.
    return nextColliderId_++;
}

void Physics2D::Unregister(Collider2D* c) {
    RemoveIndexed(colliders_, c);
    triggers_->Remove(c);
}

void Physics2D::QueryTree(const b2AABB& box, std::vector<Collider2D*>& out) {
    Collector collect{tree_.get(), &out};
    tree_->Query(&collect, box);
}

int Physics2D::fixtureCount() const {
    int n = 0;
    for (const Collider2D* c : colliders_) n += c->fixtureCount();
    return n;
}

void Physics2D::Register(PointEffector2D* e) { effectors_.push_back(e); }
void Physics2D::Unregister(PointEffector2D* e) { EraseOne(effectors_, e); }

int Physics2D::bodyCount() const { return world_->GetBodyCount(); }
size_t Physics2D::triggerPairCount() const { return triggers_->pairCount(); }

void Physics2D::FixedStep(float dt) {
    if (autoSimulation) Simulate(dt);
}

void Physics2D::SyncTransforms() {
    // Bodies go first because a collider's pose is measured relative to its body; the other way
    // round, colliders would be compared with stale bodies.
    for (Rigidbody2D* rb : bodies_) rb->SyncToBody(0);
    for (Collider2D* c : colliders_) c->Sync();
}

void Physics2D::Simulate(float dt) {
    // A zero or negative step leaves the step counter alone and runs no trigger pass.
    if (dt <= 0) return;
    ++step_;
    for (Rigidbody2D* rb : bodies_) rb->SyncToBody(dt);
    for (Collider2D* c : colliders_) c->Sync();
    // Has to follow the sync, as it searches the tree by current boxes, and precede world_->Step,
    // so that new fixtures can make contacts in this very step.
    UpdateFixtureNeeds(dt);
    for (PointEffector2D* e : effectors_)
        if (e->isActiveAndEnabled()) e->Apply(dt);
    // A moving kinematic body without fixtures or joints touches nothing in Box2D, yet its step would solve an
    // island of its own with five clock reads. We move it as Box2D would, asleep through the step, and give it
    // its velocity back afterwards. Slower bodies stay with Box2D, which lets them fall asleep.
    parked_.clear();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body();
        // Bodies with fixtures or joints must stay with Box2D, since they can push or pull others
        // during the step.
        if (!b || b->GetType() != b2_kinematicBody || !b->IsAwake() || !b->IsEnabled() || b->GetFixtureList() ||
            b->GetJointList())
            continue;
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        // Compares squares to avoid roots. Both speeds must be within tolerance to leave the body
        // with Box2D, so one that spins fast on the spot is still moved here.
        if (b2Dot(v, v) <= b2_linearSleepTolerance * b2_linearSleepTolerance &&
            w * w <= b2_angularSleepTolerance * b2_angularSleepTolerance)
            continue;
        // Applies Box2D's own per-step limits. With a limit of 2 units and dt 0.02, a speed of 150
        // would travel 3, so v is scaled to 100. The clamped value is also the one restored later,
        // as after a Box2D solve.
        const b2Vec2 translation = dt * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) v *= b2_maxTranslation / translation.Length();
        const float rotation = dt * w;
        if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(rotation);
        // A kinematic body has its centre of mass at its origin, so position and angle can be
        // advanced separately.
        b2Vec2 c = b->GetPosition();
        c += dt * v;
        b->SetTransform(c, b->GetAngle() + dt * w);
        // Putting a body to sleep zeroes its velocities in Box2D, which is why v and w go into
        // parked_.
        b->SetAwake(false);
        parked_.push_back({b, {v.x, v.y}, w});
    }
    world_->Step(dt, velocityIterations, positionIterations);
    // Done before SyncFromBody, which would otherwise see these bodies asleep and at rest.
    for (const Parked& p : parked_) {
        p.body->SetLinearVelocity(b2Vec2(p.velocity.x, p.velocity.y));
        p.body->SetAngularVelocity(p.angularVelocity);
        p.body->SetAwake(true);
    }
    for (Rigidbody2D* rb : bodies_) rb->SyncFromBody();
    // Proxies must follow their bodies before the trigger pass searches the tree. Static bodies do
    // not move in the step and are skipped.
    for (Collider2D* c : colliders_)
        if (c->body() && c->body()->GetType() != b2_staticBody) c->UpdateProxy();
    RunTriggerPass();
}

// A solid collider of a kinematic or static body only matters to Box2D when a solid dynamic collider may
// touch it during the step: it gets fixtures when one comes within a step's travel, and keeps them a while
// after it leaves so that bodies going back and forth do not rebuild them every step.
void Physics2D::UpdateFixtureNeeds(float dt) {
    constexpr uint32_t keepSteps = 25;
    float otherTravel = 0;  // the most a kinematic body goes in one step
    for (Rigidbody2D* rb : bodies_)
        if (b2Body* b = rb->body(); b && b->GetType() == b2_kinematicBody)
            otherTravel = std::max(otherTravel, b->GetLinearVelocity().Length() * dt);
    otherTravel = std::min(otherTravel, b2_maxTranslation);
    for (Collider2D* d : colliders_) {
        if (d->isTrigger() || !d->onDynamicBody() || d->partCount() == 0 || !d->body()->IsEnabled()) continue;
        // The margin covers both sides' travel. With dt 0.02, a dynamic speed of 10, a fastest
        // kinematic speed of 5 and an extension of 0.1, it is 0.2 + 0.1 + 0.2 = 0.5 on each side.
        const float margin = std::min(d->body()->GetLinearVelocity().Length() * dt, b2_maxTranslation) + otherTravel +
                             2 * b2_aabbExtension;
        b2AABB box = d->WorldBox();
        box.lowerBound -= b2Vec2(margin, margin);
        box.upperBound += b2Vec2(margin, margin);
        nearby_.clear();
        QueryTree(box, nearby_);
        // Marks whatever is near, including d itself and triggers; the loop below sorts those out.
        for (Collider2D* o : nearby_) o->nearDynamicStep = step_;
    }
    for (Collider2D* c : colliders_) {
        if (c->onDynamicBody()) continue;
        // A collider last marked at step 100 keeps its fixtures through step 125 and loses them at
        // 126. The test for 0 matters early on: at step 2 a collider that was never near would
        // otherwise count as 2 steps old.
        c->SetFixturesWanted(!c->isTrigger() && c->nearDynamicStep != 0 && step_ - c->nearDynamicStep <= keepSteps);
    }
}

// Box2D reports sensor contacts only with a dynamic body involved, so every trigger collider looks for what
// it overlaps itself: broad phase through our tree, then an exact shape test.
void Physics2D::RunTriggerPass() {
    triggers_->BeginStep();
    for (Collider2D* t : colliders_) {
        if (!t->isTrigger() || t->partCount() == 0) continue;
        b2Body* tb = t->body();
        if (!tb->IsEnabled()) continue;
        found_.clear();
        QueryTree(t->WorldBox(), found_);
        for (Collider2D* o : found_) {
            // Colliders riding on the same body do not trigger each other. When two triggers
            // overlap, each finds the other in its own turn, so Touch can get the pair in both
            // orders.
            if (o == t || o->body() == tb || !LayersCollide(t->layer(), o->layer())) continue;
            if (t->Overlaps(*o)) triggers_->Touch(t, o);
        }
    }
    triggers_->EndStep();
}

// The shape is given in world coordinates, hence the identity transform. The tree's boxes carry a
// margin, so the exact test has to follow. onHit returns false to stop early, and must not query,
// as found_ is still being walked.
template <class Shape, class F>
void Physics2D::QueryShape(const Shape& shape, uint32_t layerMask, bool hitTriggers, F&& onHit) {
    if (autoSyncTransforms) SyncTransforms();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    found_.clear();
    QueryTree(box, found_);
    for (Collider2D* c : found_) {
        if (!InMask(layerMask, c->layer()) || (c->isTrigger() && !hitTriggers)) continue;
        if (!c->Overlaps(shape, identity)) continue;
        if (!onHit(c)) return;
    }
}

namespace {
b2CircleShape Circle(Vector2 centre, float radius) {
    b2CircleShape s;
    s.m_p.Set(centre.x, centre.y);
    s.m_radius = std::max(radius, 0.0f);
    return s;
}

b2PolygonShape Area(Vector2 a, Vector2 b) {
    b2PolygonShape s;
    // Box2D polygons have a skin of b2_polygonRadius around them, so it is taken off the half
    // extents. With a skin of 0.01, corners (0,0) and (2,1) give 0.99 by 0.49 around (1, 0.5). The
    // lower bound keeps a flat area a valid polygon, and fabs lets the corners come in either
    // order.
    float hx = std::max(std::fabs(b.x - a.x) / 2 - b2_polygonRadius, 0.0005f);
    float hy = std::max(std::fabs(b.y - a.y) / 2 - b2_polygonRadius, 0.0005f);
    s.SetAsBox(hx, hy, b2Vec2((a.x + b.x) / 2, (a.y + b.y) / 2), 0);
    return s;
}

float Depth(const Collider2D* c) { return c->transform().position().z; }

// Of several colliders, the one nearest the viewer (lowest z) answers; the first found on a tie.
struct Frontmost {
    Collider2D** hit;
    bool operator()(Collider2D* c) {
        if (!*hit || Depth(c) < Depth(*hit)) *hit = c;
        return true;
    }
};

void SortByDepth(std::vector<Collider2D*>& v) {
    // The stable sort keeps colliders of equal z in the order the tree reported them.
    std::stable_sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) { return Depth(a) < Depth(b); });
}

struct CollectAll {
    std::vector<Collider2D*>* out;
    bool operator()(Collider2D* c) {
        if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return true;
    }
};
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) { return OverlapCircle(point, 0, layerMask); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
    return OverlapCircleAll(point, 0, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, uint32_t layerMask) {
    Collider2D* hit = nullptr;
    QueryShape(Circle(centre, radius), layerMask, queriesHitTriggers, Frontmost{&hit});
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    QueryShape(Circle(centre, radius), layerMask, queriesHitTriggers, CollectAll{&out});
    SortByDepth(out);
    return out;
}

Collider2D* Physics2D::OverlapArea(Vector2 a, Vector2 b, uint32_t layerMask) {
    Collider2D* hit = nullptr;
    QueryShape(Area(a, b), layerMask, queriesHitTriggers, Frontmost{&hit});
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 a, Vector2 b, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    QueryShape(Area(a, b), layerMask, queriesHitTriggers, CollectAll{&out});
    SortByDepth(out);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    RaycastHit2D hit;
    Vector2 dir = direction.Normalized();
    // Comes first because it also syncs the transforms, which the ray below relies on. Among
    // several colliders around the origin the lowest z wins, and fraction and distance stay 0.
    if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    // Written as a negation so that a NaN distance is refused as well.
    if (dir == Vector2{} || !(distance > 0)) return hit;
    Vector2 end = origin + dir * distance;
    NearestRay ray{tree_.get(), layerMask, queriesHitTriggers};
    b2RayCastInput input;
    input.p1.Set(origin.x, origin.y);
    input.p2.Set(end.x, end.y);
    input.maxFraction = 1;
    tree_->RayCast(&ray, input);
    if (!ray.best) return hit;
    hit.collider = ray.best;
    hit.point = {ray.point.x, ray.point.y};
    hit.normal = {ray.normal.x, ray.normal.y};
    hit.fraction = ray.fraction;
    // dir has unit length, so the fraction scales straight to world units: 0.25 of a distance of 8
    // is 2.
    hit.distance = ray.fraction * distance;
    return hit;
}

int Physics2D::QueryParticleCollisions(SceneObject* system, std::span<const Vector2> positions, float radius,
                                       uint32_t layerMask, bool hitTriggers) {
    if (!system || positions.empty()) return 0;
    if (autoSyncTransforms) SyncTransforms();
    particleHits_.clear();
    b2Transform identity;
    identity.SetIdentity();
    for (Vector2 p : positions) {
        b2CircleShape s = Circle(p, radius);
        b2AABB box;
        s.ComputeAABB(&box, identity, 0);
        found_.clear();
        QueryTree(box, found_);
        for (Collider2D* c : found_) {
            if (c->sceneObject() == system || !InMask(layerMask, c->layer()) || (c->isTrigger() && !hitTriggers))
                continue;
            // Checked before the exact test, so a collider already hit by an earlier particle
            // costs no further shape tests.
            if (std::find(particleHits_.begin(), particleHits_.end(), c) != particleHits_.end()) continue;
            if (c->Overlaps(s, identity)) particleHits_.push_back(c);
        }
    }
    // Counted before any handler runs, because a nested call clears particleHits_.
    int count = int(particleHits_.size());
    // Handlers may destroy anything, and may query again: keep weak handles in a list of our own.
    std::vector<Ref<SceneObject>> targets;
    // Borrows the member's storage to save an allocation; a nested call then finds an empty member
    // list and cannot disturb this one.
    targets.swap(particleTargets_);
    targets.clear();
    for (Collider2D* c : particleHits_) targets.emplace_back(c->sceneObject());
    Ref<SceneObject> sys(system);
    for (const Ref<SceneObject>& t : targets) {
        if (!t || !sys) continue;
        Dispatch(t.get(), sys.get());
        // The first Dispatch may have destroyed either object, so both are checked again before
        // the system is told.
        if (!t || !sys) continue;
        Dispatch(sys.get(), t.get());
    }
    targets.clear();
    // Hands the storage back for the next call, unless a nested call has already left a buffer at
    // least as large.
    if (targets.capacity() > particleTargets_.capacity()) targets.swap(particleTargets_);
    return count;
}

}  // namespace engine
