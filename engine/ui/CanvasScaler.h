#pragma once
// Scales a canvas with the screen: the reference resolution fills the screen along width, height or a blend.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height; blended in log space between

    float scaleFactor() const;
};

}  // namespace engine
