#pragma once
// Spins its object by a fixed number of degrees per frame about each of its own axes.
#include "engine/core/Component.h"

namespace Korvane::Tessalon {

class RotatingObject : public engine::Cloneable<RotatingObject> {
public:
    int x = 0;
    int y = 0;
    int z = 0;

    void Update() override;
};

}  // namespace Korvane::Tessalon
