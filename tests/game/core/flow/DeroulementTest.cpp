// The game flow: frame rate, level kinds, pause and resume, the cancel chains, the end-of-level buttons.
#include <optional>
#include <tuple>

#include "DeroulementFixture.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"

namespace Korvane::Tessalon::flowtest {
namespace {

// Tries rates from 79 down and takes the first that divides the refresh rate: 144 passes over 79
// to 73 and gives 72, and 90 gives 45. A refresh rate of 0 is divisible by anything, so it gives
// 79. 23 has no divisor in the range and gives no value.
TEST(FrameRate, LargestDivisorFrom79DownTo24) {
    const std::pair<int, std::optional<int>> cases[] = {{60, 60}, {120, 60}, {90, 45}, {144, 72},         {30, 30},
                                                        {0, 79},  {59, 59},  {75, 75}, {23, std::nullopt}};
    for (auto [refresh, expected] : cases) EXPECT_EQ(Deroulement::FrameRateFor(refresh), expected) << refresh;
}

TEST_F(FlowTest, FrameRateFollowsTheScreenAndLeavesAnImpossibleRateAlone) {
    engine::Screen::currentResolution.refreshRate = 144;
    flow->SetTargetFrameRate();
    EXPECT_EQ(engine::Application::targetFrameRate, 72);
    EXPECT_EQ(flow->currentTargetFrameRate, 72);

    // Another screen during play: the next frame picks the rate for it.
    ui->isMenuOpen = false;
    engine::Screen::currentResolution.refreshRate = 90;
    Frames(1);
    EXPECT_EQ(engine::Application::targetFrameRate, 45);
    EXPECT_EQ(flow->currentTargetFrameRate, 45);

    engine::Screen::currentResolution.refreshRate = 23;
    // Values no computation would give for 23, so finding both unchanged shows the call wrote
    // neither of them.
    flow->currentTargetFrameRate = -1;
    engine::Application::targetFrameRate = 50;
    flow->SetTargetFrameRate();
    EXPECT_EQ(engine::Application::targetFrameRate, 50);
    EXPECT_EQ(flow->currentTargetFrameRate, -1);
    // The screen's refresh rate is global, so a usual value is left for the tests that follow.
    engine::Screen::currentResolution.refreshRate = 60;
}

TEST_F(FlowTest, LevelKindComesFromTheLastDigitOutsideTrainingAndTutorial) {
    struct Case {
        int level;
        // The expected flags, in the order the tuples below compare them. At most one is true,
        // since a level has a single kind.
        bool training, tutorial, boss, quiet, clear, bomb;
    };
    // Last digit 0 makes a boss level, 3, 4 and 7 the three other special kinds, and 1 none. Level
    // 0 ends in 0 but is not a boss level. The last two cases reuse digits 7 and 0 to show that
    // training and tutorial switch the kinds off.
    const Case cases[] = {
        {0, false, false, false, false, false, false}, {1, false, false, false, false, false, false},
        {10, false, false, true, false, false, false}, {30, false, false, true, false, false, false},
        {13, false, false, false, true, false, false}, {24, false, false, false, false, true, false},
        {27, false, false, false, false, false, true}, {80, false, false, true, false, false, false},
        {7, true, false, false, false, false, false},  {10, false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        flow->level = c.level;
        flow->trainingMode = c.training;
        flow->tutorialMode = c.tutorial;
        flow->ComputeLevelKind();
        EXPECT_EQ(
            std::make_tuple(flow->bossLevel, flow->isMoulonLevel, flow->isDegagezLesMouchesStage, flow->isBombLevel),
            std::make_tuple(c.boss, c.quiet, c.clear, c.bomb))
            << "level " << c.level << (c.training ? " training" : "") << (c.tutorial ? " tutorial" : "");
    }
}

TEST_F(FlowTest, ProgressBarCountsFliesBombWavesOrBossResistance) {
    flow->level = 2;
    // The game is not paused, so this call starts the level set above instead of resuming one. The
    // two further calls below start new levels in the same way.
    flow->Reprendre();
    ASSERT_FALSE(flow->Opponents.empty());
    EXPECT_EQ(ui->uiProgressionSlider->maxValue(), float(flow->Opponents.size()));
    EXPECT_EQ(ui->uiProgressionSlider->value(), 0);

    flow->level = 27;
    flow->Reprendre();
    EXPECT_TRUE(flow->isBombLevel);
    // On a bomb level the bar's maximum is the number of waves, 12, whatever the number of flies.
    EXPECT_EQ(ui->uiProgressionSlider->maxValue(), 12);

    flow->level = 30;
    flow->Reprendre();
    ASSERT_TRUE(flow->bossLevel);
    int resistance = 0;
    // Each resistance is cut to a whole number before it is added. Summing first and converting
    // afterwards could give another total than the bar's.
    for (const auto& fly : flow->Opponents) resistance += int(fly->ResistanceActuelle);
    EXPECT_EQ(ui->uiProgressionSlider->maxValue(), float(resistance));
}

TEST_F(FlowTest, PauseStopsTimeAndResumeRestoresTheRunningScale) {
    flow->level = 2;
    flow->Reprendre();
    // Kept to show that the resume below does not build the level again.
    const size_t flies = flow->Opponents.size();
    flow->currentTimeScale = 0.5f;  // the slowed-time bonus runs
    engine::Time::timeScale = 0.5f;

    flow->Pause();
    EXPECT_TRUE(flow->jeuEnPause);
    EXPECT_EQ(engine::Time::timeScale, 0);
    // Pausing changes only the engine's scale. The running scale is kept apart, and that is how
    // resuming finds 0.5 again instead of 1.
    EXPECT_EQ(flow->currentTimeScale, 0.5f);

    // Resuming a paused game goes on with the same level and flies.
    flow->Reprendre();
    EXPECT_FALSE(flow->jeuEnPause);
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    EXPECT_EQ(flow->Opponents.size(), flies);
    EXPECT_EQ(flow->level, 2);

    // A level reset while the frog is sick and slowed still ends at normal speed: stopping the slowed-time
    // bonus sets it, and the frog made well again by the new level would never restore it.
    frog->malade = true;
    flow->bonus1Active = true;
    // 2 x 0.5 = 1 here, while the running scale is still 0.5. The reset has to bring both to 1,
    // along with switching the bonus off.
    engine::Time::timeScale = 2 * flow->currentTimeScale;
    flow->ResetLevelValues();
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(flow->currentTimeScale, 1);
    EXPECT_FALSE(flow->bonus1Active);
    frog->malade = false;
}

TEST_F(FlowTest, ResumeWithoutASavedLevelStartsANewGameAndWithOneStartsThatLevel) {
    // Level 0 means no saved level: the game starts at level 1. Any other level is started as it
    // stands, as 27 shows further down.
    flow->level = 0;
    flow->Reprendre();
    EXPECT_EQ(flow->level, 1);
    EXPECT_TRUE(flow->hasGameStarted);
    EXPECT_TRUE(flow->isLevelReady);
    // The level's timeline runs as a routine, so finding it by name shows that the level was
    // really launched and not just prepared.
    EXPECT_TRUE(flow->IsRoutineRunning("DeroulerLeNiveau"));
    EXPECT_EQ(engine::Time::timeScale, 1);

    flow->level = 27;
    flow->Reprendre();
    EXPECT_EQ(flow->level, 27);
    EXPECT_TRUE(flow->isBombLevel);
    EXPECT_TRUE(flow->uiBtnReprendre->sceneObject()->activeSelf());
}

TEST_F(FlowTest, GoingToTheBackgroundPausesPlayOnlyWhenTheMenuIsClosed) {
    flow->level = 2;
    flow->Reprendre();
    ui->CacherMenu();
    // The call with false reports a return to the foreground, which must not pause anything.
    flow->OnApplicationPause(false);
    EXPECT_FALSE(flow->jeuEnPause);

    flow->OnApplicationPause(true);
    EXPECT_TRUE(flow->jeuEnPause);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(ui->isMenuOpen);

    // Already in the menu: nothing changes.
    flow->Reprendre();
    ui->AfficherMenu();
    // The menu is open but the game is not paused. The call must leave it so, and not stop time
    // behind a menu the player opened.
    flow->OnApplicationPause(true);
    EXPECT_FALSE(flow->jeuEnPause);
    EXPECT_EQ(engine::Time::timeScale, 1);
}

// Each case shows some panels, sends one Escape and expects exactly one of them to close. The
// order of the panels in a case does not matter: the flow's chain decides which counts as
// innermost.
TEST_F(FlowTest, EscapeClosesTheInnermostPanelThenResumesOrPauses) {
    ui->AfficherMenu();
    struct Case {
        // Pointers to members, so the table can name the panels before a flow is at hand, and the
        // loop can tell the closed one from the rest by comparing them.
        std::vector<engine::Ref<engine::SceneObject> Deroulement::*> shown;
        engine::Ref<engine::SceneObject> Deroulement::*closed;
    };
    const Case cases[] = {
        {{&Deroulement::uiInfoPanel, &Deroulement::uiOptionsPanel}, &Deroulement::uiInfoPanel},
        {{&Deroulement::uiGameModesPanel, &Deroulement::uiTutorialSelectionPanel}, &Deroulement::uiGameModesPanel},
        {{&Deroulement::uiTutorialSelectionPanel}, &Deroulement::uiTutorialSelectionPanel},
        {{&Deroulement::uiShoppingCartPanel, &Deroulement::uiArsenalPanel}, &Deroulement::uiShoppingCartPanel},
        // The cart over the piece list belongs to the customisation screens: the chain skips it.
        {{&Deroulement::uiShoppingCartPanel, &Deroulement::uiStuffListPanel, &Deroulement::uiArsenalPanel},
         &Deroulement::uiArsenalPanel},
        {{&Deroulement::uiConfirmWipeDataPanel, &Deroulement::uiWipeDataPanel}, &Deroulement::uiConfirmWipeDataPanel},
        {{&Deroulement::uiWipeDataPanel, &Deroulement::uiOptionsPanel}, &Deroulement::uiWipeDataPanel},
        {{&Deroulement::uiOptionsPanel}, &Deroulement::uiOptionsPanel},
    };
    for (const Case& c : cases) {
        for (auto member : c.shown) (flow->*member)->SetActive(true);
        Escape();
        EXPECT_FALSE((flow->*c.closed)->activeSelf()) << (flow->*c.closed)->name();
        for (auto member : c.shown)
            if (member != c.closed) {
                // The others must still be open. They are then hidden by hand, because the cases
                // share one scene and a leftover panel would take the next Escape.
                EXPECT_TRUE((flow->*member)->activeSelf()) << (flow->*member)->name() << " stays";
                (flow->*member)->SetActive(false);
            }
    }
    // Closing the options gives the focus back to their button.
    flow->uiOptionsPanel->SetActive(true);
    Escape();
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), flow->uiBtnOptions->sceneObject());

