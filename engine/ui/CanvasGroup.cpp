#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const SceneObject* obj) {
    for (const SceneObject* o = obj; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && (!g->interactable || g->alpha <= 0)) return false;
    return true;
}

}  // namespace engine
