// The controls diagram on virtual pads: which pad element each action is bound to, the labels (and a remap made
// on the remapping screen), the lights and the sticks, the two warnings; and the remapping screen's action names.
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/platform/Application.h"
#include "engine/remap/ControlMapper.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/ControllerMapperFaceManager.h"
#include "game/controllers/ControlsLanguageData.h"
#include "game/controllers/ControlsTemplateUI.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"
#include "game/scene/ControlsPanelBuilder.h"
#include "game/scene/HudSceneBuilder.h"
#include "tests/engine/input/InputFixture.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon {
namespace {

using engine::AxisRange;
using engine::SceneObject;
using E = ControllerMapperJoystickElementsIdentifiersEnum;
using M = ControllerMapperKeyboardOrMouseElementsIdentifiersEnum;
using Kind = ControllerMapperTypesAndJoysticksEnum;

// The controls panel as the game builds it, without the bundles: labels read the actions' own names.
struct ControlsDiagramTest : InputFixture {
    HudScene hud;
    ControlsTemplateUI* screen = nullptr;
    ControllerMapperFaceManager* faces = nullptr;
    SceneObject* canvas = nullptr;

    void SetUp() override {
        InputFixture::SetUp();
        testsupport::ResetManagers();
        engine::Application::SetDataPath("/nonexistent-tessalon-data");
        LoadingProgress::sink = [](int) {};
        LoadingProgress::screenInitialized = [] { return true; };
        ASSERT_TRUE(engine::Renderer::Get().InitHeadless(1280, 720));
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        ControlsPanelBuilder::Build(hud, canvas);
        screen = engine::Scene::Active().FindObjectOfType<ControlsTemplateUI>();
        faces = ControllerMapperFaceManager::Instance();
        ASSERT_NE(screen, nullptr);
        Step();
    }
    void TearDown() override {
        engine::Scene::Reset();
        testsupport::ResetManagers();
        engine::Renderer::Get().Shutdown();
        engine::Application::SetDataPath("");
        InputFixture::TearDown();
    }
    std::string Label(const engine::Ref<engine::TemplateElementWidget>& w, AxisRange r = AxisRange::Full) {
        return w ? w->label(r) : "(no widget)";
    }
    bool Shown(const engine::Ref<SceneObject>& o) { return o && o->activeSelf(); }
};

TEST_F(ControlsDiagramTest, EachActionIsFoundOnThePadKeyboardAndMouseElementsOfTheShippedMaps) {
    EXPECT_EQ(screen->GetGamepadButtonCustomIdentifierForAction("Fire"), E::none) << "no pad yet";
    im.AttachVirtualPad("xbox360");
    Step();
    const struct {
        const char* action;
        bool ui;
        E element;
    } pad[] = {{"Aim", false, E::left_trigger},
               {"Fire", false, E::right_trigger},
               {"Dodge", false, E::action_bottom_row_2},
               {"Next Weapon", false, E::right_shoulder},
               {"Previous Weapon", false, E::left_shoulder},
               {"Move Horizontal", false, E::left_stick_x},
               {"Aim Vertical", false, E::right_stick_y},
               {"Bonus3", false, E::dpad_down},
               {"Pause", false, E::center2},
               {"Weapon1", false, E::none},
               {"UISubmit", false, E::none},  // a menu action is not in the gameplay map
               {"UISubmit", true, E::action_bottom_row_1},
               {"UICancel", true, E::action_bottom_row_2},
               {"UIPreviousCategory", true, E::left_shoulder},
               {"UINextCategory", true, E::right_shoulder},
               {"No such action", true, E::none}};
    for (const auto& c : pad)
        EXPECT_EQ(c.ui ? screen->GetGamepadButtonCustomIdentifierForUIAction(c.action)
                       : screen->GetGamepadButtonCustomIdentifierForAction(c.action),
                  c.element)
            << c.action;

    const std::pair<const char*, M> keys[] = {
        {"Fire", M::SPACE}, {"Aim", M::MAJ}, {"Jump", M::KEY_E}, {"Weapon1", M::KEY_1}, {"UISubmit", M::NONE}};
    for (const auto& [action, key] : keys) EXPECT_EQ(screen->GetKeyboardButtonCustomIdentifierForAction(action), key) << action;
    const std::pair<const char*, M> mouse[] = {
        {"Fire", M::MOUSE_LEFT_BUTTON}, {"Next Weapon", M::MOUSE_WHEEL}, {"Dodge", M::NONE}};
    for (const auto& [action, element] : mouse)
        EXPECT_EQ(screen->GetMouseButtonCustomIdentifierForAction(action), element) << action;
}

TEST_F(ControlsDiagramTest, EveryBoundElementCarriesItsActionAndARemapMovesTheLabelAtOnce) {
    EXPECT_EQ(Label(screen->rightTrigger), "") << "no pad, no labels";
    engine::Controller* pad = im.AttachVirtualPad("ps4");
    Step();
    EXPECT_EQ(Label(screen->rightTrigger), "Fire");
    EXPECT_EQ(Label(screen->leftTrigger), "Aim");
    EXPECT_EQ(Label(screen->leftStickX), "Move Horizontal");
    EXPECT_EQ(Label(screen->rightStickY), "Aim Vertical");
    EXPECT_EQ(Label(screen->dPadLeft), "Bonus4");
    EXPECT_EQ(Label(screen->actionBottomRow1), "Jump") << "the menus' map is not drawn";
    EXPECT_EQ(Label(screen->center1), "");
    EXPECT_FALSE(screen->center1->labelHolders[0]->activeSelf()) << "an empty label hides its callout";
    EXPECT_TRUE(screen->rightTrigger->labelHolders[0]->activeSelf());

    // The remapping screen binds the left half of the stick to Select.
    SceneObject* events = SceneObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    auto* mapper = SceneObject::Create("controlMapper", canvas)->AddComponent<engine::ControlMapper>();
    Step();
    mapper->Open();
    Step();
    engine::Scene::Active().Find("controlMapperCell_Move Horizontal_-_joystick")->GetComponent<engine::Button>()->Press();
    Step();
    Pad(pad, 14, 1);
    Pad(pad, 14, 0);
    EXPECT_EQ(Label(screen->center1), "Move Horizontal");
    EXPECT_EQ(Label(screen->leftStickX), "") << "the stick keeps one half only";
    EXPECT_EQ(Label(screen->leftStickX, AxisRange::Positive), "Move Horizontal");
    EXPECT_EQ(Label(screen->leftStickX, AxisRange::Negative), "");

    // Two actions on one element share its label.
    engine::ControllerMap* map = player->GetMap(engine::ControllerType::Joystick, "Default");
    engine::ActionElementMap pause = *map->GetFirstButtonMapWithAction(im.GetAction("Pause")->id);
    pause.id = 0;
    pause.elementIdentifierId = 4;
    map->ReplaceOrCreateElementMap(pause);
    Step();
    EXPECT_EQ(Label(screen->actionBottomRow1), "Jump / Pause");
}

TEST_F(ControlsDiagramTest, APressedElementLightsUpAndAStickMovesItsPictureThenBothRest) {
    engine::Controller* pad = im.AttachVirtualPad("xbox360");
    Step();
    ASSERT_TRUE(screen->leftStick);
    const engine::Vector2 rest = screen->leftStick->anchoredPosition();
    im.SetVirtualPadElement(pad, 4, 1);    // A: Jump
    im.SetVirtualPadElement(pad, 8, 1);    // Y: Fury
    im.SetVirtualPadElement(pad, 12, 1);   // RB: Next Weapon
    im.SetVirtualPadElement(pad, 13, 1);   // RT: Fire
    im.SetVirtualPadElement(pad, 0, 1);    // left stick right
    im.SetVirtualPadElement(pad, 1, -1);   // and down
    Step();
    EXPECT_TRUE(screen->actionBottomRow1->isLit());
    EXPECT_TRUE(screen->actionTopRow2->isLit());
    EXPECT_FALSE(screen->actionTopRow1->isLit());
    EXPECT_NEAR(screen->rightTrigger->litAmount(), 1, 0.01f);
    EXPECT_TRUE(screen->leftStickX->isLit());
    EXPECT_TRUE(screen->leftStickX->highlights.front()->sceneObject()->activeSelf()) << "its glow shows";
    EXPECT_NEAR(screen->leftStick->anchoredPosition().x - rest.x, ControlsTemplateUI::stickRadius, 0.5f);
    EXPECT_NEAR(screen->leftStick->anchoredPosition().y - rest.y, -ControlsTemplateUI::stickRadius, 0.5f);
    EXPECT_EQ(faces->rightShoulderFront->color, engine::TemplateElementWidget::kLitColor) << "RB lights its housing";
    EXPECT_FALSE(screen->rightStickX->isLit());

    // A light push past the dead zone lights and moves less.
    for (int element : {4, 8, 12, 13, 1}) im.SetVirtualPadElement(pad, element, 0);
    im.SetVirtualPadElement(pad, 0, 0.5f);
    Step();
    EXPECT_GT(screen->leftStickX->litAmount(), 0.2f);
    EXPECT_LT(screen->leftStickX->litAmount(), 0.5f);
    EXPECT_LT(screen->leftStick->anchoredPosition().x - rest.x, ControlsTemplateUI::stickRadius / 2);
    im.SetVirtualPadElement(pad, 0, 0);
    Step();
    EXPECT_FALSE(screen->actionBottomRow1->isLit());
    EXPECT_FALSE(screen->leftStickX->highlights.front()->sceneObject()->activeSelf());
    EXPECT_EQ(screen->leftStick->anchoredPosition(), rest);
    EXPECT_EQ(faces->rightShoulderFront->color, engine::Color::white()) << "the housing gets its colour back";
}

TEST_F(ControlsDiagramTest, TheWarningsSayWhetherAPadIsPluggedInAndWhetherItIsKnown) {
    EXPECT_TRUE(Shown(screen->uiControllerDisconnectedPanel));
    EXPECT_FALSE(Shown(screen->uiUnknownControllerPanel));

    engine::Controller* unknown = im.AttachVirtualPad("unknown");
    Step();
    EXPECT_FALSE(Shown(screen->uiControllerDisconnectedPanel));
    EXPECT_TRUE(Shown(screen->uiUnknownControllerPanel));
    EXPECT_EQ(faces->currentController, unknown);
    EXPECT_EQ(faces->currentKind, Kind::Unknown_Controller);

    engine::Controller* xbox = im.AttachVirtualPad("xbox360");
    Step();
    EXPECT_FALSE(Shown(screen->uiUnknownControllerPanel));
    EXPECT_EQ(faces->currentKind, Kind::Xbox_360_Controller);

    // Unplugging the second shows the first again; unplugging the last, the keyboard and mouse.
    im.DetachVirtualPad(xbox);
    Step();
    EXPECT_EQ(faces->currentController, unknown);
    EXPECT_TRUE(Shown(screen->uiUnknownControllerPanel));
    im.DetachVirtualPad(unknown);
    Step();
    EXPECT_TRUE(Shown(screen->uiControllerDisconnectedPanel));
    EXPECT_FALSE(Shown(screen->uiUnknownControllerPanel));
    EXPECT_NE(faces->currentController, unknown) << "never a pad that is gone";
}

TEST_F(ControlsDiagramTest, TheRemappingScreenNamesTheActionsInThePlayersLanguage) {
    LocalizationManager* texts = LocalizationManager::Instance();
    ASSERT_NE(texts, nullptr);
    texts->localizedText = std::map<std::string, std::string>{{"Fire", "Tirer"}, {"Move Horizontal", "Déplacement"}};
    texts->isReady = true;
    auto labels = std::make_shared<engine::LabelSet>();
    labels->labels["action.Jump"] = "Sauter (écran)";
    const ControlsLanguageData language(labels);
    const int fire = im.GetAction("Fire")->id, move = im.GetAction("Move Horizontal")->id;
    EXPECT_EQ(language.GetActionName(fire), "Tirer");
    EXPECT_EQ(language.GetActionName(im.GetAction("Jump")->id), "Sauter (écran)") << "the label set when the tables lack it";
    EXPECT_EQ(language.GetActionName(move, AxisRange::Full), "Déplacement");
    EXPECT_EQ(language.GetActionName(move, AxisRange::Positive), "Déplacement +");
    EXPECT_EQ(language.GetActionName(move, AxisRange::Negative), "Déplacement -");
    try {
        language.GetActionName(9999);
        ADD_FAILURE() << "an unknown action id must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid action id: 9999");
    }
    EXPECT_THROW(language.GetActionName(-1, AxisRange::Positive), std::invalid_argument);
    EXPECT_THROW(language.GetPlayerName(7), std::invalid_argument);
}

}  // namespace
}  // namespace Korvane::Tessalon
