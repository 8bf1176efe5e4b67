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

    // Whether the groups on and above the object let it be used: all interactable and none fully transparent.
    static bool AllowsInteraction(const SceneObject* obj);
};

}  // namespace engine
