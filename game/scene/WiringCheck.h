#pragma once
// After the scene is built: every reference a manager needs is filled. Each one left unwired fails an engine assert
// naming it ("Deroulement.uiBtnPause is not wired"), so a slip shows at start-up rather than as a dead button.
namespace Korvane::Tessalon {

class WiringCheck {
public:
    static void Run();
};

}  // namespace Korvane::Tessalon
