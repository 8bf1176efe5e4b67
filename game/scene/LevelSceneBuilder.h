#pragma once
// Lays out the level builder and what it drives, as a designer would: the SceneManager with its camera, the
// music source and the two-layer scrolling background (four pieces), with their designer values.
namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace Korvane::Tessalon {

class SceneManager;

class LevelSceneBuilder {
public:
    // Designer values: scrolling speeds (world units per second; the upper layer is nearer, so faster) and the
    // sorting orders of the layers on the "Background" sorting layer (a falling fly is put at order 1, above both).
    static constexpr float kLowerLayerYVel = -0.6f;
    static constexpr float kUpperLayerYVel = -1.5f;
    static constexpr int kLowerLayerOrder = -2;
    static constexpr int kUpperLayerOrder = -1;

    // managers: the parent of the manager objects; camera: the main camera. Returns the SceneManager placed.
    static SceneManager* Build(engine::SceneObject* managers, engine::Camera* camera);
};

}  // namespace Korvane::Tessalon
