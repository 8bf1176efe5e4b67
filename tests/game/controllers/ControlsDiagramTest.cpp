// The controls diagram on virtual pads: which pad element each action is bound to, the labels (and a remap made
// on the remapping screen), the lights and the sticks, the two warnings; and the remapping screen's action names.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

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
    // A member rather than a constant, so that a derived fixture can point it at real bundles
    // before it calls this SetUp.
    std::string dataPath = "/nonexistent-tessalon-data";
    int reports = 0;  // loading events
    HudScene hud;
    ControlsTemplateUI* screen = nullptr;
    ControllerMapperFaceManager* faces = nullptr;
    SceneObject* canvas = nullptr;

    // The order matters: the managers are reset and the data path, the loading hooks and the
    // renderer are in place before the panel is built, so whatever it loads or reports from then
    // on uses them. The final Step gives the new components their first frame.
    void SetUp() override {
        InputFixture::SetUp();
        testsupport::ResetManagers();
        engine::Application::SetDataPath(dataPath);
        LoadingProgress::sink = [this](int units) { reports += units; };
        // There is no loading screen in these tests, so the question whether it is ready is
        // answered with yes at once.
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
    // The scene goes first, while the managers and the renderer that its components may use are
    // still there. The data path is emptied so that the next test does not inherit this one's
    // bundles.
    void TearDown() override {
        engine::Scene::Reset();
        testsupport::ResetManagers();
        engine::Renderer::Get().Shutdown();
        engine::Application::SetDataPath("");
        InputFixture::TearDown();
    }
    // A missing widget gives a text of its own, not an empty one, so a test that expects an empty
    // label fails when the widget is absent.
    std::string Label(const engine::Ref<engine::TemplateElementWidget>& w, AxisRange r = AxisRange::Full) {
        return w ? w->label(r) : "(no widget)";
    }
    // A missing object counts as hidden, so only the checks that expect a panel to be shown prove
    // that it exists.
    bool Shown(const engine::Ref<SceneObject>& o) { return o && o->activeSelf(); }
};

TEST_F(ControlsDiagramTest, EachActionIsFoundOnThePadKeyboardAndMouseElementsOfTheShippedMaps) {
    EXPECT_EQ(screen->GetGamepadButtonCustomIdentifierForAction("Fire"), E::none) << "no pad yet";
    im.AttachVirtualPad("xbox360");
    Step();
    // The ui flag chooses the lookup: false asks the gameplay map and true the menus' map.
    // UISubmit appears under both to show that they are kept apart, and an action without a
    // binding, or one that does not exist, gives none instead of failing.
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

    // Each lookup answers for its own device only. Fire is the right trigger on the pad, SPACE
    // here and the left button on the mouse, while Weapon1, which has no pad element, has KEY_1.
    const std::pair<const char*, M> keys[] = {
        {"Fire", M::SPACE}, {"Aim", M::MAJ}, {"Jump", M::KEY_E}, {"Weapon1", M::KEY_1}, {"UISubmit", M::NONE}};
    for (const auto& [action, key] : keys)
        EXPECT_EQ(screen->GetKeyboardButtonCustomIdentifierForAction(action), key) << action;
    // The wheel counts as one element here: Next Weapon is bound to MOUSE_WHEEL, not to one of its
    // directions.
    const std::pair<const char*, M> mouse[] = {
        {"Fire", M::MOUSE_LEFT_BUTTON}, {"Next Weapon", M::MOUSE_WHEEL}, {"Dodge", M::NONE}};
    for (const auto& [action, element] : mouse)
        EXPECT_EQ(screen->GetMouseButtonCustomIdentifierForAction(action), element) << action;
}

