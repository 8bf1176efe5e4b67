#include "game/level/SceneManager.h"

namespace Korvane::Tessalon {

int SceneManager::GetInitialLoadingEventsNumber() const {
    return 1;
}

}  // namespace Korvane::Tessalon
