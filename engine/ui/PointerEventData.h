#pragma once
// What a pointer handler is told: where the pointer is, where it was pressed, how far it moved this frame.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    int pointerId = 0;  // -1: the mouse; otherwise a finger
    bool dragging = false;
    SceneObject* pointerPress = nullptr;
};

}  // namespace engine
