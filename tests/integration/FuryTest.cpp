// The fury in the running game, headless: the demonstration behind the first main menu, harmless to the saved game
// and the stock and stopped by starting a game; then the training's full bar released by the button and by the
// "Fury" action.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

json State() { return {{"cmd", "state"}}; }
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json FramesUntil(json wanted, int n = 3000) { return {{"cmd", "frames"}, {"n", n}, {"until", std::move(wanted)}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }

// The test runs in two halves: the whole script is built first, with add() keeping the index of
// each block's last answer, then one run plays it and the checks read r.answers at those indexes.
// Every command must therefore give exactly one answer, in order.
TEST(Fury, TheMenuDemonstrationRunsOnceLeavesTheSaveAloneAndTheTrainingsBarGoesBerserk) {
    std::vector<json> script;
    auto add = [&script](std::initializer_list<json> commands) {
        script.insert(script.end(), commands);
        return script.size() - 1;  // the last one's answer
    };
    // 60 frames are one second on this clock.
    const size_t demo = add({Frames(400), FramesUntil({{"angerDestructionPhase", 3}}), State()});
    // The block before waited for phase 3, so phase 1 can now be met only by a new round. Waiting
    // for phase 1 from the start could stop in the first round and prove no repeat.
    const size_t round = add({FramesUntil({{"angerDestructionPhase", 1}}), State()});
    const size_t started = add({Click("uiBtnNouvellePartie"), Frames(2), Click("uiBtnTraining"), Frames(2), State()});
    // 150 frames are 2.5 seconds, time for the scale to fall from the demonstration's 1.5 back to
    // 1.0 and for the wheel to go.
    const size_t settled = add({Frames(150), State()});
    const size_t clicked = add({Click("uiBtnBarreFureur"), Frames(2), State()});
    // The first berserk must be over before the action is tapped, or the state read after the tap
    // could still show the button's fury. The 150 extra frames let scale and colour settle for the
    // checks on this answer.
    const size_t ended = add({FramesUntil({{"isBerserk", false}}), Frames(150), State()});
    const size_t byAction = add({{{"cmd", "action"}, {"name", "Fury"}, {"state", "tap"}}, Frames(2), State()});
    const size_t menuAgain = add({Click("uiBtnPause"), Frames(30), State()});
    RunResult r = RunGame({"--window", "640x360", "--sim-dt", "0.0166667", "--lang", "en"}, script);
    // These two stop the test at once, since a short list of answers would make the indexes below
    // point at the wrong answer or past the end.
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;

    for (size_t at : {demo, round}) {
        const json& s = r.answers[at];
        EXPECT_TRUE(s["isMenuOpen"].get<bool>());
        EXPECT_TRUE(s["frog"]["mustDemoAngerDestruction"].get<bool>());
        EXPECT_FALSE(s["isBerserk"].get<bool>()) << "a demonstration, not a berserk frog";
        EXPECT_EQ(s["frog"]["scale"], 1.5);
        EXPECT_TRUE(s["frog"]["isRoueDenteeVisible"].get<bool>());
        EXPECT_EQ(s["munitions"]["nbMunitions"], json::array({0, 0, 0, 0, 0})) << "the stock of a new player";
        EXPECT_EQ(s["bonuses"], json::array({0, 0, 0, 0}));
        EXPECT_EQ(s["nbStars"], 0);
        EXPECT_EQ(s["savedGame"]["writeCount"], 0);
    }
    // The phase is read again here because a wait also ends when its 3000 frames run out, and its
    // State would then show another phase.
    EXPECT_EQ(r.answers[round]["angerDestructionPhase"], 1) << "round again after phase 8";

    const json& game = r.answers[started];
    EXPECT_FALSE(game["isMenuOpen"].get<bool>());
    EXPECT_FALSE(game["frog"]["mustDemoAngerDestruction"].get<bool>());
    EXPECT_TRUE(game["frog"]["hasDemoAngerDestruction"].get<bool>());
    EXPECT_EQ(game["angerDestructionPhase"], 0);
    EXPECT_FALSE(game["isBerserk"].get<bool>());

    const json& calm = r.answers[settled]["frog"];
    EXPECT_EQ(calm["scale"], 1.0);
    EXPECT_EQ(calm["color"], json::array({0.0, 1.0, 0.0, 1.0}));
    EXPECT_FALSE(calm["isRoueDenteeVisible"].get<bool>());
    EXPECT_EQ(calm["fill"], 1.0) << "the training's bar is full";

    EXPECT_TRUE(r.answers[clicked]["isBerserk"].get<bool>()) << "the fury button";
    EXPECT_EQ(r.answers[clicked]["frog"]["fill"], 1.0) << "and in training it stays full";
    const json& after = r.answers[ended]["frog"];
    EXPECT_EQ(after["scale"], 1.0);
    EXPECT_EQ(after["color"], json::array({0.0, 1.0, 0.0, 1.0}));
    EXPECT_TRUE(r.answers[byAction]["isBerserk"].get<bool>()) << "the Fury action";

    const json& menu = r.answers[menuAgain];
    EXPECT_TRUE(menu["isMenuOpen"].get<bool>());
    EXPECT_FALSE(menu["frog"]["mustDemoAngerDestruction"].get<bool>()) << "once a run";
    EXPECT_EQ(menu["savedGame"]["writeCount"], 0) << "nothing was saved";
}

}  // namespace
