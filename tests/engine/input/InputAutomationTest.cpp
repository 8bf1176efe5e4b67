/*
 * Sends JSON command lines to the automation, steps input frames and checks what the player and
 * the event system then read. Action, axis and pad element commands show in the player after the
 * next step, while plugging and unplugging a pad shows at once. The later tests follow held and
 * tapped input into interface navigation, where a wrapper around the event system's callback
 * counts the moves it is told.
 */
#include "InputFixture.h"
#include "engine/automation/Automation.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputAutomation.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/ui/EventSystem.h"

using namespace engine;
using nlohmann::json;

struct InputAutomationTest : InputFixture {
    Automation& a = Automation::Get();
    void SetUp() override {
        InputFixture::SetUp();
        // The automation is reached through Get and not created per test, so it is reset before
        // the input commands are registered.
        a.Reset();
        RegisterInputAutomation();
    }
    json Run(const std::string& line) { return a.Execute(line); }
    void Frame() {
        // Scheduled input is applied from within the step, so that the same step already reads it.
        Step([&] { a.ApplyScheduledInput(); });
    }
};

TEST_F(InputAutomationTest, ActionAxisAndPadCommands) {
    EXPECT_TRUE(Run(R"({"cmd":"action","name":"Fire","state":"tap"})")["ok"]);
    // A tap covers two frames: pressed in this one, released in the next.
    Frame();
    EXPECT_TRUE(player->GetButtonDown("Fire"));
    Frame();
    EXPECT_TRUE(player->GetButtonUp("Fire"));

    Run(R"({"cmd":"action","name":"Aim","state":"down"})");
    // The state lasts over several frames without being sent again, until "up" arrives.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(player->GetButton("Aim"));
    Run(R"({"cmd":"action","name":"Aim","state":"up"})");
    Frame();
    EXPECT_TRUE(player->GetButtonUp("Aim"));

    Run(R"({"cmd":"axis","name":"Move Horizontal","value":0.5})");
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FLOAT_EQ(player->GetAxis("Move Horizontal"), 0.5f);
    Run(R"({"cmd":"axis","name":"Move Horizontal","value":0})");
    Frame();
    EXPECT_EQ(player->GetAxis("Move Horizontal"), 0);

    json c = Run(R"({"cmd":"pad","model":"ps4","state":"connect"})");
    ASSERT_TRUE(c["ok"]) << c.dump();
    EXPECT_EQ(c["hardwareTypeGuid"], "cd9718bf-a87a-44bc-8716-60a0def28a9f");
    EXPECT_EQ(player->joystickCount(), 1);
    Run(R"({"cmd":"padElement","model":"ps4","element":4,"value":1})");
    Frame();
    EXPECT_TRUE(player->GetButtonDown("Jump"));
    // Element 4 is still held at 1 when the pad goes away. The button must fall with it, without a
    // frame in between.
    EXPECT_TRUE(Run(R"({"cmd":"pad","model":"ps4","state":"disconnect"})")["ok"]);
    EXPECT_EQ(player->joystickCount(), 0);
    EXPECT_FALSE(player->GetButton("Jump"));

    // The values of 1e300 matter because a double far outside an integer's range cannot be
    // converted to one, so they must be refused by range first. 2.5 is in range but not whole. The
    // last case relies on the pad having been unplugged above.
    struct Bad {
        const char* line;
        const char* error;
    } bad[] = {
        {R"({"cmd":"action","name":"Teleport","state":"down"})", "unknown action \"Teleport\""},
        {R"({"cmd":"action","name":"Fire","state":"sideways"})", "\"state\" must be down, up or tap"},
        {R"({"cmd":"axis","name":"Move Horizontal","value":3})", "\"value\" must be between -1 and 1"},
        {R"({"cmd":"axis","name":"Move Horizontal","value":-1e300})", "\"value\" must be between -1 and 1"},
        {R"({"cmd":"padElement","model":"ps4","element":1e300,"value":1})", "\"element\" is a template id 0-22"},
        {R"({"cmd":"padElement","model":"ps4","element":-1e300,"value":1})", "\"element\" is a template id 0-22"},
        {R"({"cmd":"padElement","model":"ps4","element":2.5,"value":1})", "\"element\" is a template id 0-22"},
        {R"({"cmd":"pad","model":"n64","state":"connect"})", "unknown model \"n64\""},
        {R"({"cmd":"pad","model":"ps4","state":"disconnect"})", "no virtual ps4 plugged"},
    };
    for (auto& b : bad) {
        json r = Run(b.line);
        EXPECT_FALSE(r["ok"]) << b.line;
        EXPECT_NE(r["error"].get<std::string>().find(b.error), std::string::npos) << r.dump();
    }
}

