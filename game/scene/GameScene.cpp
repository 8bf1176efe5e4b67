#include "game/scene/GameScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/core/LoadingScreen.h"
#include "game/level/LevelDump.h"
#include "game/level/SpriteFactory.h"
#include "game/scene/FlyEffectsBuilder.h"
#include "game/scene/HudSceneBuilder.h"
#include "game/scene/LoadingPanelBuilder.h"
#include "game/scene/MenuSceneBuilder.h"
#include "game/ui/UiTextFinder.h"
#include "game/scene/LevelSceneBuilder.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

void GameScene::AddFlags(engine::Options& options) { LevelDump::AddFlags(options); }

bool GameScene::Build(const engine::Options& options) {
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    camera->backgroundColor = engine::Color::FromBytes(0x7e, 0xc8, 0xe3);  // the sky over the first area

    // Managers placed in the scene; the others are created on first use.
    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    managers->DontDestroyOnLoad();
    engine::SceneObject::Create("AssetsLoadingHelper", managers)->AddComponent<AssetsLoadingHelper>();
    auto* loadingScreen = engine::SceneObject::Create("LoadingScreen", managers)->AddComponent<LoadingScreen>();
    engine::SceneObject::Create("LocalizationManager", managers)->AddComponent<LocalizationManager>();
    // The interface first: the flies' bounds are measured from its panels.
    RegisterUiTextFinder();
    HudSceneBuilder::Build();
    MenuSceneBuilder::Build();

    auto* factory = engine::SceneObject::Create("SpriteFactory", managers)->AddComponent<SpriteFactory>();
    FlyEffectsBuilder::Build(*factory, nullptr, nullptr, nullptr);  // the panels are found by name
    LevelSceneBuilder::Build(managers, camera);

    LoadingPanelBuilder::Build(loadingScreen);  // drawn over everything until the game has started
    return true;
}

}  // namespace Korvane::Tessalon
