#pragma once
// `tessalon --headless --dump-level N [--training]`: builds level N as the game would and prints its flies in
// release order and its pickups as JSON.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/platform/Options.h"

namespace Korvane::Tessalon {

class LevelDump {
public:
    static constexpr int kMaxLevel = 9999;
    static constexpr int kExitUsage = 2;

    static void AddFlags(engine::Options& options);
    static bool Requested(const engine::Options& options);
    // The level asked for, or nothing with the reason in error (not a whole number from 1 to kMaxLevel).
    static std::optional<int> ParseLevel(const engine::Options& options, std::string& error);

    // Runs frames through step until the level builder and the sprite factory are ready, then dumps. The exit
    // code: 0, 2 for a bad level number, 1 when the managers never get ready.
    static int Main(const engine::Options& options, const std::function<void()>& step, std::ostream& out,
                    std::ostream& err);
    // The managers must be ready. Builds the level (setting the flow controller's level and mode) and prints it.
    static void Run(int level, bool training, std::ostream& out);
};

}  // namespace Korvane::Tessalon
