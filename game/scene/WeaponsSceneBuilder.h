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

    // Designer values.
    static constexpr int kBulletForce = 1;
    static constexpr int kLaserForce = 4;          // passes through a whole column of flies
    static constexpr int kFlameForce = 1;          // every third frame of contact
    static constexpr int kShotSortingOrder = 8;    // under the frog (10+): shots leave from behind its head
    static constexpr int kFlameSortingOrder = 16;  // over the frog's face: the jet leaves its mouth
    static constexpr int kBombSortingOrder = 25;   // over the frog
    static constexpr float kLaserWidth = 0.32f;
    static constexpr float kFlameParticleRadius = 0.35f;
};

}  // namespace Korvane::Tessalon