TEST_F(ControlsDiagramTest, EveryBoundElementCarriesItsActionAndARemapMovesTheLabelAtOnce) {
    EXPECT_EQ(Label(screen->rightTrigger), "") << "no pad, no labels";
    engine::Controller* pad = im.AttachVirtualPad("ps4");
    // The screen takes up a new pad during a frame, so the labels can be read only after this
    // Step.
    Step();
    EXPECT_EQ(Label(screen->rightTrigger), "Fire");
    EXPECT_EQ(Label(screen->leftTrigger), "Aim");
    EXPECT_EQ(Label(screen->leftStickX), "Move Horizontal");
    EXPECT_EQ(Label(screen->rightStickY), "Aim Vertical");
    EXPECT_EQ(Label(screen->dPadLeft), "Bonus4");
    // UISubmit sits on this same button in the menus' map, so the label would name two actions if
    // that map were drawn too.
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
    // The cell is found by its object name, which is made of the action, a dash for the range and
    // the device. Pressing it makes the mapper wait for a pad element, and the push and release of
    // element 14 supply one.
    engine::Scene::Active()
        .Find("controlMapperCell_Move Horizontal_-_joystick")
        ->GetComponent<engine::Button>()
        ->Press();
    Step();
    Pad(pad, 14, 1);
    Pad(pad, 14, 0);
    EXPECT_EQ(Label(screen->center1), "Move Horizontal");
    // The full-range label empties because the stick no longer carries the action over its whole
    // range. What remains is the positive half, read with its own range, while the negative half
    // now belongs to Select.
    EXPECT_EQ(Label(screen->leftStickX), "") << "the stick keeps one half only";
    EXPECT_EQ(Label(screen->leftStickX, AxisRange::Positive), "Move Horizontal");
    EXPECT_EQ(Label(screen->leftStickX, AxisRange::Negative), "");

    // Two actions on one element share its label.
    engine::ControllerMap* map = player->GetMap(engine::ControllerType::Joystick, "Default");
    // This is a copy, so editing it leaves the existing Pause binding alone. The dereference
    // relies on the shipped map having a button for Pause.
    engine::ActionElementMap pause = *map->GetFirstButtonMapWithAction(im.GetAction("Pause")->id);
    // With the id cleared, the call below adds a second binding for Pause instead of replacing the
    // first. Element 4 is the bottom face button, which already holds Jump, so both names appear
    // in its label.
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
    // Taken before any input, because the checks below measure how far the picture moved from here
    // and not where it stands.
    const engine::Vector2 rest = screen->leftStick->anchoredPosition();
    im.SetVirtualPadElement(pad, 4, 1);   // A: Jump
    im.SetVirtualPadElement(pad, 8, 1);   // Y: Fury
    im.SetVirtualPadElement(pad, 12, 1);  // RB: Next Weapon
    im.SetVirtualPadElement(pad, 13, 1);  // RT: Fire
    im.SetVirtualPadElement(pad, 0, 1);   // left stick right
    im.SetVirtualPadElement(pad, 1, -1);  // and down
    // All six elements were set beforehand, so this single frame must light them together; one
    // pressed element may not hide another.
    Step();
    EXPECT_TRUE(screen->actionBottomRow1->isLit());
    EXPECT_TRUE(screen->actionTopRow2->isLit());
    EXPECT_FALSE(screen->actionTopRow1->isLit());
    EXPECT_NEAR(screen->rightTrigger->litAmount(), 1, 0.01f);
    EXPECT_TRUE(screen->leftStickX->isLit());
    EXPECT_TRUE(screen->leftStickX->highlights.front()->sceneObject()->activeSelf()) << "its glow shows";
    // Each axis moves the picture by itself: with both at full deflection it shifts by the whole
    // stickRadius to the right and by as much downwards, with no shortening on the diagonal.
    EXPECT_NEAR(screen->leftStick->anchoredPosition().x - rest.x, ControlsTemplateUI::stickRadius, 0.5f);
    EXPECT_NEAR(screen->leftStick->anchoredPosition().y - rest.y, -ControlsTemplateUI::stickRadius, 0.5f);
    EXPECT_EQ(faces->rightShoulderFront->color, engine::TemplateElementWidget::kLitColor) << "RB lights its housing";
    EXPECT_FALSE(screen->rightStickX->isLit());

    // A light push past the dead zone lights and moves less.
    for (int element : {4, 8, 12, 13, 1}) im.SetVirtualPadElement(pad, element, 0);
    // Half a push must give less than half the light and half the travel, which shows that the
    // dead zone is taken off before the rest is scaled. The lower bound of 0.2 makes sure that the
    // push still registers.
    im.SetVirtualPadElement(pad, 0, 0.5f);
    Step();
    EXPECT_GT(screen->leftStickX->litAmount(), 0.2f);
    EXPECT_LT(screen->leftStickX->litAmount(), 0.5f);
    EXPECT_LT(screen->leftStick->anchoredPosition().x - rest.x, ControlsTemplateUI::stickRadius / 2);
    im.SetVirtualPadElement(pad, 0, 0);
    Step();
    EXPECT_FALSE(screen->actionBottomRow1->isLit());
    EXPECT_FALSE(screen->leftStickX->highlights.front()->sceneObject()->activeSelf());
    // The comparison is exact, so the picture must return to its starting point without any drift
    // left over from the moves.
    EXPECT_EQ(screen->leftStick->anchoredPosition(), rest);
    EXPECT_EQ(faces->rightShoulderFront->color, engine::Color::white()) << "the housing gets its colour back";
}

