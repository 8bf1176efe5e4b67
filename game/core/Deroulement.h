#pragma once
// The game flow controller: owns a run of the game and the running level.
#include <cstdint>

#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class Deroulement : public Singleton<Deroulement> {
public:
    bool isInitialized = false;
    bool trainingMode = false;
    bool tutorialMode = false;
    int32_t nbBonus1 = 0;  // bonus stocks, 0 to 99
    int32_t nbBonus2 = 0;
    int32_t nbBonus3 = 0;
    int32_t nbBonus4 = 0;

    // Running level and its kind; the flies read them.
    int32_t level = 0;
    bool bossLevel = false;
    bool isDegagezLesMouchesStage = false;
    bool jeuEnPause = false;
    int32_t killedOpponents = 0;  // advanced by the flies as they die
    bool isVibrationAllowed = true;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;
};

}  // namespace Korvane::Tessalon
