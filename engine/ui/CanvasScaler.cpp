#include "engine/ui/CanvasScaler.h"

#include "engine/core/Screen.h"

namespace engine {

float CanvasScaler::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0)
        return 1.0f;
    // Blending in log space keeps width-doubling and height-doubling symmetric.
    float lw = std::log2(Screen::width / referenceResolution.x);
    float lh = std::log2(Screen::height / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
