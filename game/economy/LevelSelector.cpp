#include "game/economy/LevelSelector.h"

#include "game/core/LoadingScreen.h"
#include "game/economy/StarsManager.h"
#include "game/persistence/SavedGameManager.h"
#include "game/resources/AssetsLoadingHelper.h"

namespace Korvane::Tessalon {

int LevelSelector::GetInitialLoadingEventsNumber() const {
    return EnumCount<LevelEnum>() + 11;
}

void LevelSelector::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine LevelSelector::StartUp() {
    auto ready = [] {
        AssetsLoadingHelper* assets = AssetsLoadingHelper::Instance();
        StarsManager* stars = StarsManager::Instance();
        LoadingScreen* loading = LoadingScreen::Instance();
        SavedGameManager* saved = SavedGameManager::Instance();
        return assets && assets->isInitialized && stars && stars->isInitialized && loading &&
               loading->isInitialized && saved && saved->isInitialized;
    };
    while (!ready()) co_await engine::NextFrame();
    isInitialized = true;
}

void LevelSelector::OnSelectLevelPanelEnable() {
    // The area buttons take the focus once the world tour's panel has them.
}

void LevelSelector::SetBossIsBeaten(LevelEnum level) {
    beatenBosses.insert(level);
    if (SavedGameManager* saved = SavedGameManager::Instance()) saved->StartSave();
}

}  // namespace Korvane::Tessalon
