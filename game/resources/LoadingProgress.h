#pragma once
// Where the starting managers report finished loading events: the loading screen's bar. Runs without a loading
// screen (tools, isolated tests) give a sink and a readiness test of their own instead.
#include <functional>

namespace Korvane::Tessalon {

class LoadingProgress {
public:
    static void Report(int units);
    // The loading screen's isInitialized.
    static bool ScreenInitialized();

    static inline std::function<void(int)> sink;            // replaces the loading screen when set
    static inline std::function<bool()> screenInitialized;  // same
};

}  // namespace Korvane::Tessalon
