// The game flow end to end, headless and scripted: start-up to the menu, level 1 from the flag, its announcement,
// every fly released, the level lost (nothing fires yet), the lose message with its retry button, the retry.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

json State() { return {{"cmd", "state"}}; }
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Find(const std::string& name) { return {{"cmd", "find"}, {"name", name}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }

// A linear search through a JSON array of names. An empty array gives false, and an item that is
// not a string simply compares unequal.
bool Has(const json& list, const std::string& name) {
    for (const auto& item : list)
        if (item == name) return true;
    return false;
}

// A state without "Opponents" counts as nothing released. Null entries are skipped before
// "activated" is read, because a null JSON value has no fields to look up.
bool AnyReleased(const json& s) {
    if (!s.contains("Opponents")) return false;
    for (const auto& fly : s["Opponents"])
        if (!fly.is_null() && fly["activated"].get<bool>()) return true;
    return false;
}

TEST(GameFlow, StartsUpToTheMainMenu) {
    RunResult r = RunGame({"--window", "640x360"}, {Frames(600), State(), Find("uiPauseDim")});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.answers.size(), 3u);
    EXPECT_FALSE(r.answers[2]["active"].get<bool>()) << "the menu over no level is not dimmed";
    const json& s = r.answers[1];
    ASSERT_TRUE(s["ok"].get<bool>()) << s.dump();
    EXPECT_TRUE(s["isInitialized"].get<bool>());
    EXPECT_TRUE(s["isMenuOpen"].get<bool>());
    EXPECT_EQ(s["level"], 0);
    EXPECT_TRUE(Has(s["shown"], "uiMenuPanel"));
    EXPECT_FALSE(Has(s["shown"], "uiKorvaneLoadingPanel"));
    EXPECT_FALSE(Has(s["shown"], "uiBtnReprendre")) << "no saved game: nothing to resume";
}

TEST(GameFlow, PauseDimsTheLevelUnderTheMenuUntilResumed) {
    // Each command gives one answer, so the checks go by position: 1, 4 and 8 are the three looks
    // at the dim layer (playing, paused, resumed), 5 and 9 the states after the pause and after
    // the resume.
    RunResult r = RunGame({"--window", "640x360", "--level", "1", "--seed", "3"},
                          {Frames(300), Find("uiPauseDim"), Click("uiBtnPause"), Frames(2), Find("uiPauseDim"), State(),
                           Click("uiBtnReprendre"), Frames(2), Find("uiPauseDim"), State()});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.answers.size(), 10u);
    EXPECT_FALSE(r.answers[1]["active"].get<bool>()) << "playing";
    EXPECT_TRUE(r.answers[5]["jeuEnPause"].get<bool>());
    EXPECT_TRUE(r.answers[4]["active"].get<bool>()) << "paused, menu shown";
    EXPECT_FALSE(r.answers[9]["jeuEnPause"].get<bool>());
    EXPECT_FALSE(r.answers[8]["active"].get<bool>()) << "resumed";
}

TEST(GameFlow, LevelOneFromTheFlagIsLostThenRetried) {
    // Half-second steps for four simulated minutes, a state after each; 20 frames a second keeps the run short.
    std::vector<json> script;
    // Each turn adds two commands, so even answers belong to Frames and odd ones to State. 480
    // turns of 10 frames at 0.05 s make 240 simulated seconds.
    for (int i = 0; i < 480; ++i) {
        script.push_back(Frames(10));
        script.push_back(State());
    }
    RunResult r = RunGame({"--window", "640x360", "--sim-dt", "0.05", "--level", "1", "--seed", "7"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    // Indexes into the answers, with -1 for not seen yet. Each is set once, by the first state
    // that shows its event, so comparing them compares the order in which the events happened.
    int announced = -1, released = -1, ended = -1, retryShown = -1;
    json endState;
    for (size_t i = 0; i < r.answers.size(); ++i) {
        const json& s = r.answers[i];
        // Only states carry "level"; the answers to Frames are passed over here, before fields
        // they lack are read.
        if (!s.contains("level")) continue;
        if (announced < 0 && s["message"] == "GET READY" && Has(s["shown"], "uiMessagePanel")) announced = int(i);
        if (released < 0 && AnyReleased(s)) released = int(i);
        if (ended < 0 && s["niveauTermine"].get<bool>()) {
            ended = int(i);
            endState = s;
        }
        // The button counts only from the end of the level on. It may appear in the very state
        // that shows the end, which is why the later check accepts equal indexes.
        if (ended >= 0 && retryShown < 0 && Has(s["shown"], "uiBtnNextOrReload")) retryShown = int(i);
        if (retryShown >= 0) break;
    }
    ASSERT_GE(announced, 0) << "no get-ready message";
    // Strictly later: the announcement must have been seen in at least one state before the first
    // with a fly released. The level's end may share a state with the release, so the next check
    // is looser.
    ASSERT_GT(released, announced) << "no fly released after the announcement";
    ASSERT_GE(ended, released) << "the level never ended";
    EXPECT_EQ(endState["level"], 1);
    EXPECT_FALSE(endState["gagne"].get<bool>());
    // A frog that never moves is under the bomb the wave drops after its fifteenth fly.
    EXPECT_TRUE(endState["hasBeenBombed"].get<bool>());
    EXPECT_FALSE(endState["isMenuOpen"].get<bool>());
    ASSERT_GE(retryShown, ended) << "no retry button";
    const json& lost = r.answers[size_t(retryShown)];
    EXPECT_TRUE(Has(lost["shown"], "uiMessagePanel"));
    EXPECT_FALSE(lost["message"].get<std::string>().empty());
    EXPECT_NE(lost["message"], "GET READY");
    EXPECT_TRUE(lost["hasDringPlayed"].get<bool>());

    // Retry: the same level from its start.
    RunResult retry = RunGame({"--window", "640x360", "--sim-dt", "0.05", "--level", "1", "--seed", "7"}, [&] {
        // The second run replays the first up to the state that showed the button, with the same
        // seed and step so that it gets to the same point. That state has an odd index: for 41, 41
        // / 2 + 1 = 21 pairs, so commands 0 to 41 are copied and the click comes right after.
        std::vector<json> s(script.begin(), script.begin() + 2 * (retryShown / 2 + 1));
        s.push_back({{"cmd", "click"}, {"name", "uiBtnNextOrReload"}});
        s.push_back(Frames(2));
        s.push_back(State());
        return s;
    }());
    ASSERT_EQ(retry.exitCode, 0) << retry.stderrText;
    ASSERT_GE(retry.answers.size(), 3u);
    // Counted from the back, the last three answers are the click, the two frames and the state,
    // whatever the length of the replayed part.
    const json& click = retry.answers[retry.answers.size() - 3];
    EXPECT_TRUE(click["ok"].get<bool>()) << click.dump();
    const json& again = retry.answers.back();
    EXPECT_EQ(again["level"], 1);
    EXPECT_FALSE(again["niveauTermine"].get<bool>());
    EXPECT_TRUE(again["isLevelReady"].get<bool>());
    // The message panel may be up again after the retry, but only with the new announcement, not
    // with the lose message.
    EXPECT_FALSE(Has(again["shown"], "uiMessagePanel") && again["message"] != "GET READY");
    EXPECT_FALSE(AnyReleased(again));
}

}  // namespace
