// Dressing the frog end to end, headless: a hat bought with saved stars and equipped in a colour is on the frog and
// in the saved file after a restart, and in a level; the loading bar is full when the menu appears; the back press
// on the customisation screens of a paused level closes them without resuming.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"
#include "SavedGameFile.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json StartUp() { return {{"cmd", "frames"}, {"n", 900}, {"until", {{"isInitialized", true}}}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
json Key(const std::string& key, const std::string& state) { return {{"cmd", "key"}, {"key", key}, {"state", state}}; }
json State() { return {{"cmd", "state"}}; }

// Linear search for a name in a JSON array, such as the list of panels on screen. An empty list
// gives false.
bool Has(const json& list, const std::string& name) {
    for (const auto& item : list)
        if (item == name) return true;
    return false;
}

// Gives each test its own save folder, named after the test and removed even when an ASSERT ends
// the test early. Every Run in one test uses that folder, so a second Run acts as a restart on
// what the first one saved.
class Dressing : public ::testing::Test {
protected:
    fs::path save;
    void SetUp() override {
        save = savedfile::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(save); }
    // Optional: a test that does not call it starts the game on an empty folder. No equipment and
    // no unlocked pieces are recorded, so whatever is worn later was bought during the test.
    void WriteSave(int stars) {
        savedfile::Write(save, {{"isVibrationAllowed", true},
                                {"isMute", true},
                                {"currentLevel", 1},
                                {"bonuses", ""},
                                {"munitions", ""},
                                {"nbStars", stars},
                                {"unlockedLevels", "10000000"},
                                {"beatenBosses", "00000000"},
                                {"equipment", ""},
                                {"equipmentColors", ""},
                                {"unlockedPiecesOfStuff", ""}});
    }
    // The extra arguments go after the common ones. The fixed seed and window size keep the runs
    // of a test comparable.
    RunResult Run(const std::vector<json>& script, std::vector<std::string> args = {}) {
        std::vector<std::string> all = {"--window", "640x360", "--seed", "5", "--save-dir", save.string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunGame(all, script);
    }
    // An ASSERT returns only from the function it stands in, so a failure here would not stop the
    // test by itself. Callers wrap the call in ASSERT_NO_FATAL_FAILURE, which keeps them from
    // indexing answers that never came. The function returns void because a failing ASSERT does a
    // plain return.
    static void AllOk(const RunResult& r, size_t count) {
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        ASSERT_EQ(r.answers.size(), count) << r.stderrText;
        for (const json& a : r.answers) ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
    }
};

// Follows one hat through the running game, the saved file and a second process. The first script
// has 16 entries, so its closing State is answers[15].
TEST_F(Dressing, AHatBoughtAndColouredIsWornAfterARestart) {
    WriteSave(40);
    RunResult first = Run({StartUp(),
                           Click("uiBtnCustomize"),
                           Frames(2),
                           Click("equiped-hat"),
                           Frames(2),
                           Click("uiBtnStuff-cowboy_hat"),
                           Frames(2),
                           Click("uiBtnOKBuyAccessory"),
                           Frames(2),
                           // The slider has the focus: a held arrow sweeps the colours, one position a frame.
                           Key("Right", "down"),
                           Frames(120),
                           Key("Right", "up"),
                           Frames(1),
                           {{"cmd", "action"}, {"name", "UISubmit"}, {"state", "tap"}},
                           Frames(5),
                           State()});
    ASSERT_NO_FATAL_FAILURE(AllOk(first, 16));
    const json& dressed = first.answers[15]["stuff"];
    EXPECT_EQ(dressed["equipment"]["hat"], "cowboy_hat");
    // The arrow is held for 120 frames at about one position a frame. The range of 100 to 125
    // allows for a slow start and for a few frames' difference, but not for a slider that moves
    // only once per press.
    const double position = dressed["colors"]["hat"].get<double>();
    EXPECT_GE(position, 100) << "the held arrow moved the slider about once a frame";
    EXPECT_LE(position, 125);
    EXPECT_EQ(dressed["frog"]["hatSR"]["sprite"], "cowboy_hat");
    // Kept as a copy, to be compared with the hat's colour after the restart.
    const json colour = dressed["frog"]["hatSR"]["color"];
    // White multiplies a sprite's colours by one and leaves them as they are, so anything else
    // means a tint.
    EXPECT_NE(colour, json({1.0, 1.0, 1.0})) << "tinted";
    // 40 stars less the hat's price of 15. The file must show the same 25 below, so the purchase
    // is saved as well as shown.
    EXPECT_EQ(first.answers[15]["nbStars"], 25);

    // Read once the first process has ended, so this is what the restart will find.
    const json saved = savedfile::Read(save);
    EXPECT_EQ(saved["nbStars"], 25);
    // The field is a string that itself holds JSON text, so it is searched as text. The match
    // depends on the exact form: key before value, and no spaces.
    EXPECT_NE(saved["equipment"].get<std::string>().find(R"({"key":"hat","value":"cowboy_hat"})"), std::string::npos);
    // The colour is saved as the slider's position, written as a string of whole digits: a
    // position of 118 is looked for as "value":"118".
    EXPECT_NE(saved["equipmentColors"].get<std::string>().find(R"({"key":"hat","value":")" +
                                                               std::to_string(int(position)) + "\"}"),
              std::string::npos)
        << saved["equipmentColors"];
    // The unlocked flag is the word True in quotes with a capital T, not a JSON boolean.
    EXPECT_NE(saved["unlockedPiecesOfStuff"].get<std::string>().find(R"({"key":"cowboy_hat","value":"True"})"),
              std::string::npos);

