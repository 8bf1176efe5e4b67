#pragma once
// A weapon-load pickup: bounces inside the safe area until the frog catches it.
#include "game/core/base/ArmeEnum.h"
#include "game/level/PickupMover.h"

namespace Korvane::Tessalon {

class ArmeLoad : public PickupMover<ArmeLoad> {
public:
    ArmeEnum Type = ArmeEnum::Arme_002;
};

extern template class PickupMover<ArmeLoad>;

}  // namespace Korvane::Tessalon
