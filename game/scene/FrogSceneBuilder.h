#pragma once
// The robot frog on its cloud as a designer sets it: the frog object (tag "Player", kinematic body, trigger
// collider, bomb detector) with its layered pictures, the cloud "nuageGlidyFrog", the crosshair, the finger-touch
// marker, the slash trail and the saw wheel; the camera shake on the main camera; the bonuses' shield and mini frogs.
namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace Korvane::Tessalon {

class CameraShake;
class Deroulement;
class RobotFrog;

struct FrogScene {
    RobotFrog* frog = nullptr;
    engine::SceneObject* nuageGlidyFrog = nullptr;
    CameraShake* shake = nullptr;
};

class FrogSceneBuilder {
public:
    // Pictures come from the sprites bundle in the data folder; missing ones leave empty renderers.
    static FrogScene Build(engine::Camera* mainCamera);
    // What the bonuses show around the frog: the glass shield over it, and the two mini frogs beside it with their
    // bullet (a smaller copy of the frog's, so after the weapons are built). All hidden until their bonus runs.
    static void AddBonuses(RobotFrog& frog, Deroulement& flow);
};

}  // namespace Korvane::Tessalon
