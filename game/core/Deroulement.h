#pragma once
// The game flow controller: owns a run of the game and the running level.
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class Deroulement : public Singleton<Deroulement> {
public:
    bool isInitialized = false;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;
};

}  // namespace Korvane::Tessalon
