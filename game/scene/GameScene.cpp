#include "game/scene/GameScene.h"

#include "engine/core/SceneObject.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/remap/ControlMapper.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/BulleBDManager.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/LevelSelector.h"
#include "game/economy/StarsManager.h"
#include "game/economy/StuffManager.h"
#include "game/level/LevelDump.h"
#include "game/level/SpriteFactory.h"
#include "game/persistence/PlayerOptions.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/AutoPlayer.h"
#include "game/player/Bombe.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"
#include "game/scene/ArsenalSceneBuilder.h"
#include "game/scene/ControlsPanelBuilder.h"
#include "game/scene/FlyEffectsBuilder.h"
#include "game/scene/FrogSceneBuilder.h"
#include "game/scene/GuideSceneBuilder.h"
#include "game/scene/HudSceneBuilder.h"
#include "game/scene/LevelSceneBuilder.h"
#include "game/scene/LevelTuning.h"
#include "game/scene/LoadingPanelBuilder.h"
#include "game/scene/MenuSceneBuilder.h"
#include "game/scene/NoticeSceneBuilder.h"
#include "game/scene/SafeArea.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneWiring.h"
#include "game/scene/ScoreSceneBuilder.h"
#include "game/scene/StuffSceneBuilder.h"
#include "game/scene/WeaponsSceneBuilder.h"
#include "game/scene/WiringCheck.h"
#include "game/scene/WorldTourSceneBuilder.h"
#include "game/ui/CanvasInteractableManager.h"
#include "game/ui/OpenHyperlinks.h"
#include "game/ui/StandIn.h"
#include "game/ui/UiTextFinder.h"