TEST_F(ControlsDiagramTest, TheWarningsSayWhetherAPadIsPluggedInAndWhetherItIsKnown) {
    EXPECT_TRUE(Shown(screen->uiControllerDisconnectedPanel));
    EXPECT_FALSE(Shown(screen->uiUnknownControllerPanel));

    // This pad stays attached while the next one is plugged in, which lets the test see both the
    // takeover by the newer pad and the return to the older one.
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
    // Only the pointer is compared. The controller may no longer exist after the detach, so it
    // must not be read through here.
    EXPECT_NE(faces->currentController, unknown) << "never a pad that is gone";
}

TEST_F(ControlsDiagramTest, TheRemappingScreenNamesTheActionsInThePlayersLanguage) {
    LocalizationManager* texts = LocalizationManager::Instance();
    ASSERT_NE(texts, nullptr);
    // The table is filled and marked ready by hand because these tests load no texts. Jump is left
    // out on purpose: its name has to come from the label set, under the key made of "action." and
    // the action's name.
    texts->localizedText = std::map<std::string, std::string>{{"Fire", "Tirer"}, {"Move Horizontal", "Déplacement"}};
    texts->isReady = true;
    auto labels = std::make_shared<engine::LabelSet>();
    labels->labels["action.Jump"] = "Sauter (écran)";
    const ControlsLanguageData language(labels);
    const int fire = im.GetAction("Fire")->id, move = im.GetAction("Move Horizontal")->id;
    EXPECT_EQ(language.GetActionName(fire), "Tirer");
    EXPECT_EQ(language.GetActionName(im.GetAction("Jump")->id), "Sauter (écran)")
        << "the label set when the tables lack it";
    EXPECT_EQ(language.GetActionName(move, AxisRange::Full), "Déplacement");
    // A half range adds its sign to the translated name, after a space; the full range returns the
    // name unchanged.
    EXPECT_EQ(language.GetActionName(move, AxisRange::Positive), "Déplacement +");
    EXPECT_EQ(language.GetActionName(move, AxisRange::Negative), "Déplacement -");
    // Written as a try block because the message is checked too: it must contain the refused id.
    // ADD_FAILURE reports the case where nothing is thrown.
    try {
        language.GetActionName(9999);
        ADD_FAILURE() << "an unknown action id must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid action id: 9999");
    }
    // The overload that takes a range must refuse an unknown id as well, before it adds any sign.
    EXPECT_THROW(language.GetActionName(-1, AxisRange::Positive), std::invalid_argument);
    EXPECT_THROW(language.GetPlayerName(7), std::invalid_argument);
}

}  // namespace
}  // namespace Korvane::Tessalon

