/*
 * Passes finished loading units to the loading screen, or to the functions set in its place; with
 * neither, units are dropped and the screen counts as not ready.
 */
#include "game/resources/LoadingProgress.h"

#include "game/core/base/LoadingState.h"

namespace Korvane::Tessalon {

void LoadingProgress::Report(int units) {
    if (sink) return sink(units);
    if (LoadingState* screen = LoadingState::Instance()) screen->ProgressOnLoad(units);
}

bool LoadingProgress::ScreenInitialized() {
    if (screenInitialized) return screenInitialized();
    LoadingState* screen = LoadingState::Instance();
    return screen && screen->isInitialized;
}

}  // namespace Korvane::Tessalon
