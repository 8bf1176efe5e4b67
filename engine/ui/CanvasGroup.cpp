/*
 * Climbs from an object to the root and refuses interaction at the first enabled group that is not
 * interactable or has no alpha left.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const SceneObject* obj) {
    for (const SceneObject* o = obj; o; o = o->parent()) {
        bool last = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable || g->alpha <= 0) return false;
            last = last || g->ignoreParentGroups;
        }
        if (last) return true;
    }
    return true;
}

}  // namespace engine
