// The end-of-level result card: its figures agree with the level's state, won or lost, score or none, and it
// leaves with the level.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json UntilEnded() { return {{"cmd", "frames"}, {"n", 40000}, {"until", {{"niveauTermine", true}}}}; }
json Text(const std::string& name) { return {{"cmd", "text"}, {"name", name}}; }
json Find(const std::string& name) { return {{"cmd", "find"}, {"name", name}}; }

struct Figures {
    std::string score, destroyed, lost, stars;
    bool shown = false;
};

// The answers from index `at` on: the four texts, then the card's find.
Figures Read(const RunResult& r, size_t at) {
    return {r.answers[at]["text"], r.answers[at + 1]["text"], r.answers[at + 2]["text"], r.answers[at + 3]["text"],
            r.answers[at + 4]["active"].get<bool>()};
}

std::vector<json> ReadFigures() {
    return {Text("uiTxtResultScore"), Text("uiTxtResultFliesDestroyed"), Text("uiTxtResultFliesLost"),
            Text("uiTxtResultStarsEarned"), Find("uiResultPanel")};
}

int Count(const json& state, const char* flag) {
    int n = 0;
    for (const auto& fly : state["Opponents"])
        if (!fly.is_null() && fly[flag].get<bool>()) ++n;
    return n;
}

TEST(ResultPanel, ALostLevelWithNoScoreStillShowsItsFigures) {
    // Nothing fires: the flies get through until a bomb ends it, the score is 0 and no star is earned. The state is
    // read as the level ends: flies still flying after that are not the level's.
    std::vector<json> script = {UntilEnded(), {{"cmd", "state"}}, Frames(60)};
    for (const json& c : ReadFigures()) script.push_back(c);
    script.push_back({{"cmd", "click"}, {"name", "uiBtnNextOrReload"}});
    script.push_back(Frames(5));
    script.push_back(Find("uiResultPanel"));
    RunResult r = RunGame({"--window", "720x1560", "--sim-dt", "0.05", "--level", "1", "--seed", "7"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.answers.size(), script.size());
    const json& s = r.answers[1];
    ASSERT_FALSE(s["gagne"].get<bool>());
    const Figures f = Read(r, 3);
    EXPECT_TRUE(f.shown);
    EXPECT_EQ(f.score, "0%");
    EXPECT_EQ(f.destroyed, "0");
    EXPECT_EQ(f.lost, std::to_string(Count(s, "lost")));
    EXPECT_GT(Count(s, "lost"), 0);
    EXPECT_EQ(f.stars, "+0");
    EXPECT_FALSE(r.answers.back()["active"].get<bool>()) << "the retry's get-ready ribbon carries no result";
}

TEST(ResultPanel, AWonLevelShowsTheScoreTheFliesAndTheStarsCredited) {
    for (const char* lang : {"en", "fr"}) {
        std::vector<json> script = {Frames(200), {{"cmd", "state"}}, UntilEnded(), {{"cmd", "autoplay"}, {"on", false}},
                                    Frames(200), {{"cmd", "state"}}};
        for (const json& c : ReadFigures()) script.push_back(c);
        RunResult r = RunGame(
            {"--window", "1920x1080", "--sim-dt", "0.05", "--level", "1", "--seed", "3", "--autoplay", "--lang", lang},
            script);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        ASSERT_EQ(r.answers.size(), script.size());
        const json& before = r.answers[1];
        const json& s = r.answers[5];
        ASSERT_TRUE(s["gagne"].get<bool>()) << lang;
        const Figures f = Read(r, 6);
        EXPECT_TRUE(f.shown);
        const std::string percent = std::string(lang) == "fr" ? " %" : "%";
        EXPECT_EQ(f.score, std::to_string(int(s["score"].get<double>())) + percent);
        EXPECT_EQ(f.destroyed, std::to_string(Count(s, "eaten")));
        EXPECT_EQ(f.lost, std::to_string(Count(s, "lost")));
        EXPECT_EQ(f.stars, "+" + std::to_string(s["nbStars"].get<int>() - before["nbStars"].get<int>()));
        EXPECT_NE(f.stars, "+0");
    }
}

}  // namespace
