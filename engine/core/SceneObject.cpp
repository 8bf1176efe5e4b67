/*
 * Keeps the tree of scene objects and turns changes of activity into component hooks. An object is
 * owned by a unique_ptr in its parent's children_ or in the scene's roots_, while parent_ is a
 * plain back pointer. SetActive and SetParent both end in UpdateActiveInHierarchy, which calls
 * Awake, OnEnable or OnDisable where the effective flag flips and carries the change down the
 * tree. Attach does the same for one new component. Newly enabled components queue in the scene's
 * pendingStart_ rather than being started here.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& name, SceneObject* parent) {
    Scene& scene = Scene::Active();
    // make_unique could not reach the private constructor.
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(name));
    SceneObject* obj = owned.get();
    obj->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        scene.roots_.push_back(std::move(owned));
    // Set directly because a new object has no components or children to notify. Under an inactive
    // parent it begins inactive although activeSelf_ is true.
    obj->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    scene.Register(obj);
    return obj;
}

void SceneObject::SetName(const std::string& n) {
    if (n == name_) return;
    std::string old = std::move(name_);
    name_ = n;
    Scene::Active().IndexName(this, old);
}

void SceneObject::SetTag(const std::string& t) {
    if (t == tag_) return;
    std::string old = std::move(tag_);
    tag_ = t;
    Scene::Active().IndexTag(this, old);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before any hook runs, since Component::GetComponent returns nullptr without an object.
    raw->object_ = this;
    components_.push_back(std::move(c));
    Scene::Active().RegisterComponent(raw);
    if (!activeInHierarchy_) return;  // Awake waits until the object is first active
    // Marked before the call, so an activation nested inside Awake does not run Awake again.
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component or deactivated the object, so the state
    // is read afresh.
    if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
        Scene::Active().pendingStart_.push_back(raw);
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    // Children depend on this object only through this flag, so an unchanged flag leaves the whole
    // subtree as it is.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        ActivateComponents();
    else
        DeactivateComponents();
    // Indexed, because a hook may add children and reallocate the vector. Children follow after
    // this object's own components.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void SceneObject::RecomputeActiveSilently(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (auto& c : children_) c->RecomputeActiveSilently(activeInHierarchy_);
}

void SceneObject::ActivateComponents() {
    Scene& scene = Scene::Active();
    // The size is read anew each round because a hook may attach components, and the loop stops
    // once a hook deactivates the object.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            // A component that has already started is not queued again when it is re-enabled.
            if (!c->started_) scene.pendingStart_.push_back(c);
        }
    }
}

void SceneObject::DeactivateComponents() {
    Scene& scene = Scene::Active();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        // Outside the check, so routines stop even for components that were not enabled.
        scene.scheduler().StopAll(c);
    }
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    // Moving an object under its own descendant would form a loop cut off from the roots, and
    // walks up parent_ would not end.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
    Scene& scene = Scene::Active();
    // World values are read before the move because they derive from the old parent chain.
    Vector3 worldPos = transform_.position();
    Quaternion worldRot = transform_.rotation();
    Vector3 worldScale = transform_.lossyScale();
    auto& from = parent_ ? parent_->children_ : scene.roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is taken out first, since erasing a slot that still held the object would delete
    // it.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : scene.roots_).push_back(std::move(owned));
    // The cached matrix still includes the old parent.
    transform_.MarkDirty();
    if (worldPositionStays) {
        Transform* p = transform_.parent();
        if (p) {
            transform_.SetLocalRotation(p->rotation().Inverse() * worldRot);
            Vector3 ps = p->lossyScale();
            // A world scale of 3 under a parent scale of 2 becomes 1.5 locally. A parent scale of
            // 0 cannot be divided out, so that axis becomes 0.
            transform_.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                      ps.z != 0 ? worldScale.z / ps.z : 0});
        } else {
            transform_.SetLocalRotation(worldRot);
            transform_.SetLocalScale(worldScale);
        }
        transform_.SetPosition(worldPos);
    }
    // Done last, so that hooks see the new parent and the final transform.
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

// With "A/B", A must be a direct child, but B may lie at any depth below it. If several children
// are named A, each is tried in turn. A plain name checks the direct children before descending
// depth first.
SceneObject* SceneObject::FindChild(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ == head) {
            if (slash == std::string::npos) return c.get();
            if (auto* r = c->FindChild(path.substr(slash + 1))) return r;
        }
    }
    if (slash == std::string::npos)
        for (auto& c : children_)
            if (auto* r = c->FindChild(path)) return r;
    return nullptr;
}

// An object does not count as its own child, and a null ancestor gives false.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

}  // namespace engine
