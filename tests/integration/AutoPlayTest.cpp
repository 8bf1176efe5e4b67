// The built-in player, headless on the simulated clock: it wins level 1, presses on to level 2 and wins it too.
#include <gtest/gtest.h>

#include "GameProcess.h"
#include "SavedGameFile.h"

namespace {

using nlohmann::json;

struct LevelEnd {
    int level = 0;
    bool won = false;
    double score = 0;
    int at = -1;  // index of the answer
};

// The first end of each level, in order.
std::vector<LevelEnd> Ends(const RunResult& r) {
    std::vector<LevelEnd> ends;
    for (size_t i = 0; i < r.answers.size(); ++i) {
        const json& s = r.answers[i];
        if (!s.contains("niveauTermine") || !s["niveauTermine"].get<bool>()) continue;
        const int level = s["level"].get<int>();
        if (!ends.empty() && ends.back().level == level) continue;
        ends.push_back({level, s["gagne"].get<bool>(), s["score"].get<double>(), int(i)});
    }
    return ends;
}

TEST(AutoPlay, WinsLevelOneThenGoesOnAndWinsLevelTwo) {
    // Half a simulated second between states, two simulated minutes (both levels take about 70 seconds).
    std::vector<json> script;
    for (int i = 0; i < 240; ++i) {
        script.push_back({{"cmd", "frames"}, {"n", 10}});
        script.push_back({{"cmd", "state"}});
    }
    RunResult r =
        RunGame({"--window", "640x360", "--sim-dt", "0.05", "--level", "1", "--seed", "7", "--autoplay"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const std::vector<LevelEnd> ends = Ends(r);
    ASSERT_GE(ends.size(), 2u) << "the player did not finish two levels";
    EXPECT_EQ(ends[0].level, 1);
    EXPECT_TRUE(ends[0].won) << "level 1 lost at " << ends[0].score;
    EXPECT_GE(ends[0].score, 50);
    EXPECT_EQ(ends[1].level, 2) << "the player did not press on to the next level";
    EXPECT_TRUE(ends[1].won) << "level 2 lost at " << ends[1].score;
    EXPECT_GE(ends[1].score, 50);

    // Won levels pay: the score display and the next level's button came after the first win.
    bool nextShown = false;
    for (int i = ends[0].at; i < ends[1].at && !nextShown; ++i)
        for (const auto& name : r.answers[size_t(i)]["shown"])
            if (name == "uiBtnNextOrReload") nextShown = true;
    EXPECT_TRUE(nextShown);
}

// "--seed" promises a replay: the same fights, hits, shakes and pickups, frame for frame.
TEST(AutoPlay, TheSameSeedPlaysTheSameGame) {
    const std::vector<std::string> args = {"--window", "640x360", "--sim-dt", "0.05",      "--level",
                                           "4",        "--seed",  "11",       "--autoplay"};
    const std::vector<json> script = {{{"cmd", "frames"}, {"n", 500}}, {{"cmd", "state"}}};
    // Each from a save of its own: what one run catches and saves (bonuses, ammunition) would change the other.
    auto run = [&](const char* name) {
        const std::filesystem::path save = savedfile::FreshFolder(name);
        std::vector<std::string> withSave = args;
        withSave.insert(withSave.end(), {"--save-dir", save.string()});
        RunResult r = RunGame(withSave, script);
        std::filesystem::remove_all(save);
        return r;
    };
    RunResult a = run("replay-a"), b = run("replay-b");
    ASSERT_EQ(a.exitCode, 0) << a.stderrText;
    ASSERT_EQ(b.exitCode, 0) << b.stderrText;
    ASSERT_EQ(a.answers.size(), 2u);
    int eaten = 0;
    for (const json& fly : a.answers[1]["Opponents"]) eaten += fly["eaten"].get<bool>();
    EXPECT_GE(eaten, 10) << "too few flies shot for the replay to prove much";
    EXPECT_EQ(a.answers[1].dump(), b.answers[1].dump());
}

// The quiet level 3 speeds up until the in-wave bombs and the crowd win; one of each bonus carries the player through.
TEST(AutoPlay, WithABonusOfEachItWinsTheQuietLevelThree) {
    namespace fs = std::filesystem;
    const fs::path save = savedfile::FreshFolder("autoplay3");
    savedfile::Write(save, {{"isVibrationAllowed", true},
                            {"isMute", true},
                            {"currentLevel", 3},
                            {"bonuses", "01010101"},
                            {"munitions", "200200200050050"},
                            {"nbStars", 0}});
    std::vector<json> script;
    for (int i = 0; i < 240; ++i) {
        script.push_back({{"cmd", "frames"}, {"n", 20}, {"until", {{"niveauTermine", true}}}});
        script.push_back({{"cmd", "state"}});
    }
    RunResult r = RunGame({"--window", "640x360", "--sim-dt", "0.05", "--level", "3", "--seed", "2", "--autoplay",
                           "--save-dir", save.string()},
                          script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    bool used[4] = {};
    for (const json& s : r.answers)
        if (s.contains("bonusesActive"))
            for (int b = 0; b < 4; ++b) used[b] = used[b] || s["bonusesActive"][b].get<bool>();
    for (int b = 0; b < 4; ++b) EXPECT_TRUE(used[b]) << "bonus " << b + 1 << " never used";
    const std::vector<LevelEnd> ends = Ends(r);
    ASSERT_FALSE(ends.empty()) << "level 3 did not end";
    EXPECT_EQ(ends[0].level, 3);
    EXPECT_TRUE(ends[0].won) << "level 3 lost at " << ends[0].score;
    fs::remove_all(save);
}

}  // namespace
