// The built-in player, headless on the simulated clock: it wins level 1, presses on to level 2 and wins it too.
#include <gtest/gtest.h>

#include "GameProcess.h"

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
    RunResult a = RunGame(args, script), b = RunGame(args, script);
    ASSERT_EQ(a.exitCode, 0) << a.stderrText;
    ASSERT_EQ(b.exitCode, 0) << b.stderrText;
    ASSERT_EQ(a.answers.size(), 2u);
    int eaten = 0;
    for (const json& fly : a.answers[1]["Opponents"]) eaten += fly["eaten"].get<bool>();
    EXPECT_GE(eaten, 10) << "too few flies shot for the replay to prove much";
    EXPECT_EQ(a.answers[1].dump(), b.answers[1].dump());
}

}  // namespace
