/*
 * Declares the tree node that owns its children and components and embeds its transform.
 * GetComponent and GetComponents scan components_ in order of attachment, match by dynamic_cast
 * and skip components marked destroyed. The searches through children and parents repeat that scan
 * on other nodes, and the queries on Component forward to its object. Changes to name, tag,
 * activity and parent go through setters that keep the scene or the subtree in step, while the
 * layer is a plain value.
 */
#pragma once
// A scene object: name, tag, layer, active flag, a transform, children and components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    // Creates an object in the active scene, at the root or under a parent.
    static SceneObject* Create(const std::string& name = "New Object", SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(const std::string& n);
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    // The object's own switch. It can be true while activeInHierarchy() is false, because the
    // latter also needs each parent up to the root to be active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    // Moves the object under another parent (nullptr: the root); keeps the world position when asked.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // A live view: creating or moving children while iterating over it can invalidate the
    // iterators.
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    // The index is not checked and must lie in 0 to childCount() - 1.
    SceneObject* GetChild(int i) const { return children_[size_t(i)].get(); }
    // A descendant by name, or by a path of names separated by '/'.
    SceneObject* FindChild(const std::string& nameOrPath) const;
    bool IsChildOf(const SceneObject* ancestor) const;

    // On an active object Awake, and OnEnable if the component is enabled, have already run when
    // this returns. Values that those hooks need must therefore come in through the constructor
    // arguments.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // T may also be a base class. If several components match, the one attached first is returned.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Searches depth first, beginning with this object. An inactive object ends the search of its
    // whole branch, as everything below it is inactive too.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to out without clearing it, so results of several calls can be gathered. A parent's
    // components come before those of its children.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    // Begins with this object itself and ignores the active flags on the way up.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyed() const { return destroyPending_; }
    // Marks the object as one that survives scene changes (there is one scene; kept for clarity of intent).
    void DontDestroyOnLoad() { persistent_ = true; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    void RecomputeActiveSilently(bool parentActive);  // no hooks: used while copying

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // False until Create or a recompute derives it from the parent.
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool persistent_ = false;
    // Not owning; nullptr for an object at the root.
    SceneObject* parent_ = nullptr;
    // Points back to this object, which must therefore stay at one address. Objects live behind
    // unique_ptr, so moving one in the tree moves only the pointer.
    Transform transform_;
    // Members are destroyed in reverse order: components go first, then children, and the
    // transform outlives both.
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because the bodies need the complete SceneObject type. A component without an
// object gets nullptr.
template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_ ? object_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace engine
