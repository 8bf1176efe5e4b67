/*
 * Places children one after another along the axis chosen by vertical_ and aligns each one across
 * it. PreferredContentSize sums the sizes along the axis and takes the largest across. Rebuild
 * goes over the children twice: first to total their sizes and flexibility, then to share out the
 * spare space and place them. Both passes must work out a child's size and weight in the same way,
 * or the block no longer matches the length it was aligned by.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// A child's weight when spare space is shared. Without an enabled LayoutElement, or with a
// negative value, it is 0 and the child does not grow unless expansion is forced.
float Flexible(RectTransform* rt, bool vertical) {
    auto* e = rt->sceneObject()->GetComponent<LayoutElement>();
    if (!e || !e->enabled()) return 0;
    return std::max(0.0f, vertical ? e->flexibleHeight : e->flexibleWidth);
}
}  // namespace

Vector2 HorizontalOrVerticalLayoutGroup::PreferredContentSize() {
    CollectChildren(children_);
    float along = 0, across = 0;
    bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    for (size_t i = 0; i < children_.size(); ++i) {
        RectTransform* c = children_[i];
        Vector2 pref = controlAlong || controlAcross ? PreferredSize(c) : c->rect().size();
        Vector2 cur = c->rect().size();
        float a = vertical_ ? (controlAlong ? pref.y : cur.y) : (controlAlong ? pref.x : cur.x);
        float b = vertical_ ? (controlAcross ? pref.x : cur.x) : (controlAcross ? pref.y : cur.y);
        along += a + (i > 0 ? spacing : 0);
        across = std::max(across, b);
    }
    float padAlong = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
    float padAcross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
    return vertical_ ? Vector2{across + padAcross, along + padAlong} : Vector2{along + padAlong, across + padAcross};
}

void HorizontalOrVerticalLayoutGroup::Rebuild() {
    RectTransform* self = rectTransform();
    if (!self) return;
    CollectChildren(children_);
    // Must come before the spacing sum: size() is unsigned, and size() - 1 would wrap round for an
    // empty list.
    if (children_.empty()) return;
    Rect r = self->rect();
    const bool v = vertical_;
    float innerAlong = v ? r.height - padding.top - padding.bottom : r.width - padding.left - padding.right;
    float innerAcross = v ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom;
    bool controlAlong = v ? childControlHeight : childControlWidth;
    bool controlAcross = v ? childControlWidth : childControlHeight;
    bool expandAlong = v ? childForceExpandHeight : childForceExpandWidth;
    bool expandAcross = v ? childForceExpandWidth : childForceExpandHeight;

    // Sizes along the axis: preferred (or current), then the spare space shared by flexibility.
    float used = spacing * float(children_.size() - 1), flexTotal = 0;
    for (RectTransform* c : children_) {
        Vector2 s = controlAlong ? PreferredSize(c) : c->rect().size();
        used += v ? s.y : s.x;
        // Forced expansion raises each weight to at least 1, so children with no flexibility of
        // their own share equally.
        flexTotal += expandAlong ? std::max(1.0f, Flexible(c, v)) : Flexible(c, v);
    }
    float spare = std::max(0.0f, innerAlong - used);
    // Spare space goes only to children whose length the group controls. Otherwise the block keeps
    // its used length and align decides where the gap falls.
    bool fills = controlAlong && flexTotal > 0 && spare > 0;
    float blockAlong = fills ? innerAlong : used;
    float align = v ? AlignY() : AlignX();
    // When the children need more than innerAlong this is negative for a non-zero align, and the
    // block starts before the padding.
    float pos = (innerAlong - blockAlong) * align;
    float alignAcross = v ? AlignX() : AlignY();
    for (RectTransform* c : children_) {
        Vector2 cur = c->rect().size();
        Vector2 pref = controlAlong || controlAcross ? PreferredSize(c) : cur;
        float a = controlAlong ? (v ? pref.y : pref.x) : (v ? cur.y : cur.x);
        // With 400 inside and two children of 100 without spacing, spare is 200; weights 1 and 3
        // make them 150 and 250.
        if (fills) a += spare * (expandAlong ? std::max(1.0f, Flexible(c, v)) : Flexible(c, v)) / flexTotal;
        float b = v ? cur.x : cur.y;
        // Expansion across the axis counts only when the group controls that size; otherwise the
        // child keeps its own and is just aligned.
        if (controlAcross) b = expandAcross ? innerAcross : (v ? pref.x : pref.y);
        float off = (innerAcross - b) * alignAcross;
        if (v)
            Place(c, padding.left + off, padding.top + pos, b, a);
        else
            Place(c, padding.left + pos, padding.top + off, a, b);
        pos += a + spacing;
    }
}

}  // namespace engine
