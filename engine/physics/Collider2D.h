#pragma once
// Base of the 2D colliders. A collider's fixtures live on the body of the nearest Rigidbody2D on its object or
// a parent, or on a static body of its own when there is none. They are rebuilt when the shape, the object's
// world scale or its pose relative to that body changes.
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
    bool inWorld() const { return fixtureCount_ > 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics2D's bookkeeping.
    void Sync();
    void DropFixtures();
    void OnRigidbodyGone();  // its rigidbody's body is about to be destroyed
    uint32_t id() const { return id_; }
    int fixtureCount() const { return fixtureCount_; }
    b2Fixture* fixture(int i) const { return fixtures_[i]; }
    b2Body* body() const { return body_; }
    int triggerPairs = 0;  // trigger pairs this collider is part of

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
    Pose ComputePose() const;
    void Rebuild(b2Body* target, const Pose& pose);
    void DestroyOwnBody();
    void Shutdown();

    bool isTrigger_ = false;
    Vector2 offset_{};

    static constexpr int maxFixtures = 3;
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
