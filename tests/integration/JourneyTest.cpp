// A new player's first session and the next one, headless: the world tour's first area, levels won by the
// built-in player, the stars they pay spent in the arsenal, quit; the next start resumes at the next level with
// the stars and the ammunition kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"
#include "SavedGameFile.h"

namespace {

using nlohmann::json;

json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
json State() { return {{"cmd", "state"}}; }
json UntilEnd(int level) {
    return {{"cmd", "frames"}, {"n", 6000}, {"until", {{"level", level}, {"niveauTermine", true}}}};
}

bool Has(const json& list, const std::string& name) {
    for (const auto& item : list)
        if (item == name) return true;
    return false;
}

TEST(Journey, ANewPlayerWinsShopsQuitsAndResumesWithEverythingKept) {
    // The test has its own save folder, shared by both runs. RunGame puts a --save-dir of its own
    // earlier on the command line, and the one given here has to win, as the saved game is read
    // from this folder below.
    const std::filesystem::path save = savedfile::FreshFolder("journey");
    const std::vector<std::string> args = {"--window", "640x360", "--sim-dt",   "0.05",
                                           "--seed",   "7",       "--save-dir", save.string()};
    std::vector<std::string> autoplay = args;
    autoplay.push_back("--autoplay");

    // The player goes on from level to level until it can pay for the cheapest bonus (8 stars), then hands over.
    const json earned = {{"cmd", "frames"},
                         {"n", 12000},
                         {"until", {{"niveauTermine", true}, {"gagne", true}, {"nbStars", {{"atLeast", 8}}}}}};
    // Answers are read by position: 1 is the first menu, 5 the wait for level 1 and 6 its result,
    // 7 the wait for the stars, 10 the state before shopping, 19 the state after the purchase and
    // 20 the quit. Adding a command shifts all that follow. Autoplay is turned off before the
    // shopping so that only the script's clicks act there.
    RunResult first = RunGame(autoplay, {Frames(600),
                                         State(),
                                         Click("uiBtnCurrentWorldTour"),
                                         Frames(2),
                                         Click("uiBtnSelectLevel01"),
                                         UntilEnd(1),
                                         State(),
                                         earned,
                                         {{"cmd", "autoplay"}, {"on", false}},
                                         Frames(300),
                                         State(),
                                         Click("uiBtnEndLevelArsenal"),
                                         Frames(3),
                                         Click("uiBtnArsenalBonuses"),
                                         Frames(3),
                                         Click("uiBtnBuyBonus001"),
                                         Frames(2),
                                         Click("uiBtnOKBuyBonus001"),
                                         Frames(5),
                                         State(),
                                         {{"cmd", "quit"}}});
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(first.answers.size(), 21u) << first.stderrText;
    for (const json& a : first.answers) ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_FALSE(Has(first.answers[1]["shown"], "uiBtnReprendre")) << "a new player has nothing to resume";
    EXPECT_EQ(first.answers[1]["nbStars"], 0);
    // A wait says in "reached" whether its condition was met or its frames ran out, so this is
    // checked apart from the "ok" of each answer.
    ASSERT_TRUE(first.answers[5]["reached"].get<bool>()) << "level 1 never ended";
    const json& afterOne = first.answers[6];
    EXPECT_TRUE(afterOne["gagne"].get<bool>()) << "level 1 lost at " << afterOne["score"];
    EXPECT_GE(afterOne["nbStars"].get<int>(), 2) << "a won level of area 1 pays its area star and a score star";
    ASSERT_TRUE(first.answers[7]["reached"].get<bool>()) << "too few stars earned to shop";
    const json& won = first.answers[10];
    // The level and the stars are taken from the run, as they depend on how well the levels went.
    // Having won level 4 with 9 stars, say, the test expects 1 star left and level 5 in the saved
    // game.
    const int level = won["level"].get<int>(), stars = won["nbStars"].get<int>();
    ASSERT_TRUE(won["gagne"].get<bool>());
    const json& bought = first.answers[19];
    EXPECT_TRUE(Has(bought["shown"], "uiArsenalPanel"));
    EXPECT_EQ(bought["nbStars"], stars - 8);
    // The purchase is seen on both sides: 8 stars fewer and one more in the first bonus slot,
    // compared with the state just before the arsenal was opened.
    EXPECT_EQ(bought["bonuses"][0], won["bonuses"][0].get<int>() + 1);

    // RunGame returns only when the game has ended, so the file read here is what the session left
    // behind after its quit.
    const json saved = savedfile::Read(save);
    EXPECT_EQ(saved["currentLevel"], level + 1);
    EXPECT_EQ(saved["nbStars"], stars - 8);

    // Stocks are compared on the resumed level's first frame: pickups may be caught soon after.
    RunResult next =
        RunGame(args, {Frames(600), State(), Click("uiBtnReprendre"), Frames(1), State(), Frames(60), State()});
    // This run takes args and not autoplay: nobody plays, so the stocks change only by what the
    // level itself does.
    ASSERT_EQ(next.exitCode, 0) << next.stderrText;
    ASSERT_EQ(next.answers.size(), 7u) << next.stderrText;
    EXPECT_TRUE(Has(next.answers[1]["shown"], "uiBtnReprendre"));
    const json& resumed = next.answers[4];
    EXPECT_EQ(resumed["level"], level + 1);
    EXPECT_EQ(resumed["nbStars"], stars - 8);
    EXPECT_EQ(resumed["munitions"]["nbMunitions"], bought["munitions"]["nbMunitions"]);
    EXPECT_EQ(resumed["bonuses"], bought["bonuses"]);
    // 60 frames after the resumed state, 3 seconds at this step, the level must still be the same
    // and be running with the menu closed.
    const json& playing = next.answers[6];
    EXPECT_EQ(playing["level"], level + 1);
    EXPECT_FALSE(playing["isMenuOpen"].get<bool>());
    EXPECT_TRUE(playing["isLevelReady"].get<bool>());
    // Reached only when no ASSERT ended the test early; after such a failure the folder stays on
    // disk.
    std::filesystem::remove_all(save);
}

}  // namespace
