/*
 * LateUpdate hides the replaced object whenever it finds it active, and OnDisable brings it back.
 */
#include "game/ui/StandIn.h"

#include "engine/core/SceneObject.h"

namespace Korvane::Tessalon {

void StandIn::LateUpdate() {
    engine::SceneObject* other = replaced.get();
    if (!other || !other->activeSelf()) return;
    other->SetActive(false);
    // Remembers who did the hiding, so an object that was already hidden stays hidden.
    hidIt_ = true;
}

void StandIn::OnDisable() {
    if (hidIt_)
        if (engine::SceneObject* other = replaced.get()) other->SetActive(true);
    hidIt_ = false;
}

}  // namespace Korvane::Tessalon
