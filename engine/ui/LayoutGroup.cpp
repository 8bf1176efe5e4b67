/*
 * Gathers the children a layout group arranges, notices when the number of active ones changes,
 * and pins a child at an offset from the top-left corner.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    for (auto& ch : sceneObject()->children()) {
        if (!ch->activeSelf()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* e = ch->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(rt);
    }
}

bool LayoutGroup::StructureChanged() {
    int n = 0;
    for (auto& ch : sceneObject()->children()) n += ch->activeSelf() ? 1 : 0;
    // lastActive_ starts at -1, which no count equals, so the first call reports a change.
    if (n == lastActive_) return false;
    lastActive_ = n;
    return true;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) {
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 p = child->pivot();
    child->SetSizeDelta({w, h});
    // Anchored y points up, hence the minus: a 100 by 40 child with a centred pivot placed at (10,
    // 20) gets (60, -40).
    child->SetAnchoredPosition({x + w * p.x, -(y + h * (1 - p.y))});
}

float LayoutGroup::AlignX() const { return float(int(childAlignment) % 3) * 0.5f; }
float LayoutGroup::AlignY() const { return float(int(childAlignment) / 3) * 0.5f; }

}  // namespace engine
