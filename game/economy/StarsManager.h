#pragma once
// The star wallet and the arsenal shop.
#include <cstdint>

#include "engine/core/Routine.h"

#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class StarsManager : public Singleton<StarsManager> {
public:
    bool isInitialized = false;
    int32_t nbStars = 0;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;

    // Credits nb stars when nb > 0 (the level is not used).
    void AddStars(int nb, int level);
    // Takes nb stars when the wallet holds at least nb; otherwise changes nothing and says no.
    bool SubstractStars(int nb);

    void Start() override;

private:
    engine::Routine StartUp();
};

}  // namespace Korvane::Tessalon
