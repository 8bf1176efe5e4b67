// The four bonuses in the running game, headless and scripted: level 1 with saved stocks, each bonus used from its
// action or its button, its scene object found by name, its effect seen in the state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlyState.h"
#include "GameProcess.h"
#include "SavedGameFile.h"

namespace {

using nlohmann::json;

json State() { return {{"cmd", "state"}}; }
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Find(const std::string& name) { return {{"cmd", "find"}, {"name", name}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
json Action(const char* name) { return {{"cmd", "action"}, {"name", name}, {"state", "tap"}}; }
json Pointer(int x, int y) { return {{"cmd", "pointer"}, {"x", x}, {"y", y}, {"state", "move"}}; }

TEST(Bonuses, EachBonusShowsAndDoesWhatItPromises) {
    namespace fs = std::filesystem;
    const fs::path save = savedfile::FreshFolder("bonuses");
    savedfile::Write(save, {{"isVibrationAllowed", true},
                            {"isMute", true},
                            {"currentLevel", 1},
                            {"bonuses", "05050505"},
                            {"munitions", "000000000000000"},
                            {"nbStars", 0}});
    std::vector<json> script = {Frames(300),       Find("glassShield"), Find("rouedentee"), Find("miniFrog1"),
                                Find("miniFrog2"), Action("Bonus3"),    Frames(70),         Find("rouedentee")};
    // The frog, never firing, sweeps the flies' rows with its wheel.
    for (int pass = 0; pass < 3; ++pass)
        for (int x = 40; x <= 600; x += 40) {
            script.push_back(Pointer(pass % 2 ? 640 - x : x, 330 - 60 * pass));
            script.push_back(Frames(6));
        }
    script.push_back(State());  // the wheel's work
    script.push_back(Pointer(320, 40));
    script.push_back(Click("uiBtnBonus4"));
    script.push_back(Click("uiBtnBonus2"));
    script.push_back(Action("Bonus1"));
    script.push_back(Frames(90));
    script.push_back(State());  // all four running
    script.push_back(Find("glassShield"));
    script.push_back(Action("Bonus4"));  // refused while it runs
    script.push_back(Frames(2));
    script.push_back(State());
    script.push_back({{"cmd", "quit"}});
    RunResult r = RunGame({"--window", "640x360", "--level", "1", "--seed", "3", "--save-dir", save.string()}, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<json> found, states;
    for (const json& a : r.answers) {
        if (a.contains("found")) found.push_back(a);
        if (a.contains("Opponents")) states.push_back(a);
    }
    ASSERT_EQ(found.size(), 6u);
    ASSERT_EQ(states.size(), 3u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(found[size_t(i)]["found"].get<bool>()) << i;
        EXPECT_FALSE(found[size_t(i)]["active"].get<bool>()) << "hidden until its bonus: " << i;
    }
    EXPECT_TRUE(found[4]["active"].get<bool>()) << "the saw wheel shows";

    const json& wheel = states[0];
    EXPECT_TRUE(wheel["bonus3Activerouedentee"].get<bool>());
    EXPECT_TRUE(Hurt(wheel)) << "the saw wheel hurt no fly";

    const json& all = states[1];
    for (const char* flag :
         {"bonus1Active", "bonus2Activebouclierantibombe", "bonus3Activerouedentee", "bonus4ActiveMiniFrogs"})
        EXPECT_TRUE(all[flag].get<bool>()) << flag;
    EXPECT_EQ(all["timeScale"], 0.5);
    ASSERT_EQ(all["miniFrogs"].size(), 2u);
    for (const json& mini : all["miniFrogs"]) {
        EXPECT_TRUE(mini["shown"].get<bool>());
        EXPECT_FALSE(mini["isTourelle"].get<bool>());
    }
    // At the frog's height, one on each side of it (sliding at most three units under a fly).
    const double left = all["miniFrogs"][0]["position"][0], right = all["miniFrogs"][1]["position"][0];
    EXPECT_LT(left, right);
    EXPECT_EQ(all["miniFrogs"][0]["position"][1], all["miniFrogs"][1]["position"][1]);
    EXPECT_TRUE(found[5]["active"].get<bool>()) << "the glass shield shows";
    EXPECT_EQ(states[2]["bonuses"][3], all["bonuses"][3]) << "a bonus that runs cannot be used again";
    fs::remove_all(save);
}

}  // namespace
