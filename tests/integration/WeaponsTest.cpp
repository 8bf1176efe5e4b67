// The weapons in the running game, headless and scripted: level 1 with a saved arsenal, the basic gun sweeping the
// screen until flies die, the guns switched and cycled by their actions, a bomb launched and its blast.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FlyState.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

json State() { return {{"cmd", "state"}}; }
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Action(const char* name, const char* state) { return {{"cmd", "action"}, {"name", name}, {"state", state}}; }
json Pointer(int x, int y) { return {{"cmd", "pointer"}, {"x", x}, {"y", y}, {"state", "move"}}; }

// A saved game with 200 of each gun's ammunition, 50 of each bomb and one glass shield, where RunGame looks for it.
void SaveArsenal() {
    namespace fs = std::filesystem;
    const fs::path save = RunGameFolder() / "save";
    fs::create_directories(save);
    const std::string record =
        R"({"isVibrationAllowed":true,"isMute":false,"currentLevel":1,"bonuses":"00010000",)"
        R"("munitions":"200200200050050","nbStars":0,"unlockedLevels":"","beatenBosses":"","equipment":"",)"
        R"("equipmentColors":"","unlockedPiecesOfStuff":""})";
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < record.size(); i += 3) {
        const unsigned n = (unsigned char)record[i] << 16 |
                           (i + 1 < record.size() ? (unsigned char)record[i + 1] << 8 : 0) |
                           (i + 2 < record.size() ? (unsigned char)record[i + 2] : 0);
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += i + 1 < record.size() ? alphabet[n >> 6 & 63] : '=';
        out += i + 2 < record.size() ? alphabet[n & 63] : '=';
    }
    std::ofstream(save / "SavedGame.dat") << out;
}

TEST(Weapons, TheFrogShootsFliesSwitchesGunsAndBombs) {
    SaveArsenal();
    // The frog stands in the open: the shield takes the bomb the wave drops on it after its fifteenth fly.
    std::vector<json> script = {Frames(240), State(), Action("Bonus2", "tap"), Action("Fire", "down")};
    // The basic gun in three columns, two seconds each, for twelve seconds: the flies wander through them.
    for (int i = 0; i < 6; ++i) {
        script.push_back(Pointer(160 * (1 + i % 3), 25));
        script.push_back(Frames(120));
    }
    script.push_back(State());  // 2
    script.push_back(Action("Weapon2", "tap"));
    script.push_back(Frames(30));
    script.push_back(State());  // 3: the fast gun firing
    script.push_back(Action("Next Weapon", "tap"));
    script.push_back(Frames(30));
    script.push_back(State());  // 4: the flame thrower
    script.push_back(Action("Weapon4", "tap"));
    script.push_back(Frames(130));
    script.push_back(State());  // 5: the laser
    script.push_back(Action("Fire", "up"));
    script.push_back(Action("Bomb", "tap"));
    script.push_back(Frames(5));
    script.push_back(State());  // 6: the bomb on its way, the laser in hand again
    for (int x : {160, 480}) {  // two more, their blasts a third of the screen above the frog
        script.push_back(Pointer(x, 25));
        script.push_back(Frames(2));
        script.push_back(Action("Bomb", "tap"));
        script.push_back(Frames(90));
    }
    script.push_back(State());  // 7
    RunResult r = RunGame({"--window", "640x360", "--level", "1", "--seed", "5"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<json> states;
    for (const json& a : r.answers)
        if (a.contains("munitions")) states.push_back(a);
    ASSERT_EQ(states.size(), 7u);

    const json& start = states[0]["munitions"];
    EXPECT_TRUE(start["isInitialized"].get<bool>());
    EXPECT_EQ(start["CurrentWeapon"], "Arme_001");
    EXPECT_EQ(start["nbMunitions"], json::array({200, 200, 200, 50, 50}));
    EXPECT_EQ(start["counters"], json::array({"∞", "200", "200", "200", "050"}));

    EXPECT_TRUE(Hurt(states[1])) << "the basic gun hit nothing";
    EXPECT_EQ(states[1]["munitions"]["nbMunitions"][0], 200);  // it costs nothing

    const json& fast = states[2]["munitions"];
    EXPECT_EQ(fast["CurrentWeapon"], "Arme_002");
    EXPECT_NEAR(fast["nbMunitions"][0].get<int>(), 200 - 5, 1);  // 0.1 s a round for half a second
    EXPECT_EQ(fast["counters"][1], std::to_string(fast["nbMunitions"][0].get<int>()));

    const json& flame = states[3]["munitions"];
    EXPECT_EQ(flame["CurrentWeapon"], "Arme_003");
    EXPECT_TRUE(flame["flame"].get<bool>());
    EXPECT_LT(flame["nbMunitions"][1].get<int>(), 200);

    const json& laser = states[4]["munitions"];
    EXPECT_EQ(laser["CurrentWeapon"], "Arme_004");
    EXPECT_FALSE(laser["flame"].get<bool>());
    EXPECT_NEAR(laser["nbMunitions"][2].get<int>(), 200 - 3, 1);  // one a second

    const json& bomb = states[5]["munitions"];
    EXPECT_EQ(bomb["nbMunitions"][3], 49);
    EXPECT_EQ(bomb["CurrentWeapon"], "Arme_004");
    EXPECT_GT(bomb["fury"].get<double>(), 0);

    ASSERT_FALSE(states[6]["niveauTermine"].get<bool>());
    EXPECT_EQ(states[6]["munitions"]["nbMunitions"][3], 47);
    EXPECT_GT(states[6]["killedOpponents"].get<int>(), states[1]["killedOpponents"].get<int>())
        << "bombs killed nothing";
}

}  // namespace
