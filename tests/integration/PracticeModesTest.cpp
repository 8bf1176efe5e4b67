// The practice modes from the menu, headless: the training's stream, its pause, resume and way out, then a
// tutorial with its steps and free bonuses, left with the stop button.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

// Builds one long script, plays it in a single run and only then checks the answers. Since the
// parts share one process, each starts from what the one before left behind: the training must be
// stopped before the tutorial can be opened from the menu. While the script is built, the index of
// each state worth checking is kept in a named constant, and the checks use those names in the
// order of play. Fly counts depend on the fixed time step given to the run.
json State() { return {{"cmd", "state"}}; }
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }

bool Has(const json& list, const std::string& name) {
    for (const auto& item : list)
        if (item == name) return true;
    return false;
}

// Entries of Opponents can be null; the null test comes first so that "activated" is never looked
// up on one.
int Activated(const json& s) {
    int n = 0;
    for (const auto& fly : s["Opponents"]) n += !fly.is_null() && fly["activated"].get<bool>();
    return n;
}

TEST(PracticeModes, TrainingStreamsFliesPausesResumesAndStopsThenATutorialPagesItsStepsAndStops) {
    std::vector<json> script;
    // Returns the index of the last command added, which is also that of its answer. The first
    // call adds two commands and returns 1, the place of its State. End a group with State when
    // its index is kept.
    auto add = [&script](std::initializer_list<json> commands) {
        script.insert(script.end(), commands);
        return script.size() - 1;  // the last one's answer
    };
    // 60 frames are one second on this clock.
    const size_t atRest = add({Frames(400), State()});
    // 330 frames are 5.5 seconds. With flies released at 0, 1, 2, 3, 4 and 5 seconds that makes 6,
    // and the extra half second keeps the count away from the moment of a release.
    add({Click("uiBtnNouvellePartie"), Frames(2), Click("uiBtnTraining"), Frames(5 * 60 + 30)});
    const size_t inTraining = add({State()});
    const size_t paused = add({Click("uiBtnPause"), Frames(2 * 60), State()});
    const size_t resumed = add({Click("uiBtnReprendre"), Frames(2 * 60 + 30), State()});
    const size_t afterPause = add({Click("uiBtnPause"), Frames(2), Click("uiBtnStopPractice"), Frames(2), State()});
    add({Click("uiBtnNouvellePartie"), Frames(2), Click("uiBtnTutorial"), Frames(2), Click("uiBtnBonusesTutorial"),
         Frames(30)});
    const size_t inTutorial = add({State()});
    const size_t secondStep = add({Click("uiBtnTrainingNextStep"), Frames(2), State()});
    const size_t withBonus = add({Click("uiBtnBonus1"), Frames(2), State()});
    // The player flies the frog to the middle of the screen, behind where the menu's buttons will be.
    add({{{"cmd", "pointer"}, {"x", 320}, {"y", 200}, {"state", "move"}}, Frames(2)});
    // Proves that the frog really left its resting place; without that, finding it at rest after
    // the stop button would show nothing.
    const size_t moved = add({State()});
    const size_t stopped = add({Click("uiBtnStopTraining"), Frames(2), State()});
    RunResult r = RunGame({"--window", "640x360", "--sim-dt", "0.0166667", "--lang", "en"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The indexes kept above are valid only if every command was answered, so a short run stops
    // here.
    ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;

    const json& training = r.answers[inTraining];
    EXPECT_TRUE(training["trainingMode"].get<bool>());
    EXPECT_FALSE(training["isMenuOpen"].get<bool>());
    EXPECT_EQ(training["levelTitle"], "Training");
    EXPECT_EQ(Activated(training), 6) << "one fly a second, the first at once";
    EXPECT_FALSE(training["niveauTermine"].get<bool>());

    const json& pause = r.answers[paused];
    EXPECT_TRUE(pause["trainingMode"].get<bool>()) << "the pause keeps the training";
    EXPECT_TRUE(pause["jeuEnPause"].get<bool>());
    EXPECT_TRUE(pause["isMenuOpen"].get<bool>());
    EXPECT_EQ(Activated(pause), 6) << "no fly is released while paused";
    EXPECT_TRUE(Has(pause["shown"], "uiBtnReprendre"));
    EXPECT_TRUE(Has(pause["shown"], "uiBtnStopPractice")) << "a way out of the training";
    EXPECT_FALSE(Has(pause["shown"], "uiBtnNouvellePartie"));
    EXPECT_EQ(pause["resumeIcon"], "training-icon");

    const json& back = r.answers[resumed];
    EXPECT_TRUE(back["trainingMode"].get<bool>());
    EXPECT_FALSE(back["jeuEnPause"].get<bool>());
    EXPECT_FALSE(back["isMenuOpen"].get<bool>());
    EXPECT_EQ(back["level"], pause["level"]) << "the training goes on, no tour level starts";
    // Training time is 330 + 150 frames, or 8 seconds, with releases from 0 to 8 making 9 flies.
    // Had the 2 seconds of pause counted, there would be about 11.
    EXPECT_EQ(Activated(back), 9) << "the stream goes on where it stopped";

    const json& left = r.answers[afterPause];
    EXPECT_FALSE(left["trainingMode"].get<bool>());
    EXPECT_FALSE(left["jeuEnPause"].get<bool>());
    EXPECT_TRUE(left["isMenuOpen"].get<bool>());
    EXPECT_TRUE(left["Opponents"].empty());
    EXPECT_EQ(left["level"], 0) << "no game had begun before the training";
    EXPECT_FALSE(Has(left["shown"], "uiBtnReprendre")) << "nothing to resume";
    EXPECT_TRUE(Has(left["shown"], "uiBtnNouvellePartie"));
    EXPECT_FALSE(Has(left["shown"], "uiBtnStopPractice"));

    const json& tutorial = r.answers[inTutorial];
    EXPECT_TRUE(tutorial["tutorialMode"].get<bool>());
    EXPECT_TRUE(tutorial["Opponents"].empty());
    // Only the first step's wording is checked; the second has to differ from it and not be empty,
    // so its text can change freely.
    const std::string first = tutorial["trainingMessage"], second = r.answers[secondStep]["trainingMessage"];
    EXPECT_NE(first.find("bonuses"), std::string::npos) << first;
    EXPECT_NE(second, first);
    EXPECT_FALSE(second.empty());

    const json& bonus = r.answers[withBonus];
    // The bonus is on although its entry in bonuses is 0, and that entry has not gone below 0.
    EXPECT_TRUE(bonus["bonusesActive"][0].get<bool>()) << "a tutorial's bonus is free";
    EXPECT_EQ(bonus["bonuses"][0], 0);

    EXPECT_NE(r.answers[moved]["frogBox"], r.answers[atRest]["frogBox"]);
    const json& menu = r.answers[stopped];
    // The first menu's demonstration makes the resting frog king-size, so the centres are compared.
    auto centre = [](const json& box) {
        // Here the box holds two opposite corners, so the middle is their average. A box from 100
        // to 140 and one from 80 to 160 both give 120, which is why the frog's size does not
        // matter.
        return std::pair{(box[0].get<float>() + box[2].get<float>()) / 2,
                         (box[1].get<float>() + box[3].get<float>()) / 2};
    };
    const auto [restX, restY] = centre(r.answers[atRest]["frogBox"]);
    const auto [backX, backY] = centre(menu["frogBox"]);
    // Behind the menu's buttons is the middle of the screen, a hundred pixels and more away.
    EXPECT_NEAR(backX, restX, 24) << "back at rest beside the menu, not behind it";
    // The slack of 24 pixels allows for small movement at rest, yet is far less than the distance
    // to where the pointer had taken the frog.
    EXPECT_NEAR(backY, restY, 24);
    EXPECT_FALSE(menu["tutorialMode"].get<bool>());
    EXPECT_TRUE(menu["isMenuOpen"].get<bool>());
    // The bonus switched on during the tutorial must not stay active in the menu.
    EXPECT_FALSE(menu["bonusesActive"][0].get<bool>());
}

}  // namespace
