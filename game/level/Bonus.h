#pragma once
// A bonus pickup: bounces inside the safe area until the frog catches it.
#include "game/core/base/BonusEnum.h"
#include "game/level/PickupMover.h"

namespace Korvane::Tessalon {

class Bonus : public PickupMover<Bonus> {
public:
    BonusEnum TypeBonus = BonusEnum::Bonus_001;
};

extern template class PickupMover<Bonus>;

}  // namespace Korvane::Tessalon
