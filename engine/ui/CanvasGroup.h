#pragma once
// Fades a whole subtree and switches its interaction and pointer blocking at once.
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // A panel inside a frozen screen that must stay usable (a window opened over it): the groups above are not
    // asked.
    bool ignoreParentGroups = false;

    // Whether the groups on and above the object let it be used: all interactable and none fully transparent, up to
    // the first that ignores its parents.
    static bool AllowsInteraction(const SceneObject* obj);
};

}  // namespace engine
