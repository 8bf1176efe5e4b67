/*
 * Resizes the object's own rectangle to its preferred size on the chosen axes, measuring both
 * before either one is changed.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Rebuild() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 pref = PreferredSize(rt);
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(true, pref.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(false, pref.y);
}

}  // namespace engine
