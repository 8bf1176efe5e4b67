#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerDispatcher.h"

namespace engine {
namespace {
constexpr Vector2 defaultGravity{0, -9.81f};

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
bool InMask(uint32_t mask, int layer) { return (mask >> (unsigned(layer) & 31u)) & 1u; }
bool ValidLayer(int l) { return l >= 0 && l < 32; }

struct Collector : b2QueryCallback {
    std::vector<b2Fixture*>* out;
    explicit Collector(std::vector<b2Fixture*>* o) : out(o) {}
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(f);
        return true;
    }
};

struct NearestRay : b2RayCastCallback {
    uint32_t mask;
    bool hitTriggers;
    b2Fixture* best = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 1;
    NearestRay(uint32_t m, bool t) : mask(m), hitTriggers(t) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        Collider2D* c = ColliderOf(f);
        if (!InMask(mask, c->layer()) || (c->isTrigger() && !hitTriggers)) return -1;
        best = f;
        point = p;
        normal = n;
        fraction = fr;
        return fr;
    }
};

template <class T>
void EraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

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
      filter_(std::make_unique<Filter>(*this)),
      triggers_(std::make_unique<TriggerDispatcher>()) {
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
        Log::Error("IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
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

void Physics2D::RefilterAll() {
    for (Collider2D* c : colliders_)
        for (int i = 0; i < c->fixtureCount(); ++i) c->fixture(i)->Refilter();
}

void Physics2D::Register(Rigidbody2D* rb) {
    bodies_.push_back(rb);
    ++bodyEpoch_;
}

void Physics2D::Unregister(Rigidbody2D* rb) {
    EraseOne(bodies_, rb);
    ++bodyEpoch_;
    for (Collider2D* c : colliders_)
        if (c->attachedRigidbody() == rb) c->OnRigidbodyGone();
}

uint32_t Physics2D::Register(Collider2D* c) {
    colliders_.push_back(c);
    return nextColliderId_++;
}

void Physics2D::Unregister(Collider2D* c) {
    EraseOne(colliders_, c);
    triggers_->Remove(c);
}

void Physics2D::Register(PointEffector2D* e) { effectors_.push_back(e); }
void Physics2D::Unregister(PointEffector2D* e) { EraseOne(effectors_, e); }

int Physics2D::bodyCount() const { return world_->GetBodyCount(); }
size_t Physics2D::triggerPairCount() const { return triggers_->pairCount(); }

void Physics2D::FixedStep(float dt) {
    if (autoSimulation) Simulate(dt);
}

void Physics2D::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) rb->SyncToBody(0);
    for (Collider2D* c : colliders_) c->Sync();
}

void Physics2D::Simulate(float dt) {
    if (dt <= 0) return;
    for (Rigidbody2D* rb : bodies_) rb->SyncToBody(dt);
    for (Collider2D* c : colliders_) c->Sync();
    for (PointEffector2D* e : effectors_)
        if (e->isActiveAndEnabled()) e->Apply(dt);
    world_->Step(dt, velocityIterations, positionIterations);
    for (Rigidbody2D* rb : bodies_) rb->SyncFromBody();
    RunTriggerPass();
}

// Box2D reports sensor contacts only with a dynamic body involved, so every trigger collider looks for what
// it overlaps itself: broad phase through the world's tree, then an exact shape test.
void Physics2D::RunTriggerPass() {
    triggers_->BeginStep();
    Collector collect(&found_);
    for (Collider2D* t : colliders_) {
        if (!t->isTrigger() || t->fixtureCount() == 0) continue;
        b2Body* tb = t->body();
        if (!tb->IsEnabled()) continue;
        const b2Transform& txf = tb->GetTransform();
        for (int i = 0; i < t->fixtureCount(); ++i) {
            const b2Shape* ts = t->fixture(i)->GetShape();
            b2AABB box;
            ts->ComputeAABB(&box, txf, 0);
            found_.clear();
            world_->QueryAABB(&collect, box);
            for (b2Fixture* f : found_) {
                Collider2D* o = ColliderOf(f);
                if (o == t || f->GetBody() == tb || !LayersCollide(t->layer(), o->layer())) continue;
                if (b2TestOverlap(ts, 0, f->GetShape(), 0, txf, f->GetBody()->GetTransform())) triggers_->Touch(t, o);
            }
        }
    }
    triggers_->EndStep();
}

template <class Shape, class F>
void Physics2D::QueryShape(const Shape& shape, uint32_t layerMask, bool hitTriggers, F&& onHit) {
    if (autoSyncTransforms) SyncTransforms();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    found_.clear();
    Collector collect(&found_);
    world_->QueryAABB(&collect, box);
    for (b2Fixture* f : found_) {
        Collider2D* c = ColliderOf(f);
        if (!InMask(layerMask, c->layer()) || (c->isTrigger() && !hitTriggers)) continue;
        if (!b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) continue;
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
    if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    if (dir == Vector2{} || !(distance > 0)) return hit;
    Vector2 end = origin + dir * distance;
    NearestRay ray(layerMask, queriesHitTriggers);
    world_->RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!ray.best) return hit;
    hit.collider = ColliderOf(ray.best);
    hit.point = {ray.point.x, ray.point.y};
    hit.normal = {ray.normal.x, ray.normal.y};
    hit.fraction = ray.fraction;
    hit.distance = ray.fraction * distance;
    return hit;
}

int Physics2D::QueryParticleCollisions(SceneObject* system, std::span<const Vector2> positions, float radius,
                                       uint32_t layerMask, bool hitTriggers) {
    if (!system || positions.empty()) return 0;
    if (autoSyncTransforms) SyncTransforms();
    particleHits_.clear();
    Collector collect(&found_);
    b2Transform identity;
    identity.SetIdentity();
    for (Vector2 p : positions) {
        b2CircleShape s = Circle(p, radius);
        b2AABB box;
        s.ComputeAABB(&box, identity, 0);
        found_.clear();
        world_->QueryAABB(&collect, box);
        for (b2Fixture* f : found_) {
            Collider2D* c = ColliderOf(f);
            if (c->sceneObject() == system || !InMask(layerMask, c->layer()) || (c->isTrigger() && !hitTriggers))
                continue;
            if (std::find(particleHits_.begin(), particleHits_.end(), c) != particleHits_.end()) continue;
            if (b2TestOverlap(&s, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
                particleHits_.push_back(c);
        }
    }
    int count = int(particleHits_.size());
    // Handlers may destroy anything, and may query again: keep weak handles in a list of our own.
    std::vector<Ref<SceneObject>> targets;
    targets.swap(particleTargets_);
    targets.clear();
    for (Collider2D* c : particleHits_) targets.emplace_back(c->sceneObject());
    Ref<SceneObject> sys(system);
    for (const Ref<SceneObject>& t : targets) {
        if (!t || !sys) continue;
        Dispatch(t.get(), sys.get());
        if (!t || !sys) continue;
        Dispatch(sys.get(), t.get());
    }
    targets.clear();
    if (targets.capacity() > particleTargets_.capacity()) targets.swap(particleTargets_);
    return count;
}

}  // namespace engine
