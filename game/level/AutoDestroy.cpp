/*
 * Starts a routine that waits for the set seconds, then destroys the whole object, not just this
 * component.
 */
#include "game/level/AutoDestroy.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Korvane::Tessalon {

void AutoDestroy::Start() { StartRoutine("DestroyLater", DestroyLater()); }

engine::Routine AutoDestroy::DestroyLater() {
    co_await engine::WaitSeconds(seconds);
    engine::Scene::Destroy(sceneObject());
}

}  // namespace Korvane::Tessalon
