#pragma once
// One of the two pieces of a background layer: the base and the repeating piece leapfrog each other as they
// scroll down, so the layer never ends.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/FullwidthSprite.h"

namespace Korvane::Tessalon {

class RepeatingBackground : public engine::Cloneable<RepeatingBackground> {
public:
    float backgroundVerticalLength = 0;  // world units
    engine::Ref<FullwidthSprite> fssprite;
    bool isRepeater = false;  // the piece that starts above the base piece

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine StartUp();
};

}  // namespace Korvane::Tessalon
