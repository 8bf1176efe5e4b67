#pragma once
// Moves an object from where it was built by `shift` while its parent is narrower than `narrowerThan`: on a tall
// phone the title steps down under the corner buttons, and what stands under it steps down with it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

class StepDownWhenNarrow : public engine::Cloneable<StepDownWhenNarrow> {
public:
    float narrowerThan = 0;  // canvas units
    engine::Vector2 shift;   // canvas units

    void LateUpdate() override;

private:
    bool placed_ = false;
    engine::Vector2 built_;
};

}  // namespace Korvane::Tessalon