TEST_F(InputAutomationTest, InterfaceNavigatesFromActionsWithARepeatRate) {
    SceneObject* obj = SceneObject::Create("EventSystem");
    auto* es = obj->AddComponent<EventSystem>();
    auto* module = obj->AddComponent<StandaloneInputModule>();
    // Two actions a second put half a second between repeated moves.
    module->inputActionsPerSecond = 2;
    // The module has filled in these callbacks by now; one of them is wrapped below and the others
    // are called directly.
    ASSERT_TRUE(es->navigateDirection && es->submitPressed && es->cancelPressed);

    // The event system asks once a frame; count what it is told.
    int moves = 0;
    // A copy taken before the replacement; calling the member from inside the wrapper would call
    // the wrapper itself.
    auto inner = es->navigateDirection;
    es->navigateDirection = [&] {
        Vector2 d = inner();
        if (d != Vector2{}) {
            EXPECT_EQ(d, (Vector2{0, -1}));
            ++moves;
        }
        return d;
    };
    Run(R"({"cmd":"axis","name":"Move Vertical","value":-1})");
    for (int i = 0; i < 60; ++i) Frame();  // one second held
    // The first move comes in the first frame and the second some 30 frames later; a third would
    // be due just after the 60 frames end.
    EXPECT_EQ(moves, 2);                   // at once, then after half a second
    module->inputActionsPerSecond = 60;
    moves = 0;
    for (int i = 0; i < 30; ++i) Frame();
    // At 60 actions a second each frame may move; one is allowed to be lost to rounding.
    EXPECT_GE(moves, 29);

    Run(R"({"cmd":"action","name":"UISubmit","state":"tap"})");
    Frame();
    EXPECT_TRUE(es->submitPressed());
    EXPECT_FALSE(es->cancelPressed());
    Frame();
    // The tap counts as pressed for a single frame, so a held focus is not submitted twice.
    EXPECT_FALSE(es->submitPressed());
    Key(8, true);  // Backspace
    EXPECT_TRUE(es->cancelPressed());
}

TEST_F(InputAutomationTest, QuickTapsOfAnArrowEachMoveTheFocusOnce) {
    SceneObject* obj = SceneObject::Create("EventSystem");
    obj->AddComponent<EventSystem>();
    auto* module = obj->AddComponent<StandaloneInputModule>();
    auto* es = obj->GetComponent<EventSystem>();
    int moves = 0;
    auto inner = es->navigateDirection;
    es->navigateDirection = [&] {
        Vector2 d = inner();
        // Counts only moves straight down; any other answer passes through uncounted.
        if (d == Vector2{0, -1}) ++moves;
        return d;
    };
    (void)module;
    // Twelve taps of Down, two in each frame, every one released before the frame reads it.
    const KeyCode down = Input::KeyFromName("Down");
    for (int frame = 0; frame < 6; ++frame)
        Step([&] {
            // Press and release both happen before the frame reads the key, so its final state is
            // up and the taps can be seen only if the changes themselves are kept.
            for (int tap = 0; tap < 2; ++tap) Input::SetKey(down, true), Input::SetKey(down, false);
        });
    // The event system asks once a frame, so the first six frames can give at most six of the
    // twelve moves. These extra frames let the waiting taps come out one by one, with none lost or
    // merged.
    for (int frame = 0; frame < 10; ++frame) Step();
    EXPECT_EQ(moves, 12);
}
