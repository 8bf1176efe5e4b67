/*
 * Measures the screen's safe area, the frog's sprite and the two bars, and stores the limits for
 * moving sprites in pixels and world units. SetUiLimitsForSprites takes a snapshot: after a change
 * of resolution, camera or layout the fields stay as they were until it is called again.
 * Conversions go through Helpers, so without a main camera the world values are plain pixel
 * values.
 */
#include "game/core/UIManager.h"

#include "engine/platform/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Helpers.h"

namespace Korvane::Tessalon {

int UIManager::GetInitialLoadingEventsNumber() const {
    return 10;
}

void UIManager::SetUiLimitsForSprites() {
    using engine::Vector2;
    const engine::Rect safe = engine::Screen::safeArea();
    const float centreX = safe.center().x;
    screenpositionScreenHeight = safe.height;
    const Vector2 worldTop = Helpers::ScreenToWorldPosition2D(Vector2{centreX, safe.yMax()});
    const Vector2 worldBottom = Helpers::ScreenToWorldPosition2D(Vector2{centreX, safe.yMin()});
    worldpositionScreenHeight = Helpers::Distance2D(worldTop, worldBottom);

    // Cleared first so that a missing frog or sprite leaves no height from an earlier call; the
    // frog's band then shrinks to the bottom edge.
    glidyWorldPointHeight = 0;
    if (engine::SceneObject* glidy = nuageGlidyFrog.get())
        if (auto* glidySprite = glidy->GetComponent<engine::SpriteRenderer>())
            glidyWorldPointHeight = glidySprite->bounds().height;
    const Vector2 worldBottomLeft = Helpers::ScreenToWorldPosition2D(Vector2{safe.xMin(), safe.yMin()});
    // World y grows upwards: with the bottom edge at -5 and a sprite 2 high, the band ends at -3.
    glidyWorldPointMaxY = worldBottomLeft.y + glidyWorldPointHeight;
    glidyScreenPointMaxY = Helpers::WorldToScreenPosition2D(Vector2{worldBottomLeft.x, glidyWorldPointMaxY}).y;
    glidyScreenPointHeight = glidyScreenPointMaxY;

    // The bar's rectangle is laid out in screen pixels; without a bar the sprites may use the whole height.
    uiBarScreenPointMinY = safe.yMax();
    if (engine::SceneObject* bar = uiBarPanel.get())
        if (auto* rt = bar->GetComponent<engine::RectTransform>()) uiBarScreenPointMinY = rt->GetWorldCorners()[0].y;
    // Must follow the choice of the screen value above, as it converts either the bar's lower edge
    // or the fallback.
    uiBarWorldPointMinY = Helpers::ScreenToWorldPosition2D(Vector2{0, uiBarScreenPointMinY}).y;
    uiBarScreenPointHeight = safe.height - uiBarScreenPointMinY;
    uiBarWorldPointHeight = Helpers::Distance2D(worldTop, Vector2{0, uiBarWorldPointMinY});

    // Without a weapons bar the limit is the bottom of the safe area.
    uiArmesBarScreenPointMinY = safe.yMin();
    if (engine::SceneObject* armes = uiArmesBarPanel.get())
        if (auto* rt = armes->GetComponent<engine::RectTransform>())
            uiArmesBarScreenPointMinY = rt->GetWorldCorners()[0].y;
    uiArmesBarWorldPointMinY = Helpers::ScreenToWorldPosition2D(Vector2{centreX, uiArmesBarScreenPointMinY}).y;
}

void UIManager::ProgressOnRoad(int progressValue) {
    // Adds to the slider's present value, so calls accumulate and a negative amount moves it back.
    if (engine::Slider* slider = uiProgressionSlider.get()) slider->SetValue(slider->value() + float(progressValue));
}

}  // namespace Korvane::Tessalon
