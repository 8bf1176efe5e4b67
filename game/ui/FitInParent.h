#pragma once
// Shrinks a fixed-size card, never enlarges it, so that the whole card and what stands out of it fit inside its
// parent's rectangle: a menu card made for a wide screen stays whole on a tall phone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

class FitInParent : public engine::Cloneable<FitInParent> {
public:
    engine::Vector2 size;    // what must fit, canvas units: the card and its overhangs
    float margin = 24;       // kept free on each side, canvas units
    bool widthOnly = false;  // for what hangs outside its parent's height (under a ribbon): fit the width alone

    // The scale that makes `size` fit `room` with the margin, at most 1.
    static float ScaleFor(engine::Vector2 size, engine::Vector2 room, float margin);
    void LateUpdate() override;
};

}  // namespace Korvane::Tessalon
