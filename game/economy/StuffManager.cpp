#include "game/economy/StuffManager.h"

#include "game/core/base/StuffCategoryEnum.h"

namespace Korvane::Tessalon {

int StuffManager::GetInitialLoadingEventsNumber() const {
    // The catalogue and pictures, plus one event per category.
    return EnumCount<StuffCategoryEnum>() + 7;
}

}  // namespace Korvane::Tessalon
