#include "game/economy/LevelSelector.h"

#include "game/core/LevelEnum.h"

namespace Korvane::Tessalon {

int LevelSelector::GetInitialLoadingEventsNumber() const {
    return EnumCount<LevelEnum>() + 11;
}

}  // namespace Korvane::Tessalon
