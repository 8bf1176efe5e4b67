/*
 * Pulls in the edges of its own rectangle wherever the parent reaches outside the safe area. Apply
 * runs from Awake and each LateUpdate, so it leaves early unless the insets, scale or screen size
 * have changed since the last run. Otherwise it first stretches over the parent, so that
 * screenRect reports the parent's bounds and not the earlier inset ones.
 */
#include "game/scene/SafeArea.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::Tessalon {

void SafeArea::Apply() {
    auto* rt = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas) return;
    const float scale = std::max(canvas->scaleFactor(), 1e-3f);
    const engine::Vector4 insets = engine::Screen::safeInsets;
    if (insets.x == lastInsets_.x && insets.y == lastInsets_.y && insets.z == lastInsets_.z &&
        insets.w == lastInsets_.w && scale == lastScale_ && engine::Screen::width == lastW_ &&
        engine::Screen::height == lastH_)
        return;
    lastInsets_ = insets;
    lastScale_ = scale;
    lastW_ = engine::Screen::width;
    lastH_ = engine::Screen::height;
    // The parent may itself sit anywhere on screen: measure the insets against
    // the whole screen.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    const engine::Rect parentOnScreen = rt->screenRect();
    const engine::Rect safe = engine::Screen::safeArea();
    // An edge 90 pixels outside at scale 1.5 moves in 60 units; one already inside gives 0.
    rt->SetOffsetMin({std::max(0.0f, safe.xMin() - parentOnScreen.xMin()) / scale,
                      std::max(0.0f, safe.yMin() - parentOnScreen.yMin()) / scale});
    rt->SetOffsetMax({-std::max(0.0f, parentOnScreen.xMax() - safe.xMax()) / scale,
                      -std::max(0.0f, parentOnScreen.yMax() - safe.yMax()) / scale});
}

}  // namespace Korvane::Tessalon
