/*
 * Drives the control-binding screen as a player would, by pressing its buttons, keys and pad
 * elements, and reads the results back as cell texts. The fixture builds a canvas, an event system
 * and the mapper on a headless renderer, then opens the mapper. A rebinding runs from a cell
 * press, through listening, to an input that is either bound at once or held back by a conflict
 * question. Changes are checked in the cells, in what the player object reports, and after a
 * Restart that shows they were stored.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/remap/ControlMapper.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {
// Reads the labels from the source tree, so the tests compare against the texts in that file.
// Entries that are not strings are skipped. If the file cannot be opened, the parser finds no
// input and throws.
std::shared_ptr<InputLanguageData> EnglishLabels() {
    auto set = std::make_shared<LabelSet>();
    std::ifstream f(std::string(TESSALON_SOURCE_DIR) + "/assets/texts/EnglishLabels.json");
    nlohmann::json j = nlohmann::json::parse(f);
    for (auto& [k, v] : j.items())
        if (v.is_string()) set->labels[k] = v.get<std::string>();
    return std::make_shared<InputLanguageData>(set);
}
}  // namespace

struct ControlMapperTest : InputFixture {
    ControlMapper* mapper = nullptr;
    EventSystem* es = nullptr;

    void SetUp() override {
        InputFixture::SetUp();
        ASSERT_TRUE(Renderer::Get().InitHeadless(1920, 1080));
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        SceneObject* events = SceneObject::Create("EventSystem");
        es = events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();
        // The mapper is created under the canvas, so its controls belong to that canvas.
        mapper = SceneObject::Create("controlMapper", canvas)->AddComponent<ControlMapper>();
        mapper->SetLanguage(EnglishLabels());
        // One step passes before Open and one after, so the new components and then the opened
        // screen have had a frame before a test looks at them.
        Step();
        mapper->Open();
        Step();
    }
    void TearDown() override {
        // Takes down in the reverse order of SetUp: the scene's components go while the renderer
        // still exists, and the input fixture goes last.
        Scene::Reset();
        Renderer::Get().Shutdown();
        InputFixture::TearDown();
    }
    // Presses a button by its object name, without going through the pointer, then runs one step
    // so the effect is visible. The ASSERT leaves only this helper, so the calling test goes on
    // after a missing name.
    void Click(const std::string& name) {
        SceneObject* o = Scene::Active().Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Button>()->Press();
        Step();
    }
    // The text of one binding cell. An action can have several slots per controller type, and an
    // axis has a cell for each pole; the defaults give the first slot of the positive side.
    std::string Cell(const char* action, ControllerType t, int slot = 0, Pole side = Pole::Positive) {
        return mapper->CellText(im.GetAction(action)->id, side, t, slot);
    }
};

TEST_F(ControlMapperTest, ShowsTheBindingsAndLooksRight) {
    EXPECT_TRUE(mapper->isOpen());
    EXPECT_EQ(Cell("Fire", ControllerType::Keyboard), "Space");
    EXPECT_EQ(Cell("Fire", ControllerType::Mouse), "Left click");
    EXPECT_EQ(Cell("Fire", ControllerType::Joystick), "Right trigger");
    EXPECT_EQ(Cell("Move Horizontal", ControllerType::Keyboard, 1, Pole::Negative), "Left arrow");
    EXPECT_EQ(Cell("Move Horizontal", ControllerType::Joystick, 0, Pole::Negative), "Left stick left");
    EXPECT_EQ(Cell("Aim", ControllerType::Keyboard), "Shift");
    // A dash is how a cell without a binding reads.
    EXPECT_EQ(Cell("Aim Horizontal", ControllerType::Keyboard), "—");
    EXPECT_EQ(es->currentSelectedGameObject()->name(), "controlMapperCell_Move Horizontal_+_keyboard");

    for (int i = 0; i < 15; ++i) Step();  // colour fades settle
    // Drawing is switched on for the one step whose picture is saved, then off again.
    Frame::render = true;
    Step();
    std::string shot = std::string(TESSALON_TEST_OUTPUT_DIR) + "/controlMapper.png";
    ASSERT_TRUE(Renderer::Get().SavePNG(shot));
    Frame::render = false;

    Click("controlMapperDoneBtn");
    EXPECT_FALSE(mapper->isOpen());
}

TEST_F(ControlMapperTest, PressToBindWithConflictCancelAndDefaults) {
    Click("controlMapperCell_Fire_+_keyboard");
    EXPECT_TRUE(mapper->isListening());
    Key('k', true);
    Key('k', false);
    EXPECT_FALSE(mapper->isListening());
    EXPECT_EQ(Cell("Fire", ControllerType::Keyboard), "K");
    // The new key must work in play as well as show in the cell, so K is pressed again and Fire is
    // read from the player.
    Key('k', true);
    EXPECT_TRUE(player->GetButtonDown("Fire"));
    Key('k', false);

    // K is Fire's now: binding it to Jump asks first.
    Click("controlMapperCell_Jump_+_keyboard");
    Key('k', true);
    EXPECT_TRUE(mapper->isConflictShown());
    // K is still held down while the question is answered; it is released only after the
    // replacement.
    Click("controlMapperConflictReplaceBtn");
    Key('k', false);
    EXPECT_EQ(Cell("Jump", ControllerType::Keyboard), "K");
    // Replacing moves the key: Jump gets K and Fire is left with nothing, so K never serves both.
    EXPECT_EQ(Cell("Fire", ControllerType::Keyboard), "—");

    // Escape cancels, and so does waiting.
    Click("controlMapperCell_Bomb_+_keyboard");
    Key(Keys::Escape, true);
    Key(Keys::Escape, false);
    EXPECT_FALSE(mapper->isListening());
    EXPECT_EQ(Cell("Bomb", ControllerType::Keyboard), "B");
    Click("controlMapperCell_Bomb_+_keyboard");
    // 360 steps without any input run out the time allowed for listening.
    for (int i = 0; i < 6 * 60; ++i) Step();
    EXPECT_FALSE(mapper->isListening());

    // One half of a stick moves without losing the other.
    Controller* pad = im.AttachVirtualPad("ps4");
    Click("controlMapperCell_Move Horizontal_-_joystick");
    Pad(pad, 14, 1);  // center 1, free in play
    Pad(pad, 14, 0);
    EXPECT_EQ(Cell("Move Horizontal", ControllerType::Joystick, 0, Pole::Negative), "Select");
    EXPECT_EQ(Cell("Move Horizontal", ControllerType::Joystick, 0, Pole::Positive), "Left stick right");
    // Pushed right, the stick still moves the axis. Pushed left it gives 0, because the negative
    // half now belongs to button 14, which yields -1 below.
    Pad(pad, 0, 1);
    EXPECT_GT(player->GetAxis("Move Horizontal"), 0.9f);
    Pad(pad, 0, -1);
    EXPECT_EQ(player->GetAxis("Move Horizontal"), 0);
    Pad(pad, 0, 0);
    Pad(pad, 14, 1);
    EXPECT_EQ(player->GetAxis("Move Horizontal"), -1);
    Pad(pad, 14, 0);

    // The changes were stored as they were made.
    Restart();
    EXPECT_EQ(Cell("Jump", ControllerType::Keyboard), "K");

    Click("controlMapperDefaultsBtn");
    EXPECT_TRUE(mapper->isRestoreDefaultsShown());
    Click("controlMapperDefaultsYesBtn");
    EXPECT_EQ(Cell("Fire", ControllerType::Keyboard), "Space");
    EXPECT_EQ(Cell("Jump", ControllerType::Keyboard), "E");
    // The defaults must be stored too; otherwise the K saved earlier would come back for Jump
    // here.
    Restart();
    EXPECT_EQ(Cell("Jump", ControllerType::Keyboard), "E");
}

TEST_F(ControlMapperTest, UsableWithAGamepad) {
    Controller* pad = im.AttachVirtualPad("xbox360");
    Step();
    Pad(pad, 21, 1);  // d-pad down: a bonus in play, but it navigates menus
    // Each press is let go again, so that it counts as a single move of the selection.
    Pad(pad, 21, 0);
    EXPECT_EQ(es->currentSelectedGameObject()->name(), "controlMapperCell_Move Horizontal_-_keyboard");
    Pad(pad, 1, -1);  // stick down
    Pad(pad, 1, 0);
    EXPECT_EQ(es->currentSelectedGameObject()->name(), "controlMapperCell_Move Vertical_+_keyboard");
    Pad(pad, 1, 1);  // and up
    Pad(pad, 1, 0);
    EXPECT_EQ(es->currentSelectedGameObject()->name(), "controlMapperCell_Move Horizontal_-_keyboard");
    // Three separate pushes carry the selection along the row from the keyboard column to the
    // joystick column.
    Pad(pad, 0, 1);  // right
    Pad(pad, 0, 0);
    Pad(pad, 0, 1);
    Pad(pad, 0, 0);
    Pad(pad, 0, 1);
    Pad(pad, 0, 0);
    EXPECT_EQ(es->currentSelectedGameObject()->name(), "controlMapperCell_Move Horizontal_-_joystick");
    Pad(pad, 4, 1);  // A: listen
    Pad(pad, 4, 0);
    EXPECT_TRUE(mapper->isListening());
    Pad(pad, 12, 1);  // right shoulder: Next Weapon's, so it asks
    Pad(pad, 12, 0);
    EXPECT_TRUE(mapper->isConflictShown());
    // The question opens with Cancel selected, so another press of A leaves the bindings as they
    // were.
    EXPECT_EQ(es->currentSelectedGameObject()->name(), "controlMapperConflictCancelBtn");
    Pad(pad, 4, 1);  // A on Cancel
    Pad(pad, 4, 0);
    EXPECT_FALSE(mapper->isConflictShown());
    EXPECT_EQ(Cell("Move Horizontal", ControllerType::Joystick, 0, Pole::Negative), "Left stick left");
    // After the cancel the selection is back on the cell that asked, so pad navigation can go on
    // from there.
    EXPECT_EQ(es->currentSelectedGameObject()->name(), "controlMapperCell_Move Horizontal_-_joystick");
}