    // Restarted, in the menu and then in a level: the same hat in the same colour.
    RunResult second = Run({StartUp(), State(), Click("uiBtnReprendre"), Frames(120), State()});
    ASSERT_NO_FATAL_FAILURE(AllOk(second, 5));
    // Answer 1 is the state in the menu, answer 4 the state 120 frames after the resume button was
    // clicked.
    for (size_t i : {1u, 4u}) {
        const json& frog = second.answers[i]["stuff"]["frog"];
        EXPECT_EQ(frog["hatSR"]["sprite"], "cowboy_hat") << i;
        EXPECT_EQ(frog["hatSR"]["color"], colour) << i;
    }
    EXPECT_FALSE(second.answers[4]["isMenuOpen"].get<bool>()) << "in the level";
    EXPECT_EQ(second.answers[1]["stuff"]["colors"]["hat"], position);
}

// One frame in, the loading panel is still up and its bar is short of the maximum. The second
// State comes after initialisation, when the panel has gone.
TEST_F(Dressing, TheLoadingBarIsFullWhenTheMenuAppears) {
    RunResult r = Run({Frames(1), State(), StartUp(), State()});
    ASSERT_NO_FATAL_FAILURE(AllOk(r, 4));
    const json& loading = r.answers[1];
    EXPECT_TRUE(Has(loading["shown"], "uiKorvaneLoadingPanel"));
    EXPECT_LT(loading["loading"]["value"], loading["loading"]["maximum"]);
    const json& menu = r.answers[3];
    ASSERT_FALSE(Has(menu["shown"], "uiKorvaneLoadingPanel")) << "the loading screen is gone";
    EXPECT_TRUE(Has(menu["shown"], "uiMenuPanel"));
    // Without this, a bar never set up, with 0 of 0, would pass the equality below.
    EXPECT_GT(menu["loading"]["maximum"].get<double>(), 0);
    EXPECT_EQ(menu["loading"]["value"], menu["loading"]["maximum"]);
    EXPECT_TRUE(menu["stuff"]["isInitialized"].get<bool>());
}

// Sends the same key twice with different results expected. The first Escape closes the
// customisation screen and leaves the level paused (answers 8 and 9); the second, with no such
// screen open, resumes the level (answer 12). The --level argument starts the run in a level, so
// no menu clicks are needed.
TEST_F(Dressing, BackOnTheCustomisationOfAPausedLevelClosesItAndStaysPaused) {
    RunResult r = Run({StartUp(),
                       Frames(90),
                       Click("uiBtnPause"),
                       Frames(2),
                       Click("uiBtnCustomize"),
                       Frames(2),
                       Key("Escape", "tap"),
                       Frames(2),
                       State(),
                       {{"cmd", "find"}, {"name", "uiStuffCategoriesPanel"}},
                       Key("Escape", "tap"),
                       Frames(2),
                       State()},
                      {"--level", "1"});
    ASSERT_NO_FATAL_FAILURE(AllOk(r, 13));
    EXPECT_TRUE(r.answers[8]["jeuEnPause"].get<bool>()) << "the back press was the screen's";
    EXPECT_FALSE(r.answers[9]["active"].get<bool>());
    EXPECT_FALSE(r.answers[12]["jeuEnPause"].get<bool>()) << "the next one resumes";
}

}  // namespace
