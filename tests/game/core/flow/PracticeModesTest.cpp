// The training's endless stream and the tutorials' free level screen, and leaving both for the menu.
#include "DeroulementFixture.h"

namespace Korvane::Tessalon::flowtest {
namespace {

// Drives the practice modes through flow's button handlers and checks what each press leaves
// behind: the training's timed release of flies, the tutorials' stepped messages, and the way back
// to the menu. The tests advance the simulated clock with Frames, 60 frames to the second, and
// then read flow's flags, fly lists and running routines. Levels are set directly on flow where a
// test needs to see them kept or restored. The helper below counts the released flies and takes an
// empty entry as not released.
int Activated(const Deroulement& flow) {
    int n = 0;
    for (const auto& fly : flow.Opponents) n += fly && fly->isActivated;
    return n;
}

// The first fly is out within two frames of the press, so later counts are compared with that one:
// each further second of unpaused time adds exactly one.
TEST_F(FlowTest, TrainingReleasesAFlyEverySecondOfRealTimeEvenSlowedAndHoldsWhilePaused) {
    flow->uiBtnTraining_onClick();
    EXPECT_TRUE(flow->trainingMode);
    EXPECT_EQ(flow->level, 1);
    EXPECT_EQ(builder->currentStepCoef, 5);
    EXPECT_TRUE(flow->IsRoutineRunning("DeroulerLeNiveauTraining"));
    EXPECT_FALSE(flow->IsRoutineRunning("DeroulerLeNiveau"));
    Frames(2);
    ASSERT_GT(flow->Opponents.size(), 10u) << "level 9's flies";
    EXPECT_TRUE(flow->gagne);
    const int first = Activated(*flow);
    EXPECT_EQ(first, 1);

    flow->uiBtnBonus1_onClick();  // slowed time: the stream keeps to real time
    ASSERT_LT(engine::Time::timeScale, 1);
    // 180 frames are three real seconds, so three more flies; a stream that followed the slowed
    // time would release fewer.
    Frames(3 * 60);
    EXPECT_EQ(Activated(*flow), first + 3);

    flow->Pause();
    Frames(3 * 60);
    EXPECT_EQ(Activated(*flow), first + 3) << "a pause holds the stream";
    flow->Reprendre();
    // One second and one frame, enough for a single release: the three paused seconds are not made
    // up for after the resume.
    Frames(61);
    EXPECT_EQ(Activated(*flow), first + 4);
}

TEST_F(FlowTest, ThePauseButtonLeavesTheTrainingAsTheStopButtonDoesAndResumeGoesBackToTheTour) {
    flow->level = 27;  // the tour's level when the training began
    flow->uiBtnTraining_onClick();
    EXPECT_EQ(flow->level, 1);
    Frames(2);
    // A short wave: its flies fly on beside the next set until the training is left.
    flow->Opponents.resize(2);
    // Time for both flies to be released and for the wave to move from Opponents to keptOpponents.
    Frames(3 * 60);
    ASSERT_EQ(flow->keptOpponents.size(), 2u);
    // A Ref tests false once its object is destroyed, so this copy still tells the fly's fate
    // after keptOpponents has been emptied.
    engine::Ref<Mouche> kept = flow->keptOpponents[0];
    // Called before leaving, so the 5 expected below must hold even after a speed change during
    // the training.
    builder->MAJTrainingSpeedCoef(1);

    flow->uiBtnPause_onClick();
    EXPECT_FALSE(flow->trainingMode);
    EXPECT_FALSE(flow->jeuEnPause) << "left, not paused";
    EXPECT_FALSE(flow->IsRoutineRunning("DeroulerLeNiveauTraining"));
    EXPECT_EQ(builder->currentStepCoef, 5);
    EXPECT_TRUE(Shown(flow->uiMenuPanel));
    EXPECT_TRUE(flow->Opponents.empty());
    EXPECT_TRUE(flow->keptOpponents.empty());
    Frames(1);
    EXPECT_FALSE(kept) << "the last waves' flies are destroyed";
    EXPECT_EQ(engine::Time::timeScale, 1);

    EXPECT_EQ(flow->level, 27);
    flow->uiBtnReprendre_onClick();
    EXPECT_EQ(flow->level, 27) << "practice never costs the player the tour's level";
    // 27 ends in 7, which makes it a bomb level: the flag has to match the restored level, not the
    // training's level 1.
    EXPECT_TRUE(flow->isBombLevel);
    EXPECT_FALSE(flow->trainingMode);
    EXPECT_TRUE(flow->IsRoutineRunning("DeroulerLeNiveau"));
}

TEST_F(FlowTest, ATutorialHasNoFliesNorTimelineAndItsBonusesCostNothing) {
    flow->nbBonus1 = 2;
    flow->uiTxtTrainingMessage = engine::SceneObject::Create("uiTxtTrainingMessage")->AddComponent<engine::Text>();
    auto button = [](const char* name) {
        return engine::Ref<engine::Button>(engine::SceneObject::Create(name)->AddComponent<engine::Button>());
    };
    flow->uiBtnTrainingPreviousStep = button("uiBtnTrainingPreviousStep");
    flow->uiBtnTrainingNextStep = button("uiBtnTrainingNextStep");
    // The texts must be in place before the tutorial opens, because its first message is expected
    // right after the press.
    LocalizationManager::Instance()->localizedText = std::map<std::string, std::string>{
        {"TUTO_BASICS_1", "one"},  {"TUTO_BASICS_2", "two"},  {"TUTO_BASICS_3", "three"},
        {"TUTO_BASICS_4", "four"}, {"TUTO_BASICS_5", "five"}, {"TUTO_DONE", "done"}};
    LocalizationManager::Instance()->isReady = true;
    flow->uiBtnCommonBasicsTutorial_onClick();
    // Its steps page back and forth; the first has no previous one, the last one's arrow leads to the menu.
    EXPECT_EQ(flow->uiTxtTrainingMessage->text, "one");
    EXPECT_FALSE(flow->uiBtnTrainingPreviousStep->IsInteractable());
    // Four presses go from "one" to "five" and the fifth reaches "done".
    for (int i = 0; i < 5; ++i) flow->uiBtnTrainingNextStep_onClick();
    EXPECT_EQ(flow->uiTxtTrainingMessage->text, "done");
    EXPECT_TRUE(flow->uiBtnTrainingNextStep->IsInteractable());
    flow->uiBtnTrainingPreviousStep_onClick();
    EXPECT_EQ(flow->uiTxtTrainingMessage->text, "five");
    EXPECT_TRUE(flow->uiBtnTrainingNextStep->IsInteractable());
    EXPECT_TRUE(flow->uiBtnTrainingPreviousStep->IsInteractable());

    EXPECT_TRUE(flow->tutorialMode);
    EXPECT_EQ(flow->currentTuto, TutorialEnum::BASICS);
    EXPECT_TRUE(flow->Opponents.empty());
    EXPECT_FALSE(flow->IsRoutineRunning("DeroulerLeNiveau"));
    EXPECT_FALSE(flow->IsRoutineRunning("DeroulerLeNiveauTraining"));
    // Ten seconds with an empty Opponents list: having no flies left must not count as a finished
    // level here.
    Frames(10 * 60);
    EXPECT_FALSE(flow->niveauTermine) << "a tutorial never ends by itself";

    flow->uiBtnBonus1_onClick();
    EXPECT_TRUE(flow->bonus1Active);
    // Two before and two after: the bonus runs without taking one from the stock.
    EXPECT_EQ(flow->nbBonus1, 2);

    flow->uiBtnReloadTraining_onClick();  // the same tutorial again
    EXPECT_TRUE(flow->tutorialMode);
    EXPECT_FALSE(flow->bonus1Active);

    flow->uiBtnStopTraining_onClick();
    EXPECT_FALSE(flow->tutorialMode);
    EXPECT_EQ(flow->currentTuto, TutorialEnum::NONE);
    EXPECT_TRUE(Shown(flow->uiMenuPanel));

    // Outside the practice modes the reload button does nothing.
    flow->level = 12;
    flow->uiBtnReloadTraining_onClick();
    EXPECT_EQ(flow->level, 12);
    EXPECT_FALSE(flow->IsRoutineRunning("DeroulerLeNiveau"));
}

}  // namespace
}  // namespace Korvane::Tessalon::flowtest
