/*
 * Owns the root objects, indexes objects by tag and name, and walks a flat component list for the
 * frame phases. Requests made through Destroy are queued as Refs and carried out in
 * FlushDestroyed. A removed component leaves a null slot in components_ until then, so walks by
 * index survive hooks that add or destroy components. Cloning builds the copy switched off, lets
 * components remap their references through OnCloned, and only then activates them.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::unique_ptr<Scene>& ActiveSlot() {
    static std::unique_ptr<Scene> scene;
    return scene;
}
// TagIndex returns this by reference for an unknown tag, so it has to outlive the call.
const std::vector<SceneObject*> noObjects;

void EraseOne(std::vector<SceneObject*>& v, SceneObject* obj) {
    auto it = std::find(v.begin(), v.end(), obj);
    if (it != v.end()) v.erase(it);
}
}  // namespace

Scene& Scene::Active() {
    auto& s = ActiveSlot();
    if (!s) s.reset(new Scene());
    return *s;
}

void Scene::Reset() {
    auto& s = ActiveSlot();
    // Objects go while the scene is still the active one: their hooks may look it up.
    if (s) s->Clear();
    // The new scene is installed before the old one is deleted, whose destructor then runs Clear
    // once more on emptied lists.
    s.reset(new Scene());
}

void Scene::Clear() {
    // Routine frames go first, so their locals are destroyed while the objects still exist.
    scheduler_.Clear();
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    scheduler_.Clear();  // routines started by destroy hooks
    // Refs still queued for objects deleted above give null, so for them this just empties the
    // queues.
    FlushDestroyed();
}

Scene::~Scene() { Clear(); }

void Scene::Register(SceneObject* obj) {
    ++objectCount_;
    byTag_[obj->tag_].push_back(obj);
    byName_[obj->name_].push_back(obj);
}

// An emptied tag list stays in the map, so a reference handed out by TagIndex still names a live
// vector. Name lists are dropped once empty.
void Scene::Unregister(SceneObject* obj) {
    --objectCount_;
    if (auto it = byTag_.find(obj->tag_); it != byTag_.end()) EraseOne(it->second, obj);
    if (auto it = byName_.find(obj->name_); it != byName_.end()) {
        EraseOne(it->second, obj);
        if (it->second.empty()) byName_.erase(it);
    }
}

// Expects tag_ to hold the new tag already, which is why the old one is passed in. The object
// moves to the end of the new list, and FindWithTag returns the first match, so the order decides
// between objects sharing a tag.
void Scene::IndexTag(SceneObject* obj, const std::string& oldTag) {
    if (auto it = byTag_.find(oldTag); it != byTag_.end()) EraseOne(it->second, obj);
    byTag_[obj->tag_].push_back(obj);
}

void Scene::IndexName(SceneObject* obj, const std::string& oldName) {
    if (auto it = byName_.find(oldName); it != byName_.end()) {
        EraseOne(it->second, obj);
        if (it->second.empty()) byName_.erase(it);
    }
    byName_[obj->name_].push_back(obj);
}

void Scene::RegisterComponent(Component* c) {
    // The remembered position lets UnregisterComponent empty the slot without a search.
    c->sceneIndex_ = components_.size();
    components_.push_back(c);
}

// Acts only if the slot still holds c, so a second call changes nothing.
void Scene::UnregisterComponent(Component* c) {
    // Slots are emptied now and compacted at the end of the frame, so walks in progress stay valid.
    if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
        components_[c->sceneIndex_] = nullptr;
        componentsDirty_ = true;
    }
}

SceneObject* Scene::Find(const std::string& name, bool includeInactive) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (SceneObject* o : it->second)
        if (!o->destroyPending_ && (includeInactive || o->activeInHierarchy_)) return o;
    return nullptr;
}

const std::vector<SceneObject*>& Scene::TagIndex(const std::string& tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? noObjects : it->second;
}

SceneObject* Scene::FindWithTag(const std::string& tag, bool includeInactive) const {
    for (SceneObject* o : TagIndex(tag))
        if (!o->destroyPending_ && (includeInactive || o->activeInHierarchy_)) return o;
    return nullptr;
}

// Returns a copy, so the caller can retag or destroy objects while walking it; the list behind
// TagIndex would change underneath.
std::vector<SceneObject*> Scene::FindAllWithTag(const std::string& tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : TagIndex(tag))
        if (!o->destroyPending_ && (includeInactive || o->activeInHierarchy_)) out.push_back(o);
    return out;
}

SceneObject* Scene::Instantiate(const SceneObject* original, SceneObject* parent) {
    if (!original) {
        Log::Error("Scene", "Instantiate: the original is null");
        return nullptr;
    }
    CloneMap map;
    std::vector<std::pair<Component*, SceneObject*>> attached;
    SceneObject* copy = Active().CloneTree(original, parent, map, attached, true);
    // The map is complete by now, so a component can remap references to parts of the tree that
    // were copied after it.
    for (auto& [c, obj] : attached) c->OnCloned(map);
    // Creation hooks run once the whole copy exists, as when a saved hierarchy is loaded.
    std::vector<SceneObject*> stack{copy};
    // A parent is activated before its children; among siblings the last one is popped first.
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->activeInHierarchy_) o->ActivateComponents();
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    return copy;
}

SceneObject* Scene::Instantiate(const SceneObject* original, Vector3 position, SceneObject* parent) {
    SceneObject* copy = Instantiate(original, parent);
    // Set after the activation hooks, which therefore still see the placement copied from the
    // original.
    if (copy) copy->transform().SetPosition(position);
    return copy;
}

// Copies one object, then recurses into its children. Only the root is renamed: "Door" with a
// child "Knob" becomes "Door(Clone)" with a child "Knob".
SceneObject* Scene::CloneTree(const SceneObject* src, SceneObject* parent, CloneMap& map,
                              std::vector<std::pair<Component*, SceneObject*>>& attached, bool root) {
    SceneObject* copy = SceneObject::Create(root ? src->name() + "(Clone)" : src->name(), parent);
    copy->SetTag(src->tag());
    copy->SetLayer(src->layer());
    copy->transform().SetLocalPosition(src->transform().localPosition());
    copy->transform().SetLocalRotation(src->transform().localRotation());
    copy->transform().SetLocalEulerAngles(src->transform().localEulerAngles());
    copy->transform().SetLocalScale(src->transform().localScale());
    map[src] = copy;
    // Inactive while being built so no hook runs before every part is there.
    bool wasActive = src->activeSelf();
    copy->SetActive(false);
    for (auto& c : src->components()) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> cc = c->Clone();
        Component* raw = cc.get();
        // Components share the map with objects, so a Ref to either kind can be remapped.
        map[c.get()] = raw;
        raw->object_ = copy;
        copy->components_.push_back(std::move(cc));
        RegisterComponent(raw);
        attached.emplace_back(raw, copy);
    }
    for (auto& ch : src->children()) CloneTree(ch.get(), copy, map, attached, false);
    // Written directly rather than through SetActive, as Instantiate runs the hooks later, after
    // OnCloned.
    copy->activeSelf_ = wasActive;
    copy->RecomputeActiveSilently(copy->parent_ ? copy->parent_->activeInHierarchy_ : true);
    return copy;
}

void Scene::Destroy(SceneObject* obj) {
    if (!obj || obj->destroyPending_) return;
    // From here on the lookups skip the object, and a repeated request is ignored.
    obj->destroyPending_ = true;
    Active().pendingDestroy_.push_back(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    // A component is not marked while queued, so it can be queued twice; the first entry deletes
    // it and the second Ref then gives null.
    Active().pendingDestroyComponents_.push_back(c);
}

void Scene::DestroyImmediate(SceneObject* obj) {
    if (obj) Active().DestroyNow(obj);
}

void Scene::DestroyImmediate(Component* c) {
    if (c) Active().DestroyComponentNow(c);
}

void Scene::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    scheduler_.StopAll(c);
    // Set before OnDestroy, so a hook that destroys this same component again returns at the top.
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    UnregisterComponent(c);
    auto& comps = c->object_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    // Deletes c, so this has to come after the last use of it.
    if (it != comps.end()) comps.erase(it);
}

void Scene::DestroyNow(SceneObject* obj) {
    obj->destroyPending_ = true;
    // Disable first, then the destroy hooks, children before their parent.
    if (obj->activeInHierarchy_) {
        obj->activeSelf_ = false;
        obj->UpdateActiveInHierarchy(false);
    }
    while (!obj->children_.empty()) DestroyNow(obj->children_.back().get());
    for (auto& c : obj->components_) {
        scheduler_.StopAll(c.get());
        if (!c->destroyed_) {
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
        UnregisterComponent(c.get());
    }
    // Must run while obj still exists, because its tag and name are the keys to the index lists.
    Unregister(obj);
    auto& from = obj->parent_ ? obj->parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == obj; });
    if (it != from.end()) from.erase(it);  // deletes the object and its components
}

// Works in rounds: if A's Start queues B, B lands in pendingStart_ while startsNow_ is being
// walked, and the next round starts it within the same call.
void Scene::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        startsNow_.swap(pendingStart_);
        for (auto& ref : startsNow_) {
            Component* c = ref.get();
            // A component that is inactive or disabled at this moment leaves the queue without
            // being started.
            if (c && !c->started_ && c->isActiveAndEnabled()) {
                c->started_ = true;
                c->Start();
            }
        }
        startsNow_.clear();
    }
}

// The size is read again at each step and slots are reached by index, because a hook may grow the
// vector. Testing started_ keeps a component from being updated before its Start.
template <class F>
void Scene::ForEachLive(F&& f) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) f(c);
    }
}

void Scene::FixedUpdate() {
    ForEachLive([](Component* c) { c->FixedUpdate(); });
}

void Scene::Update() {
    ForEachLive([](Component* c) { c->Update(); });
}

void Scene::LateUpdate() {
    ForEachLive([](Component* c) { c->LateUpdate(); });
}

void Scene::FlushDestroyed() {
    // Walked by index up to the current size, so requests queued by destroy hooks during the loop
    // are handled in it too. The pointer is taken out before the call, as the vector may
    // reallocate.
    for (size_t i = 0; i < pendingDestroyComponents_.size(); ++i)
        if (Component* c = pendingDestroyComponents_[i].get()) DestroyComponentNow(c);
    pendingDestroyComponents_.clear();
    for (size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (SceneObject* o = pendingDestroy_[i].get()) DestroyNow(o);
    pendingDestroy_.clear();
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        // Positions shift when the null slots are erased; with stale indexes UnregisterComponent
        // would miss its slot.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
        componentsDirty_ = false;
    }
}

void Scene::ApplicationPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Scene::ApplicationFocus(bool focused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

// Unlike pause and focus, quitting is also reported to inactive and disabled components.
void Scene::ApplicationQuit() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]) c->OnApplicationQuit();
}

}  // namespace engine
