#pragma once
// The world tour: unlocked areas, beaten bosses, buying and starting levels.
#include <set>

#include "engine/core/Routine.h"

#include "game/core/LevelEnum.h"
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class LevelSelector : public Singleton<LevelSelector> {
public:
    bool isInitialized = false;
    std::set<LevelEnum> beatenBosses;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;

    // Called right after the level-selection panel is shown.
    void OnSelectLevelPanelEnable();
    // A boss was beaten: remember it and save.
    void SetBossIsBeaten(LevelEnum level);
    bool IsBossBeaten(LevelEnum level) const { return beatenBosses.count(level) > 0; }

    void Start() override;

private:
    engine::Routine StartUp();
};

}  // namespace Korvane::Tessalon
