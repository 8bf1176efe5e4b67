// What the level screen tells a new player, on the real game headless: the special levels' rules beside the get-ready
// message, the goal's count against the score the level ends with, the boss's bar, the first-time hints on the two
// rings (once, then never again, across a restart), and the tutorials' steps that end when the player has done them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GameProcess.h"

namespace {

using nlohmann::json;

json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Guide() { return {{"cmd", "guide"}}; }
json State() { return {{"cmd", "state"}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
json Action(const std::string& name, const std::string& state) {
    return {{"cmd", "action"}, {"name", name}, {"state", state}};
}
// The value holds until another is sent, so a script that pushes an axis must send 0 to let it go.
json Axis(const std::string& name, float value) { return {{"cmd", "axis"}, {"name", name}, {"value", value}}; }

// RunGame keeps one save folder per test process: start it empty.
void ForgetTheSaveFolder() { std::filesystem::remove_all(RunGameFolder() / "save"); }

// Collects the commands of one run while the test notes where the interesting answers will be. An
// index into lines is also an index into the answers, as each command gives one.
struct Script {
    std::vector<json> lines;
    // The list must not be empty: the index returned would then be that of an earlier command, or
    // wrap around on an empty script. For a list ending in Guide, State the result is the State's
    // index, and the Guide is at one less.
    size_t Add(std::initializer_list<json> commands) {
        lines.insert(lines.end(), commands);
        return lines.size() - 1;  // the last one's answer
    }
};

// Runs a script with the settings the tests share: a step of a sixtieth of a second and a fixed
// seed, followed by the test's own arguments. The EXPECTs here note a failure but do not stop the
// caller, so each test asserts the number of answers again before it indexes them.
RunResult Play(const std::vector<std::string>& args, const Script& script) {
    std::vector<std::string> all = {"--window", "1280x720", "--sim-dt", "0.0166667", "--seed", "1"};
    all.insert(all.end(), args.begin(), args.end());
    RunResult r = RunGame(all, script.lines);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.answers.size(), script.lines.size()) << r.stderrText;
    return r;
}

TEST(LevelGuide, EachSpecialLevelSaysItsRuleBesideTheGetReadyMessageOnlyThenAnOrdinaryLevelSaysNone) {
    struct Case {
        int level;
        const char* lang;
        const char* start;  // how the rule begins; empty: no rule
    };
    // The boss level comes twice, once per language, to show that the rule is translated.
    for (const Case& c : {Case{1, "en", ""}, Case{3, "en", "Speed-up level"}, Case{4, "en", "Clear the flies"},
                          Case{7, "en", "Bomb level"}, Case{10, "en", "Boss level"}, Case{10, "fr", "Niveau boss"}}) {
        SCOPED_TRACE(c.level);
        Script s;
        // At 60 frames a second the first look comes after 1.25 seconds, while the get-ready
        // message is up, and the second after 315 frames or 5.25 seconds, when it has gone.
        const size_t during = s.Add({Frames(75), Guide()});
        const size_t after = s.Add({Frames(240), Guide()});
        RunResult r = Play({"--level", std::to_string(c.level), "--lang", c.lang}, s);
        ASSERT_EQ(r.answers.size(), s.lines.size());
        const json& shown = r.answers[during];
        // An empty start marks an ordinary level: no rule may show, and there is none to look for
        // afterwards.
        if (*c.start == 0) {
            EXPECT_FALSE(shown["ruleShown"].get<bool>());
            continue;
        }
        EXPECT_TRUE(shown["ruleShown"].get<bool>());
        // rfind from position 0 can match only at the very beginning, so a result of 0 means that
        // the text starts with the expected words.
        EXPECT_EQ(shown["rule"].get<std::string>().rfind(c.start, 0), 0u) << shown["rule"];
        EXPECT_FALSE(r.answers[after]["ruleShown"].get<bool>()) << "the get-ready message has gone";
    }
}

TEST(LevelGuide, TheGoalCountsTheFliesShotDownAsTheScoreWillAndHidesWhereTheScoreDecidesNothing) {
    Script s;
    const size_t start = s.Add({Frames(75), Guide()});
    // Guide and State are asked with no frames between them, so the goal and the flies it counts
    // belong to the same moment.
    const size_t during = s.Add({Frames(900), Guide(), State()});
    s.Add({{{"cmd", "frames"}, {"n", 12000}, {"until", {{"niveauTermine", true}}}}});
    const size_t end = s.Add({Guide(), State()});
    RunResult r = Play({"--level", "1", "--autoplay", "--lang", "en"}, s);
    ASSERT_EQ(r.answers.size(), s.lines.size());

    EXPECT_TRUE(r.answers[start]["goalShown"].get<bool>());
    EXPECT_EQ(r.answers[start]["goalDestroyed"], 0);
    EXPECT_FALSE(r.answers[start]["bossBarShown"].get<bool>());

    const json& goal = r.answers[during - 1];
    const json& state = r.answers[during];
    int eaten = 0;
    // The null test comes first and cuts the expression short, so an empty entry adds 0 without
    // being looked into; a fly that was eaten adds 1.
    for (const json& fly : state["Opponents"]) eaten += !fly.is_null() && fly["eaten"].get<bool>();
    EXPECT_GT(eaten, 0);
    EXPECT_EQ(goal["goalFlies"], eaten);
    const float share = goal["goalDestroyed"].get<float>() / goal["goalTotal"].get<float>();
    EXPECT_NEAR(goal["goalFill"].get<float>(), share, 1e-4);
    // The text shows the share cut down, not rounded: 3 of 16 is 0.1875 and must read 18%.
    EXPECT_NE(goal["goal"].get<std::string>().find(std::to_string(int(share * 100)) + "%"), std::string::npos)
        << goal["goal"];

    const json& last = r.answers[end - 1];
    // The score is a percentage, so the goal's last count is brought to the same scale: 12 of 16
    // gives 75. The tolerance covers the float division.
    EXPECT_NEAR(last["goalDestroyed"].get<float>() * 100 / last["goalTotal"].get<float>(),
                r.answers[end]["score"].get<float>(), 1e-3)
        << "the view showed what the score counts";

    Script bomb;
    const size_t bombing = bomb.Add({Frames(400), Guide()});
    RunResult b = Play({"--level", "7", "--lang", "en"}, bomb);
    ASSERT_EQ(b.answers.size(), bomb.lines.size());
    EXPECT_FALSE(b.answers[bombing]["goalShown"].get<bool>()) << "a bomb level is survived, not scored";
}

TEST(LevelGuide, TheBossBarFollowsTheBossesRemainingResistance) {
    Script s;
    const size_t early = s.Add({Frames(400), Guide()});
    // By this second look 2200 frames have been played, about 37 seconds, enough for the built-in
    // player to have hit the boss.
    const size_t later = s.Add({Frames(1800), Guide(), State()});
    RunResult r = Play({"--level", "10", "--autoplay", "--lang", "en"}, s);
    ASSERT_EQ(r.answers.size(), s.lines.size());
    const json& first = r.answers[early];
    ASSERT_TRUE(first["bossBarShown"].get<bool>());
    EXPECT_FALSE(first["goalShown"].get<bool>());
    EXPECT_EQ(first["bossInitial"], 1600);

    const json& bar = r.answers[later - 1];
    const int remaining = bar["bossRemaining"];
    EXPECT_LT(remaining, first["bossRemaining"].get<int>()) << "the autoplay hits it";
    // The fill is the part of the initial 1600 that is left: 1200 remaining gives 0.75.
    EXPECT_NEAR(bar["bossFill"].get<float>(), remaining / 1600.0f, 1e-4);
    EXPECT_EQ(bar["bossBar"], "Boss: " + std::to_string(remaining) + " / 1600");
    // The bar shows whole points rounded up, so a resistance of 1199.2 reads 1200 and the bar says
    // 0 only when nothing is left. The other flies of the level do not count in it.
    for (const json& fly : r.answers[later]["Opponents"])
        if (!fly.is_null() && fly["kind"] == "Mouche_Boss_001")
            EXPECT_EQ(remaining, int(std::ceil(fly["resistance"].get<float>())));
}

TEST(LevelGuide, TheRingHintsShowOneAfterTheOtherForTheirTimeThenNeverAgainAfterARestart) {
    // Hints already seen are remembered in the save, and an earlier test of this process may have
    // left some there; without this the first hint might not show.
    ForgetTheSaveFolder();
    Script first;
    const size_t shown = first.Add({Frames(75), Guide()});
    // The pause lasts 600 frames, longer than the 480 played between the look after the resume and
    // the one that finds the life hint gone. Had the pause used up the hint's time, it would no
    // longer show after the resume.
    const size_t paused = first.Add({Click("uiBtnPause"), Frames(600), Guide()});
    const size_t resumed = first.Add({Click("uiBtnReprendre"), Frames(30), Guide()});
    const size_t fury = first.Add({Frames(480), Guide()});
    const size_t gone = first.Add({Frames(500), Guide()});
    RunResult r = Play({"--level", "1", "--lang", "fr"}, first);
    ASSERT_EQ(r.answers.size(), first.lines.size());
    EXPECT_TRUE(r.answers[shown]["lifeHintShown"].get<bool>());
    EXPECT_FALSE(r.answers[shown]["furyHintShown"].get<bool>()) << "one at a time";
    EXPECT_EQ(r.answers[shown]["lifeHint"].get<std::string>().rfind("L'anneau du cœur est ta vie", 0), 0u);
    // The hint counts as seen while it is still on the screen, not only once its time is over.
    EXPECT_TRUE(r.answers[shown]["lifeHintSeen"].get<bool>());
    EXPECT_FALSE(r.answers[paused]["lifeHintShown"].get<bool>()) << "hidden under the menu";
    EXPECT_TRUE(r.answers[resumed]["lifeHintShown"].get<bool>()) << "the pause did not use its time";
    EXPECT_FALSE(r.answers[fury]["lifeHintShown"].get<bool>());
    EXPECT_TRUE(r.answers[fury]["furyHintShown"].get<bool>());
    EXPECT_NE(r.answers[fury]["furyHint"].get<std::string>().find("appuie sur F"), std::string::npos)
        << r.answers[fury]["furyHint"];
    EXPECT_FALSE(r.answers[gone]["furyHintShown"].get<bool>());

    Script again;
    // This run starts on the save the first one left, on another level. Its two looks, at indexes
    // 1 and 3, come after 75 and 675 frames, so a hint that merely came late would be caught too.
    const size_t next = again.Add({Frames(75), Guide(), Frames(600), Guide()});
    RunResult r2 = Play({"--level", "2", "--lang", "fr"}, again);
    ASSERT_EQ(r2.answers.size(), again.lines.size());
    for (size_t at : {next - 2, next}) {
        EXPECT_FALSE(r2.answers[at]["lifeHintShown"].get<bool>());
        EXPECT_FALSE(r2.answers[at]["furyHintShown"].get<bool>());
        EXPECT_TRUE(r2.answers[at]["furyHintSeen"].get<bool>());
    }
}

json Tutorial(const RunResult& r, size_t at) { return r.answers[at]["tutorial"]; }

TEST(LevelGuide, TheBasicsTutorialMovesOnAsEachThingIsDoneAndItsLastStepLeadsToTheMenu) {
    // Autoplay is switched off first so that no step is done for the player. It comes on only for
    // the shooting step and goes off again before the slash, which the script does itself.
    Script s;
    s.Add({{{"cmd", "autoplay"}, {"on", false}},
           Frames(400),
           Click("uiBtnNouvellePartie"),
           Frames(2),
           Click("uiBtnTutorial"),
           Frames(2),
           Click("uiBtnCommonBasicsTutorial"),
           Frames(30)});
    const size_t begun = s.Add({Guide()});
    const size_t skipped = s.Add({Frames(300), Guide()});  // doing nothing ends no step
    // The axis is pushed for 1.5 seconds and let go. The 70 frames that follow, here and after the
    // other steps, give the tutorial time to move on before it is asked.
    const size_t moved = s.Add({Axis("Move Horizontal", -1), Frames(90), Axis("Move Horizontal", 0), Frames(70),
                                Guide()});  // it rests at the right
    const size_t shot = s.Add({{{"cmd", "autoplay"}, {"on", true}}, Frames(1500), Guide()});
    // Aim is held down while the direction is given and the tap on Fire comes before its release,
    // so the attack is made while aiming.
    const size_t slashed = s.Add({{{"cmd", "autoplay"}, {"on", false}},
                                  Frames(5),
                                  Action("Aim", "down"),
                                  Axis("Aim Vertical", 1),
                                  Frames(20),
                                  Axis("Aim Vertical", 0),
                                  Action("Fire", "tap"),
                                  Frames(5),
                                  Action("Aim", "up"),
                                  Frames(70),
                                  Guide()});
    const size_t dodged = s.Add({Action("Dodge", "tap"), Axis("Move Horizontal", -1), Frames(5),
                                 Axis("Move Horizontal", 0), Frames(70), Guide()});
    const size_t gun = s.Add({Action("Weapon2", "tap"), Frames(70), Guide()});
    const size_t menu = s.Add({Click("uiBtnTrainingNextStep"), Frames(3), State()});
    RunResult r = Play({"--autoplay", "--lang", "en"}, s);
    ASSERT_EQ(r.answers.size(), s.lines.size());

    // Each look must find the next step, from 0 to 5, with 0 twice for the idle time. An action
    // that ended two steps, or none, would put the numbers that follow out of line.
    EXPECT_EQ(Tutorial(r, begun)["step"], 0);
    EXPECT_EQ(Tutorial(r, begun)["message"], "Fly the frog around with D / A and W / S, or drag it with a finger.")
        << "the keyboard's own keys";
    EXPECT_EQ(Tutorial(r, skipped)["step"], 0);
    EXPECT_EQ(Tutorial(r, moved)["step"], 1);
    EXPECT_NE(Tutorial(r, moved)["message"].get<std::string>().find("Space"), std::string::npos);
    EXPECT_EQ(Tutorial(r, shot)["step"], 2) << "three slow flies shot down";
    EXPECT_EQ(Tutorial(r, slashed)["step"], 3);
    EXPECT_EQ(Tutorial(r, dodged)["step"], 4);
    EXPECT_EQ(Tutorial(r, gun)["step"], 5);
    EXPECT_EQ(Tutorial(r, gun)["message"], "Well done! The arrow on the right takes you back to the menu.");
    EXPECT_FALSE(r.answers[menu]["tutorialMode"].get<bool>());
    EXPECT_TRUE(r.answers[menu]["isMenuOpen"].get<bool>());
}

TEST(LevelGuide, TheBonusesTutorialEndsEachStepWithItsBonusAndNamesThePadsButtonOnceAPadIsPlugged) {
    Script s;
    s.Add({Frames(400), Click("uiBtnNouvellePartie"), Frames(2), Click("uiBtnTutorial"), Frames(2),
           Click("uiBtnBonusesTutorial"), Frames(30)});
    // Bonus 2 is used first on purpose: the first step takes any bonus, while the second waits for
    // the one on button 1.
    const size_t anyBonus = s.Add({Click("uiBtnBonus2"), Frames(70), Guide()});
    // Plugging in a pad does nothing for the step, which stays at 1. The two messages compared
    // below are thus the same instruction, worded for the keyboard and then for the pad.
    const size_t pad = s.Add({{{"cmd", "pad"}, {"model", "ps4"}, {"state", "connect"}}, Frames(35), Guide()});
    const size_t hourglass = s.Add({Click("uiBtnBonus1"), Frames(70), Guide()});
    RunResult r = Play({"--lang", "en"}, s);
    ASSERT_EQ(r.answers.size(), s.lines.size());
    EXPECT_EQ(Tutorial(r, anyBonus)["step"], 1) << "any bonus ends the first step, the hourglass is awaited";
    EXPECT_EQ(Tutorial(r, pad)["step"], 1);
    const std::string withKeys = Tutorial(r, anyBonus)["message"], withPad = Tutorial(r, pad)["message"];
    EXPECT_NE(withPad, withKeys);
    EXPECT_EQ(withPad.rfind("Press ", 0), 0u) << withPad;
    // At least 2: the test only asks that the hourglass ended its step, not that the tutorial
    // stopped right after it.
    EXPECT_GE(Tutorial(r, hourglass)["step"], 2);
}

}  // namespace
