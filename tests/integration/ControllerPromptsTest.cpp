// The button pictures in the real game, headless: every prompt image of every panel follows the controller the
// player uses (each pad family plugged in turn, then the keyboard, the mouse and the pad again), the unknown pad
// gets its warning, and in a level the pad hints show, the aiming ones while aiming.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

// Sends scripts of JSON commands to the real game and compares the controller section of its state
// answers, or named scene objects and texts, with fixed expectations. Answers are picked by their
// position in the script, so the index arithmetic in the checks must change together with the
// commands. The first test goes through the pad families and then switches between devices, the
// second looks at the hints inside a level, and the third reads the French names.
json State() { return {{"cmd", "state"}}; }
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Pad(const std::string& model, const std::string& state) {
    return {{"cmd", "pad"}, {"model", model}, {"state", state}};
}
// Sets one numbered element of a pad to a value and leaves it there: a press is 1, and it needs a
// second command with 0 to be released.
json Element(const std::string& model, int element, double value) {
    return {{"cmd", "padElement"}, {"model", model}, {"element", element}, {"value", value}};
}
json Find(const std::string& name) { return {{"cmd", "find"}, {"name", name}}; }

// Every image of each role shows the role's picture.
void ExpectAllShowing(const json& controller) {
    for (const char* role : {"submit", "cancel", "previousCategory", "nextCategory"}) {
        const json& images = controller["promptImages"][role];
        // Needed beside the next check, which would pass with 0 showing out of 0 if a role had no
        // image at all.
        EXPECT_GT(images["count"].get<int>(), 0) << role;
        EXPECT_EQ(images["showing"], images["count"]) << role;
    }
}

