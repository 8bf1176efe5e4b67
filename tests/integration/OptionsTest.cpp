// The options screen played headless: the options kept in the preferences across a restart and reset by the
// settings wipe, what each erase choice warns of, and quitting a level in play.
#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"
#include "SavedGameFile.h"

namespace {

using nlohmann::json;

// Drives the game by JSON commands in two ways. RunGame takes a whole script and hands back the
// answers by index, which suits runs whose commands are known beforehand. Ask talks to a live
// GameProcess one command at a time, because the restart test works out a pointer position from an
// earlier answer. That test also hands one save folder to two processes in turn, so the first has
// to finish before the second starts.
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
json Text(const std::string& name) { return {{"cmd", "text"}, {"name", name}}; }

// Pairs a word of the right warning with a word of the other one, so that showing the wrong text
// fails twice. The search is by exact bytes and case: "Stars" would not be found in a text that
// says "stars".
TEST(Options, EachEraseChoiceWarnsOfWhatItErases) {
    struct Case {
        const char* lang;
        const char* choice;
        const char* says;     // a word of its own warning
        const char* notSays;  // a word of the other one
    } cases[] = {{"en", "uiBtnWipeSettings", "settings", "Stars"},
                 {"en", "uiBtnWipeSavedGame", "saved game", "settings"},
                 {"fr", "uiBtnWipeSettings", "réglages", "Étoiles"},
                 {"fr", "uiBtnWipeSavedGame", "partie", "réglages"}};
    for (const Case& c : cases) {
        // The panel's first showing is the one that went wrong: nothing else opens it before.
        RunResult r = RunGame({"--window", "800x600", "--lang", c.lang},
                              {Frames(300), Click("uiBtnOptions"), Frames(3), Click("uiBtnCleanData"), Frames(3),
                               Click(c.choice), Frames(5), Text("uiTxtConfirmWipeDataPanel")});
        // An ASSERT leaves the whole test, so a failed run also skips the cases after it. The size
        // check guards answers[7], the last of the eight.
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        ASSERT_EQ(r.answers.size(), 8u);
        const std::string text = r.answers[7]["text"];
        EXPECT_NE(text.find(c.says), std::string::npos) << c.lang << " " << c.choice << ": " << text;
        EXPECT_EQ(text.find(c.notSays), std::string::npos) << c.lang << " " << c.choice << ": " << text;
        EXPECT_TRUE(r.answers[7]["active"].get<bool>());
    }
}

json State() { return {{"cmd", "state"}}; }

// Sends one command to a running copy and waits for its answer.
json Ask(GameProcess& game, const json& command) {
    // Counted before sending: if it were counted afterwards, a quick answer could already be
    // included and the wait would be for one too many.
    const size_t before = game.Answers().size();
    game.Send(command);
    const auto answers = game.WaitForAnswers(before + 1);
    // With one command outstanding at a time, the last answer belongs to this command. When no new
    // answer came, the caller gets a null json.
    return answers.size() > before ? answers.back() : json();
}

TEST(Options, KeptInThePreferencesAcrossARestartAndResetByTheSettingsWipe) {
    namespace fs = std::filesystem;
    const fs::path work = savedfile::FreshFolder("options-kept");
    // Both runs get this save folder but separate work folders, so what the second run remembers
    // can only have come through the save folder.
    const fs::path save = work / "save";
    {
        GameProcess game(work / "first", save, {"--window", "1920x1080", "--lang", "en"});
        Ask(game, Frames(300));
        Ask(game, Click("uiBtnOptions"));
        Ask(game, Frames(3));
        // A press three tenths along the music track.
        const json track = Ask(game, {{"cmd", "rect"}, {"name", "uiSliderMusicVolume"}});
        // The rect is x, y, width, height. A track at x 100 that is 200 wide is pressed at 100 +
        // 0.3 * 200 = 160, which should read as a volume of 0.3; the height is halved to hit the
        // middle of the track.
        const double x = track["rect"][0].get<double>() + 0.3 * track["rect"][2].get<double>();
        const double y = track["rect"][1].get<double>() + 0.5 * track["rect"][3].get<double>();
        Ask(game, {{"cmd", "pointer"}, {"x", x}, {"y", y}, {"state", "tap"}});
        Ask(game, Frames(3));
        Ask(game, Click("uiBtnToggleScreenShake"));
        Ask(game, Click("uiBtnLanguage"));  // the device's, then French
        Ask(game, Frames(10));
        const json s = Ask(game, State());
        EXPECT_NEAR(s["options"]["musicVolume"].get<double>(), 0.3, 1e-6);
        EXPECT_NEAR(s["options"]["heardMusicVolume"].get<double>(), 0.3, 1e-6);
        // The press on the music track must leave the other volume at its full value.
        EXPECT_EQ(s["options"]["effectsVolume"], 1.0);
        EXPECT_FALSE(s["options"]["isScreenShakeAllowed"].get<bool>());
        EXPECT_EQ(s["options"]["language"], "fr");
        EXPECT_EQ(s["language"], "fr") << "switched in play";
        EXPECT_EQ(Ask(game, Text("uiOptionsMusicRowLabel"))["text"], std::string("Musique"));
        EXPECT_EQ(Ask(game, Text("uiBtnLanguage"))["text"], std::string("Français"));
        // Finish comes before the preferences file is read below, and the end of the block
        // destroys this process object before the second one is made on the same folder.
        EXPECT_EQ(game.Finish(), 0) << game.Log();
    }
    // If the file is missing, the stream yields nothing and stored stays empty, so the search
    // below fails instead of passing unnoticed.
    std::ifstream prefs(save / "prefs.json");
    const std::string stored((std::istreambuf_iterator<char>(prefs)), {});
    EXPECT_NE(stored.find("optionMusicVolume"), std::string::npos) << stored;
    // The saved game is checked only if this run wrote one. The substring "option" may appear
    // nowhere in the dumped record, neither in a key nor in a value.
    if (fs::exists(save / "SavedGame.dat")) {
        const std::string record = savedfile::Read(save).dump();
        EXPECT_EQ(record.find("option"), std::string::npos) << "the saved game's format is unchanged: " << record;
    }

    GameProcess game(work / "second", save, {"--window", "1920x1080", "--lang", "en"});
    Ask(game, Frames(300));
    // Read before the options screen is opened in this run, so the values must have been applied
    // at startup and not by showing the panel. The run is again given --lang en, which makes "fr"
    // proof of the stored choice.
    const json s = Ask(game, State());
    EXPECT_NEAR(s["options"]["heardMusicVolume"].get<double>(), 0.3, 1e-6);
    EXPECT_FALSE(s["options"]["isScreenShakeAllowed"].get<bool>());
    EXPECT_EQ(s["language"], "fr") << "the player's choice wins over the device's";

    Ask(game, Click("uiBtnOptions"));
    Ask(game, Click("uiBtnCleanData"));
    Ask(game, Frames(3));
    Ask(game, Click("uiBtnWipeSettings"));
    Ask(game, Frames(5));
    // The wipe button only brings up the warning; the state is read after this confirmation and a
    // few frames more.
    Ask(game, Click("uiBtnOKConfirmWipeData"));
    Ask(game, Frames(10));
    const json wiped = Ask(game, State());
    EXPECT_EQ(wiped["options"]["heardMusicVolume"], 1.0);
    EXPECT_TRUE(wiped["options"]["isScreenShakeAllowed"].get<bool>());
    // The option goes back to "device", while the language in use becomes "en", the one given by
    // --lang.
    EXPECT_EQ(wiped["options"]["language"], "device");
    EXPECT_EQ(wiped["language"], "en");
    EXPECT_EQ(Ask(game, Text("uiBtnLanguage"))["text"], std::string("Device’s"));
    EXPECT_EQ(game.Finish(), 0) << game.Log();
}

TEST(Options, QuittingALevelInPlayAsksFirst) {
    // At the menu over no level, the quit button quits at once: nothing answers after it.
    RunResult idle = RunGame({"--window", "800x600"}, {Frames(300), Click("uiBtnQuitter"), Frames(5), State()});
    EXPECT_EQ(idle.exitCode, 0) << idle.stderrText;
    // Four commands were sent but only the frames and the click are answered, which is how the
    // test sees that the game has gone.
    EXPECT_EQ(idle.answers.size(), 2u);

    RunResult r = RunGame({"--window", "800x600", "--level", "1", "--seed", "3"},
                          {Frames(300),
                           Click("uiBtnPause"),
                           Frames(2),
                           Click("uiBtnQuitter"),
                           Frames(3),
                           State(),
                           {{"cmd", "key"}, {"key", "Escape"}, {"state", "tap"}},
                           Frames(3),
                           State(),
                           Click("uiBtnQuitter"),
                           Frames(3),
                           Text("uiTxtConfirmQuitPanel"),
                           Click("uiBtnOKConfirmQuit"),
                           Frames(5),
                           State()});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    // Guards the indexes up to 11 used below. More than 13 answers passes here on purpose, so that
    // the checks on the panel still run before the exact count is tested at the end.
    ASSERT_GE(r.answers.size(), 13u);
    auto shown = [](const json& s, const char* name) {
        for (const auto& item : s["shown"])
            if (item == name) return true;
        return false;
    };
    EXPECT_TRUE(shown(r.answers[5], "uiConfirmQuitPanel")) << "asked, still running";
    EXPECT_TRUE(r.answers[5]["jeuEnPause"].get<bool>());
    EXPECT_FALSE(shown(r.answers[8], "uiConfirmQuitPanel")) << "Escape cancels";
    EXPECT_TRUE(r.answers[8]["jeuEnPause"].get<bool>()) << "and the level waits, paused";
    EXPECT_NE(r.answers[11]["text"].get<std::string>().find("Quit this level"), std::string::npos);
    // Of the 15 commands, the confirming click is the thirteenth; the frames and state after it
    // must stay unanswered.
    EXPECT_EQ(r.answers.size(), 13u) << "confirmed: the game ends";
}

}  // namespace
