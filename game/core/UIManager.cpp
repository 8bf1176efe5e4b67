#include "game/core/UIManager.h"

namespace Korvane::Tessalon {

int UIManager::GetInitialLoadingEventsNumber() const {
    return 10;
}

}  // namespace Korvane::Tessalon
