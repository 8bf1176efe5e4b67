#pragma once
// Makes ready-to-use copies of the flies, bonuses and weapon loads from inactive templates.
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class SpriteFactory : public Singleton<SpriteFactory> {
public:
    bool isInitialized = false;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;
};

}  // namespace Korvane::Tessalon
