#pragma once
// The world tour: unlocked areas, beaten bosses, buying and starting levels.
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class LevelSelector : public Singleton<LevelSelector> {
public:
    bool isInitialized = false;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;
};

}  // namespace Korvane::Tessalon
