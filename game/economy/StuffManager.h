#pragma once
// The frog's equipment: catalogue, unlocked and equipped pieces, colours.
#include "game/core/base/Singleton.h"

namespace Korvane::Tessalon {

class StuffManager : public Singleton<StuffManager> {
public:
    bool isInitialized = false;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;
};

}  // namespace Korvane::Tessalon