    // With no panel left: in play Escape pauses and opens the menu, paused it resumes.
    flow->level = 2;
    flow->Reprendre();
    ui->CacherMenu();
    Escape();
    EXPECT_TRUE(flow->jeuEnPause);
    EXPECT_TRUE(ui->isMenuOpen);
    // The game is now paused with the menu open and no panel over it, so the same key resumes and
    // closes the menu.
    Escape();
    EXPECT_FALSE(flow->jeuEnPause);
    EXPECT_FALSE(ui->isMenuOpen);
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(FlowTest, CancelActionClosesPanelsButNeverPausesAndPauseActionOnlyInPlay) {
    flow->level = 2;
    flow->Reprendre();
    ui->CacherMenu();
    flow->uiArsenalPanel->SetActive(true);
    Press({"UICancel"});
    EXPECT_FALSE(flow->uiArsenalPanel->activeSelf());
    // Closed in play, the arsenal gives the focus to the end-of-level button that opens it, not to
    // the one in the menu.
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(),
              flow->uiBtnEndLevelArsenalPanel->sceneObject());
    // No panel is left to close. Unlike Escape, which would pause here, the cancel action does
    // nothing more.
    Press({"UICancel"});
    EXPECT_FALSE(flow->jeuEnPause);

    // An open panel blocks the pause action, so the same press is refused first and accepted once
    // the panel is hidden.
    flow->uiSelectLevelPanel->SetActive(true);
    Press({"Pause"});
    EXPECT_FALSE(flow->jeuEnPause);
    flow->uiSelectLevelPanel->SetActive(false);
    Press({"Pause"});
    EXPECT_TRUE(flow->jeuEnPause);
    EXPECT_TRUE(ui->isMenuOpen);
    // Escape and the cancel action together close one panel, not two.
    flow->uiOptionsPanel->SetActive(true);
    flow->uiInfoPanel->SetActive(true);
    // Both presses fall in the same frame. If each walked the chain, the info panel and then the
    // options would close.
    Press({"UICancel"}, true);
    EXPECT_FALSE(flow->uiInfoPanel->activeSelf());
    EXPECT_TRUE(flow->uiOptionsPanel->activeSelf());
}

TEST_F(FlowTest, EndOfLevelButtonRetriesALostLevelAndGoesOnFromAWonOne) {
    flow->level = 2;
    flow->Reprendre();
    ui->CacherMenu();
    flow->uiBtnNextOrReload_onClick();  // the level has not ended: ignored
    EXPECT_FALSE(flow->mustReload || flow->mustNextLevel);

    // Lost: the message with its retry text, the alarm once, then the retry on the next frame.
    flow->StopRoutine("DeroulerLeNiveau");
    flow->niveauTermine = true;
    flow->gagne = false;
    Frames(1);
    EXPECT_TRUE(flow->uiMessagePanel->activeSelf());
    EXPECT_TRUE(flow->hasDringPlayed);
    flow->uiMessagePanel->SetActive(false);
    Frames(1);
    EXPECT_TRUE(flow->uiMessagePanel->activeSelf()) << "shown again while the level stays lost";
    // The click only records the request; the frame handler carries it out. That is why the flag
    // is true here and false after one frame, with the level running again.
    flow->uiBtnNextOrReload_onClick();
    EXPECT_TRUE(flow->mustReload);
    Frames(1);
    EXPECT_FALSE(flow->mustReload);
    EXPECT_FALSE(flow->niveauTermine);
    EXPECT_EQ(flow->level, 2);
    EXPECT_FALSE(flow->uiMessagePanel->activeSelf());
    EXPECT_TRUE(flow->IsRoutineRunning("DeroulerLeNiveau"));

    // Won: the next level, saved.
    flow->StopRoutine("DeroulerLeNiveau");
    // The same button now leads on, because the level is marked as won: level 2 becomes 3, whose
    // last digit also sets its special kind.
    flow->niveauTermine = true;
    flow->gagne = true;
    flow->uiBtnNextOrReload_onClick();
    EXPECT_TRUE(flow->mustNextLevel);
    Frames(1);
    EXPECT_EQ(flow->level, 3);
    EXPECT_TRUE(flow->isMoulonLevel);
    EXPECT_FALSE(flow->niveauTermine);
    EXPECT_TRUE(flow->IsRoutineRunning("DeroulerLeNiveau"));
}

TEST_F(FlowTest, AToxicFlyOfAnOrdinaryLevelKeepsFlyingUntilTheNextRelease) {
    flow->level = 2;
    flow->Reprendre();
    ASSERT_GE(flow->Opponents.size(), 2u);
    // Level 2 is an ordinary level, and only this fly is marked toxic, so the two flies show both
    // outcomes of one release.
    flow->Opponents[0]->toxic = true;
    // Held as references and not looked up in the list again, because the release takes the flies
    // out of it. Such a reference turns false once its fly is destroyed.
    engine::Ref<Mouche> toxic = flow->Opponents[0];
    engine::Ref<Mouche> plain = flow->Opponents[1];
    flow->LiberateOpponents(false);
    Frames(1);
    EXPECT_TRUE(toxic);
    EXPECT_FALSE(plain);
    ASSERT_EQ(flow->keptOpponents.size(), 1u);
    // A kept fly is spared once only: the second release destroys it and empties the kept list.
    flow->LiberateOpponents(false);
    Frames(1);
    EXPECT_FALSE(toxic);
    EXPECT_TRUE(flow->keptOpponents.empty());
}

TEST_F(FlowTest, ClearingALevelAwayRemovesTheBonusPickupsButLetsTheLoadsBounceOn) {
    Bonus* bonus = factory->GetBonus(BonusEnum::Bonus_002);
    ArmeLoad* load = factory->GetLoad(ArmeEnum::Arme_004);
    ASSERT_TRUE(bonus && load);
    // References to the objects replace the raw pointers from here on, since a pointer to a
    // destroyed pickup could not be tested.
    const engine::Ref<engine::SceneObject> bonusObject = bonus->sceneObject(), loadObject = load->sceneObject();
    // Made active as pickups in play are, unlike the templates they were made from.
    bonusObject->SetActive(true);
    loadObject->SetActive(true);
    flow->LiberateBonuses();
    Frames(1);
    EXPECT_FALSE(bonusObject);
    EXPECT_TRUE(loadObject);
    // The templates, with their short names, stay to make the next level's pickups.
    EXPECT_TRUE(factory->dicoBonusObjects[BonusEnum::Bonus_002]);
    // Asking for a new pickup after the clearing proves that the template can still be used, not
    // only that its entry is there.
    EXPECT_NE(factory->GetBonus(BonusEnum::Bonus_002), nullptr);
}

}  // namespace
}  // namespace Korvane::Tessalon::flowtest
