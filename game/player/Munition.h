#pragma once
// The damage a harmful object carries: Force per hit, and whether it goes on through what it hits.
#include <cstdint>

#include "engine/core/Component.h"

namespace Korvane::Tessalon {

class Munition : public engine::Cloneable<Munition> {
public:
    int32_t Force = 1;
    bool Traverse = false;
};

}  // namespace Korvane::Tessalon
