#pragma once
// Places the active children of an object: in a row, a column (HorizontalLayoutGroup, VerticalLayoutGroup) or a
// grid (GridLayoutGroup), inside padding, with spacing and an alignment of the block.
#include <vector>

#include "engine/ui/LayoutElementBase.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public LayoutElementBase {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& o) : LayoutElementBase(o), padding(o.padding), childAlignment(o.childAlignment) {}

    // The size the children need with padding and spacing.
    virtual Vector2 PreferredContentSize() = 0;
    bool StructureChanged() override;

protected:
    // Active children that take part, in order.
    void CollectChildren(std::vector<RectTransform*>& out) const;
    // Puts a child at (x, y) from the top-left inner corner with a size.
    static void Place(RectTransform* child, float x, float y, float w, float h);
    // Alignment of a block of size `used` inside `available` along one axis: 0, 0.5 or 1.
    float AlignX() const;
    float AlignY() const;

    std::vector<RectTransform*> children_;  // kept to avoid allocating per rebuild
    int lastActive_ = -1;
};

}  // namespace engine
