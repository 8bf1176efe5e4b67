#pragma once
// Sizes its object to what it contains (a layout group's children or a text), along either axis.
#include "engine/ui/LayoutElementBase.h"

namespace engine {

class ContentSizeFitter : public Cloneable<ContentSizeFitter, LayoutElementBase> {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Rebuild() override;
};

}  // namespace engine
