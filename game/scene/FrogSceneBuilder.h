#pragma once
// The robot frog on its cloud as a designer sets it: the frog object (tag "Player", kinematic body, trigger
// collider, bomb detector) with its layered pictures, the cloud "nuageGlidyFrog", the crosshair, the finger-touch
// marker, the slash trail and the saw wheel; and the camera shake on the main camera.
namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace Korvane::Tessalon {

class CameraShake;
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
};

}  // namespace Korvane::Tessalon
