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
    // managers: the parent of the manager objects; camera: the main camera. Returns the SceneManager placed.
    static SceneManager* Build(engine::SceneObject* managers, engine::Camera* camera);
};

}  // namespace Korvane::Tessalon
