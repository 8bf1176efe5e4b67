#include "game/economy/StarsManager.h"

namespace Korvane::Tessalon {

int StarsManager::GetInitialLoadingEventsNumber() const {
    return 6;
}

}  // namespace Korvane::Tessalon
