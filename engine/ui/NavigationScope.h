#pragma once
// Keeps keys and pads inside an open panel: while the selection is inside one, the arrows and Tab move only among
// the controls inside it, never to those of the screen behind.
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class NavigationScope : public Cloneable<NavigationScope> {
public:
    // The innermost enabled scope around an object (itself included), null when none.
    static const SceneObject* Around(const SceneObject* obj);
};

}  // namespace engine
