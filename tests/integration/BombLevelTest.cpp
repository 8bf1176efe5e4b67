// A bomb level headless: a frog that sits still is bombed and loses; the "Jump" action lifts the frog; the
// built-in player leaps over every bomb and wins.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

// Runs the same level with the same seed and a fixed step of 0.05 simulated seconds per frame, so
// the tests differ only in their input: none, one scripted jump, or the built-in player. Each
// starts its own game process and judges it from the state answers alone.
const std::vector<std::string> kBombLevel = {"--window", "640x360", "--sim-dt", "0.05", "--level", "7", "--seed", "5"};

json Until(int frames) { return {{"cmd", "frames"}, {"n", frames}, {"until", {{"niveauTermine", true}}}}; }

TEST(BombLevel, AFrogThatNeverJumpsIsBombedAndLoses) {
    // At most 2000 frames, or 100 simulated seconds, and no input; the state is asked for last, so
    // it is the answer that back() gives.
    RunResult r = RunGame(kBombLevel, {Until(2000), {{"cmd", "state"}}});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json& end = r.answers.back();
    EXPECT_TRUE(end["niveauTermine"].get<bool>());
    EXPECT_FALSE(end["gagne"].get<bool>());
    EXPECT_TRUE(end["hasBeenBombed"].get<bool>());
    EXPECT_EQ(end["score"].get<double>(), 0);
}

TEST(BombLevel, TheJumpActionLiftsTheFrogForUnderASecond) {
    // The first look comes after 40 frames (2 s), the second 2 frames (0.1 s) after the tap, the
    // third 20 frames later, so the frog must be down again 1.1 s after the tap.
    RunResult r = RunGame(kBombLevel, {{{"cmd", "frames"}, {"n", 40}},
                                       {{"cmd", "state"}},
                                       {{"cmd", "action"}, {"name", "Jump"}, {"state", "tap"}},
                                       {{"cmd", "frames"}, {"n", 2}},
                                       {{"cmd", "state"}},
                                       {{"cmd", "frames"}, {"n", 20}},
                                       {{"cmd", "state"}}});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<bool> jumping;
    // Only state answers carry this key, so the three looks are kept in order and the other
    // answers drop out.
    for (const json& a : r.answers)
        if (a.contains("isJumping")) jumping.push_back(a["isJumping"].get<bool>());
    EXPECT_EQ(jumping, (std::vector<bool>{false, true, false}));
}

TEST(BombLevel, TheBuiltInPlayerJumpsEveryBombAndWins) {
    std::vector<json> script;
    // 100 looks, 7 frames (0.35 s) apart, cover 35 simulated seconds; a jump lasting longer than
    // 0.35 s cannot fall between two of them.
    for (int i = 0; i < 100; ++i) {
        script.push_back({{"cmd", "frames"}, {"n", 7}});
        script.push_back({{"cmd", "state"}});
    }
    std::vector<std::string> args = kBombLevel;
    args.push_back("--autoplay");
    RunResult r = RunGame(args, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    bool jumped = false, ended = false;
    for (const json& a : r.answers) {
        if (!a.contains("isJumping")) continue;
        jumped = jumped || a["isJumping"].get<bool>();
        if (!a["niveauTermine"].get<bool>()) continue;
        ended = true;
        EXPECT_TRUE(a["gagne"].get<bool>());
        EXPECT_FALSE(a["hasBeenBombed"].get<bool>());
        // Only the first finished state counts, since the built-in player goes on playing after a
        // win.
        break;
    }
    // Without this, a run that never finished would skip the checks inside the loop and pass
    // unnoticed.
    EXPECT_TRUE(ended) << "the bombing did not end";
    EXPECT_TRUE(jumped);
}

}  // namespace
