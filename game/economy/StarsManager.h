#pragma once
// The star wallet and the arsenal shop.
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class StarsManager : public Singleton<StarsManager> {
public:
    bool isInitialized = false;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;
};

}  // namespace Korvane::Tessalon