namespace Korvane::Tessalon {
namespace {

// The same panel with the built bundles: the prompts' manager loads and shows the pictures.
struct ControllerPicturesTest : ControlsDiagramTest {
    void SetUp() override {
        // The skip comes before the base SetUp, so nothing is built without bundles. googletest
        // still calls TearDown after a skip, so the inherited one then runs with no panel or scene
        // made by this fixture.
        const char* data = std::getenv("TESSALON_DATA_DIR");
        if (!data || !std::filesystem::exists(std::filesystem::path(data) / "controller_prompts"))
            GTEST_SKIP() << "needs the built bundles (TESSALON_DATA_DIR)";
        // Must come before the base SetUp, which passes the path on and builds the panel that
        // starts loading from it.
        dataPath = data;
        ControlsDiagramTest::SetUp();
        // The first pictures arrive over several frames; the tests begin only when the manager is
        // initialised and no glyph update is under way.
        ASSERT_TRUE(Until([this] { return faces->isInitialized && !faces->isUpdatingGlyphs; }));
    }
    // Frames until the condition holds; the asset worker loads in real time.
    bool Until(const std::function<bool()>& condition) {
        // The limit is ten seconds of real time, not a number of frames, since the worker does not
        // follow the simulated clock. The condition is tested before each frame, so one that
        // already holds costs none, and the short sleep leaves the worker time to run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // An image that is missing or has no sprite gives an empty name, so a comparison fails with a
    // readable message instead of a crash.
    static std::string Name(const engine::Image* image) {
        return image && image->sprite ? image->sprite->name : std::string();
    }
    std::string Prompt(ControllerMapperFaceManager::PromptRole role) {
        const auto& p = faces->PromptPicture(role);
        return p ? p->name : std::string();
    }
    // Waits for the pictures of a controller to be up.
    bool Showing(const std::string& submit) {
        return Until([&] { return !faces->isUpdatingGlyphs && Prompt(Role::Submit) == submit; });
    }
    using Role = ControllerMapperFaceManager::PromptRole;
};

TEST_F(ControllerPicturesTest, EachPadFamilyShowsItsOwnPicturesOnThePromptsAndTheDiagram) {
    // No pad at start: the keys.
    EXPECT_EQ(faces->currentKind, Kind::Keyboard);
    EXPECT_EQ(Name(hud.uiBtnOpenCloseControllerMapImg1.get()), "Keyboard_White_Enter_Alt");
    EXPECT_EQ(Name(hud.uiBtnOpenCloseControllerMapImg2.get()), "Keyboard_White_Backspace_Alt");
    EXPECT_EQ(Prompt(Role::PreviousCategory), "Keyboard_White_G");
    EXPECT_EQ(Prompt(Role::NextCategory), "Keyboard_White_R");
    // The bundles' 15 units and the texts' 3, then the prompts' own 6: the player, the bundle and the diagram's
    // four pictures of its own.
    EXPECT_EQ(reports, 15 + 3 + 6);
    EXPECT_EQ(Name(faces->bodyTop.get()), "controller-body-top");

    // The tints are read from the manager, so a change of shade there needs no change here; what
    // is checked is which tint each family gets.
    const engine::Color white = engine::Color::white(), black = faces->sn30black, grey = faces->switchProGrey;
    // These are the two places on the left of the pad that the d-pad and the left stick share;
    // where one of them sits, the other does not.
    const engine::Vector2 lower{-80, 0}, upper{-175, 70};
    const struct {
        const char* model;
        const char *submit, *cancel, *previous, *next, *aim, *body;
        engine::Color colour;
        engine::Vector2 dpad;
    } families[] = {
        {"xbox360", "360_A", "360_B", "360_LB", "360_RB", "360_LT", "controller-body-front", white, lower},
        {"xboxone", "XboxOne_A", "XboxOne_B", "XboxOne_LB", "XboxOne_RB", "XboxOne_LT", "controller-body-front", black,
         lower},
        {"ps3", "PS3_Cross", "PS3_Circle", "PS3_L1", "PS3_R1", "PS3_L2", "controller-body-front", black, upper},
        {"ps3compatible", "PS3_Cross", "PS3_Circle", "PS3_L1", "PS3_R1", "PS3_L2", "controller-body-front", black,
         upper},
        {"ps4", "PS4_Cross", "PS4_Circle", "PS4_L1", "PS4_R1", "PS4_L2", "controller-body-front", black, upper},
        {"sf30pro", "SF30Pro_B", "SF30Pro_A", "SF30Pro_L", "SF30Pro_R", "SF30Pro_L2", "controller-body-front-sn30",
         white, upper},
        {"switch", "Switch_B", "Switch_A", "Switch_LB", "Switch_RB", "Switch_LT", "controller-body-front", grey, lower},
        // Generic face pictures; its trigger has none, so the last pad's stays.
        {"unknown", "circle-check", "circle-x", "SF30Pro_L", "SF30Pro_R", "Switch_LT", "controller-body-front", white,
         lower},
    };
    // The rows run in order on one panel and each leaves its pictures behind. The unknown pad has
    // no trigger picture and expects Switch_LT from the row before it, so moving rows changes what
    // it must show.
    for (const auto& f : families) {
        SCOPED_TRACE(f.model);
        engine::Controller* pad = im.AttachVirtualPad(f.model);
        ASSERT_NE(pad, nullptr);
        ASSERT_TRUE(Showing(f.submit)) << Prompt(Role::Submit);
        // The diagram's body is waited for separately, because the check above covers only the
        // prompts.
        ASSERT_TRUE(Until([&] { return Name(faces->bodyFront.get()) == f.body; }));
        EXPECT_EQ(Name(hud.uiBtnOpenCloseControllerMapImg1.get()), f.submit);
        EXPECT_EQ(Name(hud.uiBtnOpenCloseControllerMapImg2.get()), f.cancel);
        EXPECT_EQ(Prompt(Role::PreviousCategory), f.previous);
        EXPECT_EQ(Prompt(Role::NextCategory), f.next);
        EXPECT_EQ(Name(faces->leftTrigger.get()), f.aim);
        EXPECT_EQ(Name(faces->actionBottomRow1.get()), f.submit) << "the diagram's bottom button";
        EXPECT_EQ(faces->bodyFront->color, f.colour);
        EXPECT_EQ(faces->dpadParentThatCanMove->anchoredPosition(), f.dpad);
        // The stick takes whichever place the d-pad leaves free: an Xbox 360 pad has its d-pad at
        // (-80, 0), so its stick goes to (-175, 70).
        EXPECT_EQ(faces->leftStickParentThatCanMove->anchoredPosition(), f.dpad == upper ? lower : upper);
        EXPECT_EQ(faces->uiUnknownControllerPanel->activeSelf(), std::string(f.model) == "unknown");
        if (std::string(f.model) == "sf30pro") {
            EXPECT_EQ(faces->bodyTop->color, faces->sn30gray);
        }
        // The pad is removed before the next one is attached, so each family is tested as the only
        // pad present.
        im.DetachVirtualPad(pad);
        Step();
    }
}

TEST_F(ControllerPicturesTest, TheKeyboardTheMouseAndThePadTakeTurnsAsThePlayerUsesThem) {
    engine::Controller* pad = im.AttachVirtualPad("ps4");
    ASSERT_TRUE(Showing("PS4_Cross"));
    // Any key will do: 'a' is not the key shown on the prompts, yet pressing it is enough to make
    // the keyboard the current device.
    Key('a', true);
    Key('a', false);
    ASSERT_TRUE(Showing("Keyboard_White_Enter_Alt"));
    EXPECT_EQ(faces->currentKind, Kind::Keyboard);
    // The prompts follow the device used last, while the diagram keeps describing the pad that is
    // still attached, here with the dark tint of a PS4 one.
    EXPECT_EQ(faces->bodyFront->color, faces->sn30black) << "the diagram still shows the pad";
    // Two frames with different positions give a movement of 60 by 30 between them; no mouse
    // button is needed to switch the prompts.
    Step([] { engine::Input::SetMousePosition({100, 100}); });
    Step([] { engine::Input::SetMousePosition({160, 130}); });
    ASSERT_TRUE(Showing("Keyboard_White_Mouse_Left"));
    EXPECT_EQ(Prompt(Role::Cancel), "Keyboard_White_Mouse_Right");
    EXPECT_EQ(Prompt(Role::PreviousCategory), "Keyboard_White_Mouse_Wheel_Down");
    EXPECT_EQ(Prompt(Role::NextCategory), "Keyboard_White_Mouse_Wheel_Up");
    Pad(pad, 14, 1);
    Pad(pad, 14, 0);
    ASSERT_TRUE(Showing("PS4_Cross"));

    // A prompt registered late shows the current picture at once.
    SceneObject* late = SceneObject::Create("lateCancelImg", canvas);
    late->AddComponent<engine::RectTransform>();
    auto* image = late->AddComponent<engine::Image>();
    // No frame runs between this call and the check, so registering must itself put the loaded
    // picture on the image instead of leaving it to the next update.
    faces->RegisterPrompt(Role::Cancel, image);
    EXPECT_EQ(Name(image), "PS4_Circle");

    // Confirming moved to the top-left button: the OK prompts follow.
    engine::ControllerMap* ui = player->GetMap(engine::ControllerType::Joystick, "UI");
    engine::ActionElementMap submit = *ui->GetFirstButtonMapWithAction(im.GetAction("UISubmit")->id);
    // The id is kept this time, so the existing binding is replaced rather than joined by a second
    // one. Element 7 is the top-left face button, which is the square on this pad, and the prompt
    // must change although the controller does not.
    submit.elementIdentifierId = 7;
    ui->ReplaceOrCreateElementMap(submit);
    ASSERT_TRUE(Showing("PS4_Square"));
}

}  // namespace
}  // namespace Korvane::Tessalon
