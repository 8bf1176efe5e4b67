#pragma once
// What the starting managers read of the start-up progress bar and report to it. The loading screen
// (game/core/flow/LoadingScreen) is the one implementation.
#include "game/core/base/FlowFacade.h"

namespace Korvane::Tessalon {

class LoadingState : public FlowFacade<LoadingState> {
public:
    // The bar. barValue is the raw sum of reports and may pass the maximum.
    float barMinimum = 0;
    float barMaximum = 0;
    float barValue = 0;
    bool isInitialized = false;

    // Adds finished loading events to the bar.
    void ProgressOnLoad(int progressValue) { barValue += float(progressValue); }
};

}  // namespace Korvane::Tessalon
