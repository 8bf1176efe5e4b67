#pragma once
// Base of the 2D colliders. A collider's shapes ride on the body of the nearest Rigidbody2D on its object or
// a parent, or on a static body of its own when there is none. They are rebuilt when the shape, the object's
// world scale or its pose relative to that body changes.
//
// Every collider is in Physics2D's own tree (queries, triggers, particles, effectors). Box2D fixtures exist
// only where Box2D can make a contact: on dynamic bodies, and on solid colliders of other bodies while a solid
// dynamic collider is near. Kinematic and static colliders thus cost Box2D's pair search nothing.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& o) : Component(o), isTrigger_(o.isTrigger_), offset_(o.offset_) {}
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o);

    Rigidbody2D* attachedRigidbody() const { return rb_; }
    int layer() const;
    // World-space box around the collider (empty when it is not in the world).
    Rect bounds() const;
    bool OverlapPoint(Vector2 point) const;
    bool inWorld() const { return partCount_ > 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics2D's bookkeeping.
    void Sync();
    void DropFixtures();
    void OnRigidbodyGone();  // its rigidbody's body is about to be destroyed
    // Box2D fixtures on (true) or off; dynamic bodies keep theirs. Returns whether it has them.
    bool SetFixturesWanted(bool wanted);
    bool onDynamicBody() const;
    void UpdateProxy();  // after the body moved
    uint32_t id() const { return id_; }
    int fixtureCount() const { return fixtureCount_; }
    b2Fixture* fixture(int i) const { return fixtures_[i]; }
    int partCount() const { return partCount_; }
    const b2Shape* shape(int i) const {
        return parts_[i].round ? static_cast<const b2Shape*>(&parts_[i].circle) : &parts_[i].polygon;
    }
    b2Body* body() const { return body_; }
    // Exact overlap with a shape at a transform, or with another collider.
    bool Overlaps(const b2Shape& s, const b2Transform& xf) const;
    bool Overlaps(const Collider2D& other) const;
    b2AABB WorldBox() const;
    int triggerPairs = 0;          // trigger pairs this collider is part of
    uint32_t nearDynamicStep = 0;  // last step a solid dynamic collider was near
    int registryIndex = -1;        // place in Physics2D's list

protected:
    // Where the collider's object sits in its body's frame; scale is the object's world scale.
    struct Pose {
        Vector2 position{};
        float angle = 0;  // radians
        Vector2 scale{1, 1};
    };
    // Subclasses describe their shape in the object's local frame, already scaled by pose.scale.
    virtual void BuildShape(Vector2 scale) = 0;
    void AddCircle(Vector2 centre, float radius);
    void AddBox(Vector2 centre, Vector2 halfExtents);
    // A setter of a subclass changed the shape.
    void MarkShapeDirty() { ++shapeVersion_; }

private:
    Rigidbody2D* ResolveRigidbody();
    void SetRigidbody(Rigidbody2D* rb);
    Pose ComputePose() const;
    void Rebuild(b2Body* target, const Pose& pose);
    void DestroyOwnBody();
    void Shutdown();

    bool isTrigger_ = false;
    Vector2 offset_{};

    void CreateFixtures();
    void DestroyFixtures();
    void DestroyProxy();

    static constexpr int maxFixtures = 3;
    struct Part {
        b2CircleShape circle;
        b2PolygonShape polygon;
        bool round = true;
    };
    Part parts_[maxFixtures];
    int partCount_ = 0;
    int proxy_ = -1;     // in Physics2D's tree
    b2AABB proxyBox_{};  // what the proxy was given: the box at that time with a margin
    bool fixturesWanted_ = false;
    b2Fixture* fixtures_[maxFixtures] = {};
    int fixtureCount_ = 0;
    b2Body* body_ = nullptr;     // where the fixtures are
    b2Body* ownBody_ = nullptr;  // the static body used without a rigidbody
    Rigidbody2D* rb_ = nullptr;
    const SceneObject* resolvedParent_ = nullptr;
    uint32_t resolvedEpoch_ = 0xFFFFFFFFu;
    Pose builtPose_{};
    uint32_t shapeVersion_ = 1;
    uint32_t builtVersion_ = 0;
    uint32_t id_ = 0;
    bool registered_ = false;
    Pose building_{};  // pose used by AddCircle/AddBox during a rebuild
};

}  // namespace engine