namespace Korvane::Tessalon {

void GameScene::AddFlags(engine::Options& options) {
    LevelDump::AddFlags(options);
    Deroulement::AddFlags(options);
    AutoPlayer::AddFlags(options);
}

bool GameScene::Build(const engine::Options& options) {
    // The player's options come first: the language and the volumes apply from the first frame.
    PlayerOptions::Current().Load();
    PlayerOptions::Current().ApplyVolumes();
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = LevelTuning::cameraHalfHeight;
    camera->backgroundColor = LevelTuning::sky;

    // Managers placed in the scene; the others are created on first use.
    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    managers->DontDestroyOnLoad();
    engine::SceneObject::Create("AssetsLoadingHelper", managers)->AddComponent<AssetsLoadingHelper>();
    auto* loadingScreen = engine::SceneObject::Create("LoadingScreen", managers)->AddComponent<LoadingScreen>();
    engine::SceneObject::Create("LocalizationManager", managers)->AddComponent<LocalizationManager>();
    auto* selector = engine::SceneObject::Create("LevelSelector", managers)->AddComponent<LevelSelector>();
    // The interface first: the flies' bounds are measured from its panels.
    RegisterUiTextFinder();
    HudScene hud = HudSceneBuilder::Build();
    MenuScene menu = MenuSceneBuilder::Build();
    StuffScene stuffScene;
    StuffSceneBuilder::Build(stuffScene, menu.canvas.get());  // under the shopping cart, which opens over its list
    ArsenalScene arsenal = ArsenalSceneBuilder::Build(menu.canvas.get());
    StuffSceneBuilder::AddPurchaseButtons(stuffScene, arsenal);
    WorldTourScene tour = WorldTourSceneBuilder::Build(menu.canvas.get());
    WorldTourSceneBuilder::Wire(tour, *selector);
    selector->uiBtnCurrentWorldTour = menu.uiBtnCurrentWorldTour;
    selector->uiBtnEndStageSelectLevel = hud.uiBtnEndStageSelectLevel;
    // One star counter at a time: the tour's own, on its card, while the tour is open.
    if (engine::SceneObject* tourStars = tour.uiSelectLevelPanel->FindChild("uiWorldTourStars"))
        tourStars->AddComponent<StandIn>()->replaced = hud.uiNbTotalEtoilesPanel;
    if (auto* events = engine::Scene::Active().FindObjectOfType<engine::EventSystem>(true))
        if (!events->GetComponent<engine::StandaloneInputModule>())
            events->sceneObject()->AddComponent<engine::StandaloneInputModule>();

    FrogScene frogScene = FrogSceneBuilder::Build(camera);  // the frog on its cloud, the camera shake
    StuffSceneBuilder::DressFrog(stuffScene, frogScene);

    auto* factory = engine::SceneObject::Create("SpriteFactory", managers)->AddComponent<SpriteFactory>();
    FlyEffectsBuilder::Build(*factory, nullptr, nullptr, nullptr);  // the panels are found by name
    LevelSceneBuilder::Build(managers, camera);

    engine::SceneObject* loadingPanel = LoadingPanelBuilder::Build(loadingScreen);  // over everything while loading

    auto* flow = engine::SceneObject::Create("Deroulement", managers)->AddComponent<Deroulement>();
    auto* ui = engine::SceneObject::Create("UIManager", managers)->AddComponent<UIManager>();
    auto* bubbles = engine::SceneObject::Create("BulleBDManager", managers)->AddComponent<BulleBDManager>();
    auto* saved = engine::SceneObject::Create("SavedGameManager", managers)->AddComponent<SavedGameManager>();
    RobotFrog* frog = frogScene.frog;
    SceneWiring::Wire(menu, hud, *flow, *ui, *bubbles, *frog, *saved);
    GuideSceneBuilder::Build(hud, managers);  // the rules, the goal, the boss bar, the hints, the tutorial
    NoticeScene notice = NoticeSceneBuilder::Build();
    saved->uiSaveProblemPanel = notice.uiSaveProblemPanel;
    saved->uiTxtSaveProblem = notice.uiTxtSaveProblem;
    saved->uiBtnCloseSaveProblemPanel = notice.uiBtnCloseSaveProblemPanel;
    ui->uiLinkProblemPanel = notice.uiLinkProblemPanel;
    ui->uiTxtLinkProblem = notice.uiTxtLinkProblem;
    ui->uiBtnCloseLinkProblemPanel = notice.uiBtnCloseLinkProblemPanel;
    auto* stars = engine::SceneObject::Create("StarsManager", managers)->AddComponent<StarsManager>();
    ArsenalSceneBuilder::Wire(arsenal, menu, hud, *stars, *flow, *ui);
    // After the game flow: the flow leaves the back press to these screens while they are open.
    auto* stuff = engine::SceneObject::Create("StuffManager", managers)->AddComponent<StuffManager>();
    StuffSceneBuilder::Wire(stuffScene, menu, arsenal, *stuff, *ui, *flow);
    flow->uiKorvaneLoadingPanel = loadingPanel;
    flow->uiSelectLevelPanel = tour.uiSelectLevelPanel;
    ui->uiSelectLevelPanel = tour.uiSelectLevelPanel;
    if (engine::SceneObject* message = hud.uiMessagePanel.get())
        ScoreSceneBuilder::Wire(ScoreSceneBuilder::Build(message), *flow, *ui);
    WeaponsSceneBuilder::Build(*frog, hud);  // the shots, the flame, the bombs and the weapons bar's manager
    FrogSceneBuilder::AddBonuses(*frog, *flow);
    if (engine::SceneObject* bomb = hud.bombe.get()) bomb->AddComponent<Bombe>();
    flow->detecteur = frog->detecteurBombe.get();
    if (DetecteurBombe* detector = frog->detecteurBombe.get()) detector->warningDeBombe = hud.warningDeBombe;
    frog->uiBtnBarreFureur = hud.uiBtnBarreFureur;
    frog->menuSpot = menu.uiMenuFrogSpot;
    engine::SceneObject* cloud = engine::Scene::Active().Find("nuageGlidyFrog", true);
    ui->nuageGlidyFrog = cloud;
    bubbles->nuageGlidy = cloud;

    // The remapping screen, over the menu and its panels (it opens from the options), in the safe area.
    if (engine::SceneObject* canvas = menu.canvas.get()) {
        engine::RectTransform* area = SceneStyle::Fill("uiControlMapperArea", canvas);
        area->sceneObject()->AddComponent<SafeArea>()->Apply();
        // It stays usable while the menu around it is frozen.
        area->sceneObject()->AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
        auto* mapperObject = engine::SceneObject::Create("controlMapper", area->sceneObject());
        auto* mapper = mapperObject->AddComponent<engine::ControlMapper>();
        flow->controlmapper = mapper;
        ControlsPanelBuilder::WirePrompts(menu, arsenal, tour, stuffScene, mapper);  // every panel's button pictures
        if (auto* texts = LocalizationManager::Instance()) texts->controlMapper = mapper;
        // The options' and the training controls panel's remap buttons open it.
        for (const engine::Ref<engine::Button>& button :
             {menu.uiBtnKeymapRemapper, hud.uiBtnKeymapRemapperFromTraining})
            Ui::OnClick(button, mapper, [](engine::ControlMapper& opened) { opened.Open(); });
        // The menu takes no press while the remapping screen is open.
        auto* freeze = engine::SceneObject::Create("CanvasInteractableManager", managers)
                           ->AddComponent<CanvasInteractableManager>();
        freeze->canvasMenu = menu.canvasMenu;
        freeze->controlMapper = mapper;
    }
    // The info text's links light up and open.
    if (engine::Text* info = menu.uiTxtInfo.get()) {
        auto* links = info->sceneObject()->AddComponent<OpenHyperlinks>();
        links->uiInfoPanel = menu.uiInfoPanel;
    }
    WiringCheck::Run();
    return true;
}

}  // namespace Korvane::Tessalon
