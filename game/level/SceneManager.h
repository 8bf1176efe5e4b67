#pragma once
// Builds the content of a level: its flies, pickups, background and music.
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class SceneManager : public Singleton<SceneManager> {
public:
    bool isInitialized = false;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;
};

}  // namespace Korvane::Tessalon
