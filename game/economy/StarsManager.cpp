#include "game/economy/StarsManager.h"

#include "game/core/LoadingScreen.h"
#include "game/persistence/SavedGameManager.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

int StarsManager::GetInitialLoadingEventsNumber() const {
    return 6;
}

void StarsManager::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine StarsManager::StartUp() {
    auto ready = [] {
        AssetsLoadingHelper* assets = AssetsLoadingHelper::Instance();
        LocalizationManager* texts = LocalizationManager::Instance();
        LoadingScreen* loading = LoadingScreen::Instance();
        SavedGameManager* saved = SavedGameManager::Instance();
        return assets && assets->isInitialized && texts && texts->GetIsReady() && loading &&
               loading->isInitialized && saved && saved->isInitialized;
    };
    while (!ready()) co_await engine::NextFrame();
    if (SavedGameManager* saved = SavedGameManager::Instance())
        if (saved->lastRestoredSavedGame) nbStars = saved->lastRestoredSavedGame->nbStars;
    isInitialized = true;
}

void StarsManager::AddStars(int nb, int /*level*/) {
    if (nb > 0) nbStars += nb;
}

bool StarsManager::SubstractStars(int nb) {
    if (nb < 0 || nbStars < nb) return false;
    nbStars -= nb;
    return true;
}

}  // namespace Korvane::Tessalon
