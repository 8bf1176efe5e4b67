#pragma once
// Components: behaviour attached to one scene object, driven by the scene's hooks and by routines.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    ~Component() override = default;

    // Every component copies its own state when its object is instantiated.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a hierarchy was copied: point references at the copies of what was copied with it.
    virtual void OnCloned(const CloneMap& map) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnParticleCollision(SceneObject* other) {}
    virtual void OnBecameInvisible() {}
    virtual void OnBecameVisible() {}

    SceneObject* sceneObject() const { return object_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines belong to their component: they stop when its object is deactivated or it is destroyed.
    RoutineId StartRoutine(std::string name, Routine routine);
    RoutineId StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }
    void StopRoutine(const std::string& name);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    size_t sceneIndex_ = size_t(-1);  // slot in the scene's component list
};

// Implements Clone through the copy constructor: class Mover : public Cloneable<Mover> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
