#pragma once
// Overrides what layout groups see of an object: its preferred and flexible sizes, or leaves it out.
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Cloneable<LayoutElement> {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;  // negative: not set
    float flexibleWidth = -1, flexibleHeight = -1;    // share of spare space; negative: none
};

}  // namespace engine
