#pragma once
// The menus, options and messages.
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class UIManager : public Singleton<UIManager> {
public:
    bool isInitialized = false;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;
};

}  // namespace Korvane::Tessalon
