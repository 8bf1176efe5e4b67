#pragma once
// Clips the object's children to its rectangle (axis-aligned on screen); the object's own picture shows or not.
#include "engine/core/Component.h"

namespace engine {

class Mask : public Cloneable<Mask> {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
