#pragma once
// The scene: root objects, the lists the frame loop walks, the indexes behind the lookups, the routine scheduler.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
public:
    static Scene& Active();
    // Destroys every object and starts an empty scene (tests, shutdown).
    static void Reset();

    // Copies an object with its children and components; the copy keeps the template's activeSelf.
    static SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);
    static SceneObject* Instantiate(const SceneObject* original, Vector3 position, SceneObject* parent = nullptr);
    template <class T>
    static T* Instantiate(const T* originalComponent, SceneObject* parent = nullptr) {
        SceneObject* copy = Instantiate(originalComponent->sceneObject(), parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    // Destroyed at the end of the frame.
    static void Destroy(SceneObject* obj);
    static void Destroy(Component* c);
    static void DestroyImmediate(SceneObject* obj);
    static void DestroyImmediate(Component* c);

    // Lookups. Without includeInactive only objects active in the hierarchy are found.
    SceneObject* Find(const std::string& name, bool includeInactive = false) const;
    SceneObject* FindWithTag(const std::string& tag, bool includeInactive = false) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag, bool includeInactive = false) const;
    const std::vector<SceneObject*>& TagIndex(const std::string& tag) const;  // every object of the tag
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->sceneObject()->activeInHierarchy()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->sceneObject()->activeInHierarchy()))
                    out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    size_t ObjectCount() const { return objectCount_; }

    // Frame phases, called by the main loop in this order.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void ResumeRoutines() { scheduler_.ResumeFrameWaits(); }
    void LateUpdate();
    void ResumeEndOfFrame() { scheduler_.ResumeEndOfFrame(); }
    void FlushDestroyed();
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);
    void ApplicationQuit();

    RoutineScheduler& scheduler() { return scheduler_; }
    // Every component in attach order (destroyed slots are null until the end of the frame).
    const std::vector<Component*>& components() const { return components_; }

    ~Scene();

private:
    friend class SceneObject;
    friend class Component;
    Scene() = default;
    void Register(SceneObject* obj);
    void Unregister(SceneObject* obj);
    void IndexTag(SceneObject* obj, const std::string& oldTag);
    void IndexName(SceneObject* obj, const std::string& oldName);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void Clear();
    void DestroyNow(SceneObject* obj);
    void DestroyComponentNow(Component* c);
    template <class F>
    void ForEachLive(F&& f);
    SceneObject* CloneTree(const SceneObject* src, SceneObject* parent, CloneMap& map,
                           std::vector<std::pair<Component*, SceneObject*>>& attached, bool root);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::unordered_map<std::string, std::vector<SceneObject*>> byTag_;
    std::unordered_map<std::string, std::vector<SceneObject*>> byName_;
    std::vector<Component*> components_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startsNow_;
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    RoutineScheduler scheduler_;
    size_t objectCount_ = 0;
    bool componentsDirty_ = false;
};

}  // namespace engine
