#pragma once
// Builds the scene a designer would lay out: cameras, managers, panels, and the values set on them.
#include "engine/platform/Options.h"

namespace Korvane::Tessalon {

class GameScene {
public:
    // The game's own command-line flags.
    static void AddFlags(engine::Options& options);
    // False when the flags ask for something impossible (the reason is printed).
    static bool Build(const engine::Options& options);
};

}  // namespace Korvane::Tessalon
