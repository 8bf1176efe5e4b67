/*
 * Builds the scene the flow tests share and gives them a way to step it frame by frame. Setup goes
 * from the global state to the camera, the managers, the templates and the frog, and wires the
 * flow last, because the single frame it then runs starts the flow against everything placed
 * before. Tests afterwards set fields or call operations directly, or script a press that the flow
 * reads during the next frame. The scripted input is shared by the test and the flow, and teardown
 * resets the scene, the managers and the global clock and frame settings.
 */
#pragma once
// A level scene for the game flow: a 1280 x 720 screen and camera, a sprite factory with plain templates, a level
// builder, the frog with its bomb detector, the panels the cancel chains walk, and scripted input. The managers'
// own start-ups stay off: the flow is driven by its operations, its frame handler and its timeline.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/base/EnumNames.h"
#include "game/core/flow/BulleBDManager.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/LevelSelector.h"
#include "game/economy/StarsManager.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/Bombe.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"
#include "tests/support/HeadlessScene.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon::flowtest {

// Input the test presses: each press lasts one frame handler call.
struct ScriptedInput : Deroulement::InputSource {
    bool escape = false;
    // An action in the first set counts as pressed in this frame, one in the second as kept down.
    // The two are independent: putting a name in one does not put it in the other.
    std::set<std::string> down, held;
    bool EscapeDown() override { return escape; }
    bool ActionDown(const std::string& a) override { return down.count(a) > 0; }
    bool Action(const std::string& a) override { return held.count(a) > 0; }
    // The mouse and the pad's motor always read as idle, so nothing but scripted actions reaches
    // the flow.
    bool LeftMouseDown() override { return false; }
    bool LeftMouse() override { return false; }
    float FirstMotorLevel() override { return 0; }
    // Releases the presses but leaves the held actions, which a test has to remove itself.
    void Clear() {
        escape = false;
        down.clear();
    }
};

