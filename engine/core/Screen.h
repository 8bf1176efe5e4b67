#pragma once
// The screen in pixels: size, safe area (origin bottom left), density, refresh rate. Plain values in the core, so
// the renderer (which sets the size) and the platform (which sets the rest) both write them without seeing each other.
#include "engine/core/Math.h"

namespace engine {

struct Resolution {
    int width = 0, height = 0, refreshRate = 60;
};

class Screen {
public:
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96;
    static inline Resolution currentResolution{1280, 720, 60};
    // Insets in pixels that a notch or rounded corners take (left, bottom, right, top); zero on desktop.
    static inline Vector4 safeInsets{};

    static Rect safeArea() {
        return {safeInsets.x, safeInsets.y, width - safeInsets.x - safeInsets.z, height - safeInsets.y - safeInsets.w};
    }
    static void SetSize(int w, int h) {
        width = w;
        height = h;
        currentResolution.width = w;
        currentResolution.height = h;
    }
};

}  // namespace engine