TEST(ControllerPrompts, EveryPanelsPromptsFollowEachPadFamilyTheKeyboardAndTheMouse) {
    // The expected picture names per plugged model. Several models share a row's values:
    // ps3compatible expects the ps3 pictures and ps5 the ps4 ones. For sf30pro and switch, submit
    // is B and cancel is A, the reverse of the xbox rows. The unknown pad has a mixed set of its
    // own.
    const struct {
        const char* model;
        const char *kind, *submit, *cancel, *previous, *next, *aim;
    } families[] = {
        {"xbox360", "Xbox_360_Controller", "360_A", "360_B", "360_LB", "360_RB", "360_LT"},
        {"xboxone", "Xbox_One_Controller", "XboxOne_A", "XboxOne_B", "XboxOne_LB", "XboxOne_RB", "XboxOne_LT"},
        {"ps3", "Sony_DualShock_3", "PS3_Cross", "PS3_Circle", "PS3_L1", "PS3_R1", "PS3_L2"},
        {"ps3compatible", "Sony_DualShock_3", "PS3_Cross", "PS3_Circle", "PS3_L1", "PS3_R1", "PS3_L2"},
        {"ps4", "Sony_DualShock_4", "PS4_Cross", "PS4_Circle", "PS4_L1", "PS4_R1", "PS4_L2"},
        {"ps5", "Sony_DualShock_4", "PS4_Cross", "PS4_Circle", "PS4_L1", "PS4_R1", "PS4_L2"},
        {"sf30pro", "_8BitDo_SF30Pro", "SF30Pro_B", "SF30Pro_A", "SF30Pro_L", "SF30Pro_R", "SF30Pro_L2"},
        {"switch", "Nintendo_Switch_Pro_Controller", "Switch_B", "Switch_A", "Switch_LB", "Switch_RB", "Switch_LT"},
        {"unknown", "Unknown_Controller", "circle-check", "circle-x", "SF30Pro_L", "SF30Pro_R", "Switch_LT"},
    };
    // These two commands take answers 0 and 1, which is why the offsets below start from 2.
    std::vector<json> script = {Frames(400), State()};
    // Five commands per family, with the state third. The pad is unplugged at the end of its turn,
    // so the next family is met with no other pad connected.
    for (const auto& f : families) {
        script.push_back(Pad(f.model, "connect"));
        script.push_back(Frames(30));
        script.push_back(State());
        script.push_back(Pad(f.model, "disconnect"));
        script.push_back(Frames(5));
    }
    // Keys, then the mouse, then the pad: the prompts follow what was used last.
    script.insert(script.end(),
                  {Pad("ps4", "connect"), Frames(30), json{{"cmd", "key"}, {"key", "A"}, {"state", "tap"}}, Frames(20),
                   State(), json{{"cmd", "pointer"}, {"x", 300}, {"y", 200}, {"state", "move"}}, Frames(1),
                   json{{"cmd", "pointer"}, {"x", 360}, {"y", 240}, {"state", "move"}}, Frames(20), State(),
                   Element("ps4", 14, 1), Frames(2), Element("ps4", 14, 0), Frames(20), State()});
    RunResult r = RunGame({"--window", "640x360", "--lang", "en"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // One answer per command, 62 in all: 2 at the start, 5 for each of the 9 families and 15 for
    // the device changes. The indexes below rely on it.
    ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;

    const json& start = r.answers[1]["controller"];
    EXPECT_EQ(start["kind"], "Keyboard") << "no pad at start";
    EXPECT_EQ(start["prompts"]["submit"], "Keyboard_White_Enter_Alt");
    // With no pad plugged in, the disconnected panel is expected from the start; it must be gone
    // in each family's turn.
    EXPECT_TRUE(start["controllerDisconnectedPanel"]);
    ExpectAllShowing(start);

    for (size_t i = 0; i < std::size(families); ++i) {
        const auto& f = families[i];
        // Adds the model's name to a failure message, including failures raised inside
        // ExpectAllShowing, which does not know the family.
        SCOPED_TRACE(f.model);
        // Skips the 2 opening commands and 5 per earlier family, then takes the third of this one:
        // answer 4 for xbox360, 9 for xboxone, 44 for the unknown pad.
        const json& c = r.answers[2 + 5 * i + 2]["controller"];
        EXPECT_EQ(c["kind"], f.kind);
        EXPECT_EQ(c["prompts"]["submit"], f.submit);
        EXPECT_EQ(c["prompts"]["cancel"], f.cancel);
        EXPECT_EQ(c["prompts"]["previousCategory"], f.previous);
        EXPECT_EQ(c["prompts"]["nextCategory"], f.next);
        EXPECT_EQ(c["hints"]["Aim"], f.aim);
        // True for the last row only, so the known pads are also checked for not raising the
        // warning. The std::string makes this compare text rather than pointers.
        EXPECT_EQ(c["unknownControllerPanel"], std::string(f.model) == "unknown");
        EXPECT_FALSE(c["controllerDisconnectedPanel"]);
        ExpectAllShowing(c);
    }
    // Index of the first command after the families, 2 + 5 * 9 = 47. The three states of the last
    // part are its commands 4, 9 and 14, so answers 51, 56 and 61.
    const size_t after = 2 + 5 * std::size(families);
    // The ps4 pad is still plugged in here: a single key tap is enough to take the prompts away
    // from it.
    const json& keys = r.answers[after + 4]["controller"];
    EXPECT_EQ(keys["kind"], "Keyboard");
    EXPECT_EQ(keys["prompts"]["cancel"], "Keyboard_White_Backspace_Alt");
    EXPECT_EQ(keys["prompts"]["previousCategory"], "Keyboard_White_G");
    ExpectAllShowing(keys);
    // Reached by movement alone, from (300, 200) to (360, 240) with a frame between the two
    // positions, and without a click.
    const json& mouse = r.answers[after + 9]["controller"];
    EXPECT_EQ(mouse["kind"], "Mouse");
    EXPECT_EQ(mouse["prompts"]["submit"], "Keyboard_White_Mouse_Left");
    EXPECT_EQ(mouse["prompts"]["nextCategory"], "Keyboard_White_Mouse_Wheel_Up");
    // The pad was never unplugged, so pressing and releasing one element brings its pictures back
    // without a new connection.
    const json& back = r.answers[after + 14]["controller"];
    EXPECT_EQ(back["kind"], "Sony_DualShock_4");
    EXPECT_EQ(back["prompts"]["submit"], "PS4_Cross");
}

TEST(ControllerPrompts, InALevelThePadHintsShowAndChangeWhileAiming) {
    // Answer 5 is taken before the pad is plugged in, 8 to 10 with it idle, and 13 and 14 with
    // element 11 held. That element is never set back to 0, so the aim is still held when the last
    // two are asked for.
    std::vector<json> script = {Frames(400),
                                json{{"cmd", "click"}, {"name", "uiBtnNouvellePartie"}},
                                Frames(2),
                                json{{"cmd", "click"}, {"name", "uiBtnTraining"}},
                                Frames(30),
                                Find("uiPadHintAim"),
                                Pad("xbox360", "connect"),
                                Frames(30),
                                Find("uiPadHintAim"),
                                Find("uiPadHintAiming"),
                                Find("dpadHelp"),
                                Element("xbox360", 11, 1),
                                Frames(5),
                                Find("uiPadHintAim"),
                                Find("uiPadHintAiming")};
    RunResult r = RunGame({"--window", "640x360", "--lang", "en"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;
    EXPECT_FALSE(r.answers[5]["active"]) << "no hints for the keys";
    EXPECT_TRUE(r.answers[8]["active"]);
    EXPECT_FALSE(r.answers[9]["active"]);
    EXPECT_TRUE(r.answers[10]["active"]);
    // The two hints swap: the aim hint was shown and the aiming one hidden at answers 8 and 9, and
    // now it is the other way round.
    EXPECT_FALSE(r.answers[13]["active"]) << "holding the aim";
    EXPECT_TRUE(r.answers[14]["active"]);
}

// In French the keys, the mouse and the pad are named in French: the training's table and a tutorial's step.
TEST(ControllerPrompts, TheControlsNamesReadInFrench) {
    // Looks a text up by path because the rows of the table each have a child named Keys, so the
    // name alone would not tell them apart.
    auto text = [](const char* path) { return json{{"cmd", "text"}, {"path", path}}; };
    auto click = [](const char* name) { return json{{"cmd", "click"}, {"name", name}}; };
    // The menu answers once the game has loaded, however long a busy machine takes.
    auto Ready = [] { return json{{"cmd", "frames"}, {"n", 6000}, {"until", {{"isInitialized", true}}}}; };
    RunResult training =
        RunGame({"--window", "800x600", "--lang", "fr"},
                {Ready(), click("uiBtnNouvellePartie"), Frames(2), click("uiBtnTraining"), Frames(330),
                 text("uiKeyboardMouseTable/RowFire/Keys"), text("uiKeyboardMouseTable/RowNext Weapon/Keys"),
                 text("uiKeyboardMouseTable/RowAim/Keys")});
    // The three texts are the last of 8 commands, hence answers 5 to 7.
    ASSERT_EQ(training.answers.size(), 8u) << training.stderrText;
    EXPECT_EQ(training.answers[5]["text"], "Espace / Clic gauche");
    EXPECT_EQ(training.answers[6]["text"], "X / Molette haut");
    EXPECT_EQ(training.answers[7]["text"], "Maj / Clic droit");

    // The pad is plugged in and one element pressed and released before the menu is touched, which
    // makes it the device in use. The clicks by name that follow do not change that, as the
    // expected message still names the sticks.
    RunResult tutorial = RunGame(
        {"--window", "800x600", "--lang", "fr"},
        {Ready(), Pad("xboxone", "connect"), Element("xboxone", 4, 1), Frames(2), Element("xboxone", 4, 0), Frames(5),
         click("uiBtnNouvellePartie"), Frames(2), click("uiBtnTutorial"), Frames(2), click("uiBtnCommonBasicsTutorial"),
         Frames(400), json{{"cmd", "text"}, {"name", "uiTxtTrainingMessage"}}});
    ASSERT_EQ(tutorial.answers.size(), 13u) << tutorial.stderrText;
    // The step's sentence must contain the French names of both stick axes, filled in for the pad,
    // beside the touch wording.
    EXPECT_EQ(tutorial.answers[12]["text"],
              "Fais voler la grenouille avec Stick gauche horizontal et Stick gauche vertical, ou fais-la glisser du "
              "doigt.");
}

}  // namespace
