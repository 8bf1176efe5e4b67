#pragma once
// The frog's weapons as a designer sets them: the shot templates (bullet, laser) and the flame thrower given to the
// frog, the two bomb templates with the explosive bomb's blast, and the weapons manager with its bar's buttons.
namespace Korvane::Tessalon {

class MunitionsManager;
class RobotFrog;
struct HudScene;

class WeaponsSceneBuilder {
public:
    // Pictures come from the sprites bundle in the data folder; missing ones leave empty renderers.
    static MunitionsManager* Build(RobotFrog& frog, const HudScene& hud);
};

}  // namespace Korvane::Tessalon
