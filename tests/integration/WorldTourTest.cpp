// The world tour and the resume button end to end, headless: a new player starts area 1 from the tour; a saved
// game's level comes back through the resume button; an area bought with saved stars starts at its first level.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"
#include "SavedGameFile.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Each command in a script gets one answer, so r.answers[i] belongs to the i-th command, counted
// from 0. Adding or removing a command shifts the indices the tests use.
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
json Find(const std::string& name) { return {{"cmd", "find"}, {"name", name}}; }
json State() { return {{"cmd", "state"}}; }

// Every test works on its own save folder. WriteSave has to come before Run, because the game is
// started on that folder, and ReadSave after it, to see what the game left there.
class WorldTour : public ::testing::Test {
protected:
    fs::path save;
    void SetUp() override {
        save = savedfile::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(save); }
    // unlocked and bosses hold one digit per area, the first for area 1: "11100000" means areas 1
    // to 3 are open. The remaining fields are the same for every test.
    void WriteSave(int level, int stars, const std::string& unlocked, const std::string& bosses) {
        json r = {{"isVibrationAllowed", true},
                  {"isMute", false},
                  {"currentLevel", level},
                  {"bonuses", ""},
                  {"munitions", ""},
                  {"nbStars", stars},
                  {"unlockedLevels", unlocked},
                  {"beatenBosses", bosses},
                  {"equipment", ""},
                  {"equipmentColors", ""},
                  {"unlockedPiecesOfStuff", ""}};
        savedfile::Write(save, r);
    }
    json ReadSave() const { return savedfile::Read(save); }
    RunResult Run(const std::vector<json>& script) {
        return RunGame({"--window", "640x360", "--seed", "3", "--save-dir", save.string()}, script);
    }
};

// Compares item by item; an empty list gives false.
bool Has(const json& list, const std::string& name) {
    for (const auto& item : list)
        if (item == name) return true;
    return false;
}

TEST_F(WorldTour, ANewPlayerStartsTheFirstAreaFromTheTour) {
    RunResult r = Run({Frames(600), Click("uiBtnCurrentWorldTour"), Frames(2), Find("uiSelectLevelPanel"),
                       Find("uiBtnLevel02Cost"), Click("uiBtnSelectLevel01"), Frames(60), State()});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Checked before any indexing: eight commands, so 3 is the tour panel, 4 the cost of area 2
    // and 7 the final state.
    ASSERT_EQ(r.answers.size(), 8u) << r.stderrText;
    for (const json& a : r.answers) ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_TRUE(r.answers[3]["active"].get<bool>()) << "the tour is shown";
    EXPECT_TRUE(r.answers[4]["active"].get<bool>()) << "area 2 is for sale";
    const json& s = r.answers[7];
    EXPECT_EQ(s["level"], 1);
    EXPECT_FALSE(s["isMenuOpen"].get<bool>());
    EXPECT_TRUE(s["isLevelReady"].get<bool>());
    EXPECT_FALSE(s["Opponents"].empty());
    EXPECT_FALSE(Has(s["shown"], "uiSelectLevelPanel"));

    // Run has returned by now, so this is what the game left on disk. No save was written
    // beforehand, so the open first area comes from this run.
    const json saved = ReadSave();
    EXPECT_EQ(saved["currentLevel"], 1);
    EXPECT_EQ(saved["unlockedLevels"], "10000000");
    EXPECT_EQ(saved["beatenBosses"], "00000000");
}

TEST_F(WorldTour, TheResumeButtonContinuesTheSavedLevel) {
    // Area 3 starts at level 21, so level 27 lies inside it and the third digit must be set.
    WriteSave(27, 0, "11100000", "11000000");
    RunResult r = Run({Frames(600), State(), Click("uiBtnReprendre"), Frames(60), State()});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.answers.size(), 5u) << r.stderrText;
    // Answer 1 is the state taken before the click, when the button must already be on screen.
    EXPECT_TRUE(Has(r.answers[1]["shown"], "uiBtnReprendre"));
    ASSERT_TRUE(r.answers[2]["ok"].get<bool>()) << r.answers[2].dump();
    const json& s = r.answers[4];
    EXPECT_EQ(s["level"], 27);
    EXPECT_TRUE(s["isBombLevel"].get<bool>());
    EXPECT_FALSE(s["isMenuOpen"].get<bool>());
    EXPECT_TRUE(s["isLevelReady"].get<bool>());
}

TEST_F(WorldTour, AnAreaBoughtWithSavedStarsStartsAtItsFirstLevel) {
    // 180 stars with areas 1 and 2 open; the 30 left at the end make the price of area 3 150.
    WriteSave(14, 180, "11000000", "11000000");
    RunResult r = Run({Frames(600), Click("uiBtnCurrentWorldTour"), Frames(2),
                       Find("uiSelectLevel03OKCancelButtonsPanel"), Click("uiBtnSelectLevel03Unlock"), Frames(2),
                       Find("uiBtnLevel03Cost"), Click("uiBtnSelectLevel03"), Frames(60), State()});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.answers.size(), 10u) << r.stderrText;
    for (const json& a : r.answers) ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_TRUE(r.answers[3]["active"].get<bool>()) << "the tour opens on the area it can sell";
    // An object that is found but hidden still answers ok, which is why the loop above passes and
    // active is checked separately.
    EXPECT_FALSE(r.answers[6]["active"].get<bool>()) << "no price tag once bought";
    // The first level of area 3, not the saved level 14.
    EXPECT_EQ(r.answers[9]["level"], 21);

    const json saved = ReadSave();
    EXPECT_EQ(saved["unlockedLevels"], "11100000");
    EXPECT_EQ(saved["nbStars"], 30);
    EXPECT_EQ(saved["currentLevel"], 21);
}

}  // namespace
