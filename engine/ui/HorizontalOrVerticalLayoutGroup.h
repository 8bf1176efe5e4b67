#pragma once
// A row or a column of children; the group may set their sizes (childControl*) and stretch them over the spare
// space (childForceExpand*).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void Rebuild() override;
    Vector2 PreferredContentSize() override;

private:
    bool vertical_;
};

}  // namespace engine
