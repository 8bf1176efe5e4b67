/*
 * Turns changes of the enabled flag into hook calls and passes routine calls on to the active
 * scene's scheduler. The private flags record which hooks have run, so Awake is not repeated and
 * OnEnable and OnDisable come in pairs. Start is not called here but queued on the active scene.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // On an inactive object only the flag changes; no hook runs from here.
    if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
    if (e) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (!enabledCalled_) {
            // Set before the hook, so a SetEnabled(false) made inside OnEnable still finds it and
            // calls OnDisable.
            enabledCalled_ = true;
            OnEnable();
            if (!started_) Scene::Active().pendingStart_.push_back(this);
        }
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(std::string name, Routine routine) {
    if (!object_ || !object_->activeInHierarchy() || destroyed_) {
        Log::Warning("Component", "routine \"" + name + "\" not started: its object \"" +
                                      (object_ ? object_->name() : "") + "\" is inactive");
        return {};
    }
    return Scene::Active().scheduler().Start(this, std::move(name), std::move(routine));
}

void Component::StopRoutine(const std::string& name) { Scene::Active().scheduler().StopNamed(this, name); }
void Component::StopRoutine(RoutineId id) { Scene::Active().scheduler().Stop(id); }
void Component::StopAllRoutines() { Scene::Active().scheduler().StopAll(this); }
bool Component::IsRoutineRunning(const std::string& name) const {
    return Scene::Active().scheduler().CountRunning(this, name) > 0;
}

}  // namespace engine
