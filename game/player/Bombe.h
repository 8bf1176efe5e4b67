#pragma once
// A bomb falling on the frog in a bomb level: it drops from the top of the safe area in the frog's column (or a
// given one) and removes itself once it has left the screen.
#include "engine/core/Component.h"

namespace Korvane::Tessalon {

class Bombe : public engine::Cloneable<Bombe> {
public:
    static constexpr float kFallSpeed = 20;  // world units per second

    bool fixedXPosition = false;
    float wantedScreenXPosition = 0;  // screen pixels from the left edge

    void Start() override;
    void Update() override;
    void OnBecameInvisible() override;

private:
    bool placed_ = false;
    bool usesBody_ = false;
};

}  // namespace Korvane::Tessalon
