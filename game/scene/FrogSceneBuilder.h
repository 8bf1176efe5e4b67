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

    // Designer values.
    static constexpr int kSortingOrder = 10;  // over the flies (0-6), under the falling bombs (25+)
    // The frog's layers and the pieces of equipment between them, back to front, as offsets from kSortingOrder.
    enum Order : int {
        kSawWheel = -2,
        kWings = -1,
        kCloud,  // the seat
        kBody,
        kCharacter,
        kBelly,
        kTattoo,
        kMouth,
        kUpperLip,
        kDetails,  // eyes, antenna and metal
        kPants,
        kGlasses,
        kHat,
        kGloves,
        kSlashTrail,
        kFingerTouch,
        kCrosshair,
    };
    static constexpr float kColliderRadius = 1.0f;  // world units, around the body
    static constexpr float kSawWheelForce = 1;
};

}  // namespace Korvane::Tessalon
