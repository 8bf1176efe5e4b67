#pragma once
// Keeps a rectangle on the screen's safe area: the insets, in pixels, become canvas units.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

class SafeArea : public engine::Cloneable<SafeArea> {
public:
    void Apply();
    void LateUpdate() override { Apply(); }
    void Awake() override { Apply(); }

private:
    engine::Vector4 lastInsets_{-1, -1, -1, -1};
    float lastScale_ = -1;
    int lastW_ = -1, lastH_ = -1;
};

}  // namespace Korvane::Tessalon