class FlowTest : public ::testing::Test {
protected:
    // The order matters: global state and managers are reset before objects are created, and the
    // flow's references are filled before the frame at the end. A derived fixture must call this
    // first, since it builds on the frog, the flow and the managers made here.
    void SetUp() override {
        engine::Log::quiet = true;
        testsupport::StartHeadlessScene();
        engine::Screen::SetSize(1280, 720);
        engine::Screen::safeInsets = {};
        engine::Application::targetFrameRate = -1;
        testsupport::ResetManagers();
        // A static container, emptied so that one test's entries do not carry over into the next.
        Mouche::rndMvt.clear();

        engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        // Half the view's height: the camera sees 20 units, so 720 / 20 = 36 pixels per unit, and
        // the frog at y = -8 stands near the bottom of the view.
        camera->orthographicSize = 10;
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

        // Managers placed but not started.
        for (engine::Component* c : std::initializer_list<engine::Component*>{
                 engine::SceneObject::Create("AssetsLoadingHelper")->AddComponent<AssetsLoadingHelper>(),
                 engine::SceneObject::Create("LocalizationManager")->AddComponent<LocalizationManager>(),
                 engine::SceneObject::Create("LoadingScreen")->AddComponent<LoadingScreen>(),
                 engine::SceneObject::Create("BulleBDManager")->AddComponent<BulleBDManager>(),
                 engine::SceneObject::Create("LevelSelector")->AddComponent<LevelSelector>(),
                 engine::SceneObject::Create("StarsManager")->AddComponent<StarsManager>(),
                 engine::SceneObject::Create("SavedGameManager")->AddComponent<SavedGameManager>(),
                 engine::SceneObject::Create("MunitionsManager")->AddComponent<MunitionsManager>()})
            c->SetEnabled(false);
        ui = engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
        ui->SetEnabled(false);

        factory = engine::SceneObject::Create("SpriteFactory")->AddComponent<SpriteFactory>();
        factory->SetEnabled(false);
        auto texture = engine::Texture::Create(32, 32, "blank");
        // Every kind of fly gets a template made from the same blank texture, so a level can ask
        // for any of them without loading assets. Bonuses and loads are filled in the same way.
        for (MouchesEnum kind : EnumValues<MouchesEnum>())
            factory->dicoSpritesObjects[kind] = factory->GenerateSprite(kind, texture, false);
        for (BonusEnum kind : EnumValues<BonusEnum>())
            factory->dicoBonusObjects[kind] = factory->GenerateBonus(kind, texture, false);
        // The first weapon is left without a load template, so a test must not ask the factory for
        // one.
        for (ArmeEnum kind : EnumValues<ArmeEnum>())
            if (kind != ArmeEnum::Arme_001)
                factory->dicoLoadsObjects[kind] = factory->GenerateLoad(kind, texture, false);
        // Set by hand because the factory's own start-up, being disabled, will not do it.
        factory->isInitialized = true;
        builder = engine::SceneObject::Create("SceneManager")->AddComponent<SceneManager>();
        builder->SetEnabled(false);
        builder->camera = camera;
        // Called directly for the same reason: the builder is disabled too, and its paths must
        // exist before a level is built.
        builder->BuildFileIndiennePaths();

        engine::SceneObject* frogObject = engine::SceneObject::Create("RobotFrog");
        frogObject->transform().SetPosition({0, -8, 0});
        frog = frogObject->AddComponent<RobotFrog>();
        detector = frogObject->AddComponent<DetecteurBombe>();
        detector->SetEnabled(false);

        engine::SceneObject* flowObject = engine::SceneObject::Create("Deroulement");
        flow = flowObject->AddComponent<Deroulement>();
        input = std::make_shared<ScriptedInput>();
        // The test keeps its own pointer to this object, so what it scripts there is what the flow
        // reads.
        flow->input = input;
        flow->detecteur = detector;
        flow->dringaudioSource = flowObject->AddComponent<engine::AudioSource>();
        flow->dringaudioSource->playOnAwake = false;
        // Panels start hidden, so a test shows just the ones it is about and the cancel chains
        // find no others open.
        auto panel = [](const char* name) {
            engine::SceneObject* p = engine::SceneObject::Create(name);
            p->SetActive(false);
            return engine::Ref<engine::SceneObject>(p);
        };
        auto button = [](const char* name) {
            return engine::Ref<engine::Button>(engine::SceneObject::Create(name)->AddComponent<engine::Button>());
        };
        // The flow and the UI manager must point to the same panel object. With two objects,
        // opening the menu through one would not be seen by the other. The message panel and the
        // two end-of-level buttons below are shared for the same reason.
        flow->uiMenuPanel = ui->uiMenuPanel = panel("uiMenuPanel");
        flow->uiInfoPanel = panel("uiInfoPanel");
        flow->uiGameModesPanel = panel("uiGameModesPanel");
        flow->uiTutorialSelectionPanel = panel("uiTutorialSelectionPanel");
        flow->uiOptionsPanel = panel("uiOptionsPanel");
        flow->uiArsenalPanel = panel("uiArsenalPanel");
        flow->uiShoppingCartPanel = panel("uiShoppingCartPanel");
        flow->uiStuffListPanel = panel("uiStuffListPanel");
        flow->uiSelectLevelPanel = panel("uiSelectLevelPanel");
        flow->uiWipeDataPanel = panel("uiWipeDataPanel");
        flow->uiConfirmWipeDataPanel = panel("uiConfirmWipeDataPanel");
        flow->uiMessagePanel = ui->uiMessagePanel = panel("uiMessagePanel");
        flow->uiGamePadPanel = panel("uiGamePadPanel");
        flow->uiEndLevelButtons = panel("uiEndLevelButtons");
        flow->warningDeBombe = panel("warningDeBombe");
        flow->bossStarsX3 = panel("bossStarsX3");
        flow->uiBtnInfo = button("uiBtnInfo");
        flow->uiBtnOptions = button("uiBtnOptions");
        flow->uiBtnArsenalPanel = button("uiBtnArsenalPanel");
        flow->uiBtnEndLevelArsenalPanel = button("uiBtnEndLevelArsenalPanel");
        flow->uiBtnReprendre = button("uiBtnReprendre");
        flow->uiBtnNextOrReload = ui->uiBtnNextOrReload = button("uiBtnNextOrReload");
        flow->uiBtnEndStageSelectLevel = ui->uiBtnEndStageSelectLevel = button("uiBtnEndStageSelectLevel");
        ui->uiTxtMessage = engine::SceneObject::Create("uiTxtMessage")->AddComponent<engine::Text>();
        flow->uiTextNiveau = engine::SceneObject::Create("uiTextNiveau")->AddComponent<engine::Text>();
        ui->uiProgressionSlider = engine::SceneObject::Create("uiProgressionSlider")->AddComponent<engine::Slider>();
        // The saved game counts as loaded although its start-up never ran, and it shares the two
        // wipe panels with the flow.
        SavedGameManager::Instance()->isInitialized = true;
        SavedGameManager::Instance()->uiWipeDataPanel = flow->uiWipeDataPanel;
        SavedGameManager::Instance()->uiConfirmWipeDataPanel = flow->uiConfirmWipeDataPanel;

        // A bomb template that falls by itself (no body, no renderer).
        engine::SceneObject* bomb = engine::SceneObject::Create("bombe");
        bomb->AddComponent<Bombe>();
        // The template stays inactive, so it does not act as a bomb in the scene itself.
        bomb->SetActive(false);
        flow->bombe = bomb;

        Frames(1);  // the flow's Start: its start-up is not what these tests are about
        // Start has launched this routine during the frame above, so it can be stopped only now.
        // What it would have done for the tests is replaced by the two settings below.
        flow->StopRoutine("StartUp");
        engine::Application::uncapped = false;
        flow->isInitialized = true;
    }
    // Objects go first, then the managers' static state. The clock and the frame settings are
    // global and would otherwise leak into the next test, for example a scale of 0 left by a
    // paused game.
    void TearDown() override {
        engine::Scene::Reset();
        testsupport::ResetManagers();
        engine::Time::simulatedDelta = 0;
        engine::Time::timeScale = 1;
        engine::Frame::render = true;
        engine::Application::targetFrameRate = -1;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Frame::Run();
    }
    // One frame with the given presses, released after it.
    void Press(std::initializer_list<std::string> actions, bool escape = false) {
        // The presses are set before the frame and cleared right after it, so a later frame does
        // not see the same press again. Several actions given together arrive in the same frame.
        input->down.insert(actions.begin(), actions.end());
        input->escape = escape;
        Frames(1);
        input->Clear();
    }
    void Escape() { Press({}, true); }
    // Runs frames until the condition holds; false when it did not within the limit.
    template <class Pred>
    bool RunUntil(Pred pred, int maxFrames) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // last frame is followed by one more test, so a condition met just at the limit still
        // counts.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // A reference that is empty, or whose object is gone, counts as not shown.
    static bool Shown(const engine::Ref<engine::SceneObject>& p) { return p && p->activeSelf(); }

    engine::Camera* camera = nullptr;
    UIManager* ui = nullptr;
    SpriteFactory* factory = nullptr;
    SceneManager* builder = nullptr;
    RobotFrog* frog = nullptr;
    DetecteurBombe* detector = nullptr;
    Deroulement* flow = nullptr;
    std::shared_ptr<ScriptedInput> input;
};

}  // namespace Korvane::Tessalon::flowtest
