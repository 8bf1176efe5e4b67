#pragma once
// The 2D physics world: fixed step, transform sync, layer matrix, queries, trigger and particle contacts.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

class b2World;
class b2Fixture;
class b2Body;
class b2DynamicTree;
struct b2AABB;

namespace engine {

class Collider2D;
class Rigidbody2D;
class PointEffector2D;
class SceneObject;
class TriggerDispatcher;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};
    Vector2 normal{};
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D : public System {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    // Created on first use and registered with the frame loop; lives until the process ends.
    static Physics2D& Get();

    // When false, FixedStep does nothing and the owner calls Simulate itself.
    bool autoSimulation = true;
    // Queries first push moved transforms into the world, so they see this frame's positions.
    bool autoSyncTransforms = true;
    bool queriesHitTriggers = true;

    Vector2 gravity() const;
    void SetGravity(Vector2 g);

    // Layers 0..31. Ignored pairs neither collide nor trigger.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const { return !GetIgnoreLayerCollision(layerA, layerB); }

    // Gravity, layer matrix and flags back to their defaults.
    void ResetSettings();

    void FixedStep(float dt) override;
    // One step: sync transforms in, effectors, Box2D step, sync bodies out, trigger callbacks.
    void Simulate(float dt);
    // Pushes code-moved transforms, scale and collider changes into the world.
    void SyncTransforms();

    // A single answer is the overlapping collider nearest the viewer (lowest z); lists go by increasing z.
    Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = AllLayers);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = AllLayers);
    Collider2D* OverlapCircle(Vector2 centre, float radius, uint32_t layerMask = AllLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, uint32_t layerMask = AllLayers);
    // The axis-aligned box between two corners.
    Collider2D* OverlapArea(Vector2 cornerA, Vector2 cornerB, uint32_t layerMask = AllLayers);
    std::vector<Collider2D*> OverlapAreaAll(Vector2 cornerA, Vector2 cornerB, uint32_t layerMask = AllLayers);
    // The nearest collider along the ray; colliders containing the origin are hit at distance 0.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e6f, uint32_t layerMask = AllLayers);

    // Particles as circles of one radius: every collider they touch gets OnParticleCollision(system) on its
    // object's components, and the system's object gets OnParticleCollision(hit object), once per collider
    // per call however many particles touch it. Triggers and the system's own colliders are skipped.
    // Returns the number of colliders hit.
    int QueryParticleCollisions(SceneObject* system, std::span<const Vector2> positions, float radius,
                                uint32_t layerMask = AllLayers, bool hitTriggers = false);

    int bodyCount() const;  // Box2D bodies, own static ones included
    size_t triggerPairCount() const;

    // Used by the physics components.
    b2World& world() { return *world_; }
    // Every collider in the world, one proxy each (Box2D's own tree holds only the fixtures it simulates).
    b2DynamicTree& tree() { return *tree_; }
    // Colliders whose (fattened) box overlaps `box`, appended to out; exact tests are the caller's.
    void QueryTree(const b2AABB& box, std::vector<Collider2D*>& out);
    int fixtureCount() const;  // Box2D fixtures, for tests and benchmarks
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    uint32_t Register(Collider2D* c);  // returns the collider's id
    void Unregister(Collider2D* c);
    void Register(PointEffector2D* e);
    void Unregister(PointEffector2D* e);
    uint32_t bodyEpoch() const { return bodyEpoch_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    ~Physics2D() override;

private:
    Physics2D();
    class Filter;
    template <class Shape, class F>
    void QueryShape(const Shape& shape, uint32_t layerMask, bool hitTriggers, F&& f);
    void RunTriggerPass();
    void RefilterAll();
    void UpdateFixtureNeeds(float dt);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2DynamicTree> tree_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<TriggerDispatcher> triggers_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<PointEffector2D*> effectors_;
    std::vector<Collider2D*> found_;         // query scratch
    std::vector<Collider2D*> nearby_;        // fixture pass scratch
    std::vector<Collider2D*> particleHits_;  // particle query scratch
    std::vector<Ref<SceneObject>> particleTargets_;
    struct Parked {
        b2Body* body;
        Vector2 velocity;
        float angularVelocity;
    };
    std::vector<Parked> parked_;  // kinematic bodies moved by Simulate itself, this step
    uint32_t ignore_[32] = {};
    uint32_t bodyEpoch_ = 0;
    uint32_t nextColliderId_ = 1;
    uint32_t step_ = 1;
};

}  // namespace engine
