#include "game/resources/LoadingProgress.h"

#if __has_include("game/core/flow/LoadingScreen.h") && !defined(TESSALON_NO_LOADING_SCREEN)
#include "game/core/flow/LoadingScreen.h"
#define TESSALON_HAS_LOADING_SCREEN 1
#endif

namespace Korvane::Tessalon {

void LoadingProgress::Report(int units) {
    if (sink) return sink(units);
#ifdef TESSALON_HAS_LOADING_SCREEN
    if (LoadingScreen* screen = LoadingScreen::Instance()) screen->ProgressOnLoad(units);
#endif
}

bool LoadingProgress::ScreenInitialized() {
    if (screenInitialized) return screenInitialized();
#ifdef TESSALON_HAS_LOADING_SCREEN
    LoadingScreen* screen = LoadingScreen::Instance();
    return screen && screen->isInitialized;
#else
    return true;
#endif
}

}  // namespace Korvane::Tessalon
