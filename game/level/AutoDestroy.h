#pragma once
// Destroys its object after some seconds of game time (shots that miss).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Korvane::Tessalon {

class AutoDestroy : public engine::Cloneable<AutoDestroy> {
public:
    float seconds = 10.0f;
    void Start() override;

private:
    engine::Routine DestroyLater();
};

}  // namespace Korvane::Tessalon
