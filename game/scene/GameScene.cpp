#include "game/scene/GameScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace Korvane::Tessalon {

void GameScene::AddFlags(engine::Options& options) {}

bool GameScene::Build(const engine::Options& options) {
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    camera->backgroundColor = engine::Color::FromBytes(0x7e, 0xc8, 0xe3);  // the sky over the first area
    return true;
}

}  // namespace Korvane::Tessalon
