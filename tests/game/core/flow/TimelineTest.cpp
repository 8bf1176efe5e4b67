// The level timeline on the simulated clock: the bomb level's schedule, its result, and the in-wave bombs.
#include "DeroulementFixture.h"

namespace Korvane::Tessalon::flowtest {
namespace {

class TimelineTest : public FlowTest {
protected:
    // Starts a level as the resume button does, with the menu closed.
    void StartLevel(int level) {
        flow->level = level;
        flow->Reprendre();
        ui->CacherMenu();
    }
    int CountedBombs() const { return int(ui->uiProgressionSlider->value()); }
    // A wave of n flies: the level's own, then more of the first kind (or fewer of its own).
    void WaveOf(int n) {
        const int have = int(flow->Opponents.size());
        if (have < n) {
            auto more = factory->GetMouches(MouchesEnum::Mouche_001, n - have, false, false);
            flow->Opponents.insert(flow->Opponents.end(), more.begin(), more.end());
        } else {
            for (int i = n; i < have; ++i)
                if (flow->Opponents[size_t(i)]) engine::Scene::Destroy(flow->Opponents[size_t(i)]->sceneObject());
            flow->Opponents.resize(size_t(n));
        }
    }
};

TEST(BombSchedule, TwelveWarningsTwelveCountedWavesAndThirtySixCopies) {
    int warnings = 0, counted = 0, copies = 0;
    float last = 0;
    for (const auto& e : Deroulement::BombSchedule()) {
        warnings += e.kind == Deroulement::BombEventKind::Warning;
        counted += e.kind == Deroulement::BombEventKind::Bomb;
        copies += int(e.slots.size());
        EXPECT_TRUE(e.fractions.empty() || e.fractions.size() == e.slots.size());
        last = std::max(last, e.time);
    }
    EXPECT_EQ(warnings, 12);
    EXPECT_EQ(counted, 12);
    EXPECT_EQ(copies, 36);
    EXPECT_EQ(last, 29.5f);
}

TEST_F(TimelineTest, ABombLevelSurvivedToTheEndIsWonWithEveryBombCounted) {
    StarsManager::Instance()->isInitialized = true;  // its saved count is what the save must keep
    StartLevel(7);
    ASSERT_TRUE(flow->isBombLevel);
    EXPECT_EQ(ui->uiProgressionSlider->maxValue(), 12);
    const double start = engine::Time::realtimeSinceStartup;
    ASSERT_TRUE(RunUntil([&] { return flow->niveauTermine; }, 60 * 45));
    EXPECT_TRUE(flow->gagne);
    EXPECT_EQ(flow->score, 100);
    EXPECT_EQ(CountedBombs(), 12);
    EXPECT_EQ(flow->bombesLancees, 36);
    EXPECT_EQ(detector->approachingPlayed, 12);
    EXPECT_EQ(detector->incomingPlayed, 24);
    // The announcement, the 30 seconds, the last bomb's fall and one second more.
    EXPECT_GT(engine::Time::realtimeSinceStartup - start, 31.0);
    EXPECT_LT(engine::Time::realtimeSinceStartup - start, 40.0);
    // Won bomb levels pay 5 stars and the area bonus, saved at once with the next level to play.
    EXPECT_EQ(StarsManager::Instance()->nbStars, 6);
    Frames(2);
    const std::optional<TessalonSavedGame> saved = SavedGameManager::Instance()->GetLastRestoredSavedGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->nbStars, 6);
    EXPECT_EQ(saved->currentLevel, 8);
}

TEST_F(TimelineTest, ABombHitWithoutTheShieldLosesAndTheShieldTakesOneHit) {
    StartLevel(17);
    ASSERT_TRUE(RunUntil([&] { return CountedBombs() >= 2; }, 60 * 20));
    // The shield takes this hit and is used up; the schedule goes on.
    flow->bonus2Activebouclierantibombe = true;
    flow->hasBeenBombed = true;
    Frames(2);
    EXPECT_FALSE(flow->hasBeenBombed);
    EXPECT_FALSE(flow->bonus2Activebouclierantibombe);
    EXPECT_FALSE(flow->niveauTermine);
    // Pausing stops the schedule's clock.
    const int before = flow->bombesLancees;
    flow->Pause();
    Frames(60 * 5);
    EXPECT_EQ(flow->bombesLancees, before);
    flow->Reprendre();
    // The next hit ends the level.
    ASSERT_TRUE(RunUntil([&] { return CountedBombs() >= 4; }, 60 * 20));
    flow->hasBeenBombed = true;
    ASSERT_TRUE(RunUntil([&] { return flow->niveauTermine; }, 10));
    EXPECT_FALSE(flow->gagne);
    EXPECT_EQ(flow->score, 0);
    EXPECT_EQ(frog->vieCounter, 1) << "a hit on a bomb level ends it through the result, life untouched";
    EXPECT_LT(CountedBombs(), 12);
}

TEST_F(TimelineTest, ALostLevelShowsTheLoseMessageAndItsRetryButton) {
    StartLevel(1);
    ASSERT_FALSE(flow->Opponents.empty());
    const int flies = int(flow->Opponents.size());
    ASSERT_TRUE(RunUntil([&] { return CountedBombs() == flies; }, 60 * 60)) << "every fly released and counted";
    for (const auto& fly : flow->Opponents) EXPECT_TRUE(fly->isActivated);
    // Every fly gets through.
    for (const auto& fly : flow->Opponents) fly->isLost = true;
    ASSERT_TRUE(RunUntil([&] { return flow->niveauTermine; }, 10));
    EXPECT_FALSE(flow->gagne);
    EXPECT_EQ(flow->score, 0);
    Frames(1);
    EXPECT_FALSE(SavedGameManager::Instance()->GetLastRestoredSavedGame()) << "a lost level saves nothing";
    EXPECT_TRUE(flow->uiMessagePanel->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return flow->uiBtnNextOrReload->sceneObject()->activeSelf(); }, 120));
}

TEST_F(TimelineTest, InWaveBombsFallAfterTheFifteenthFlyOfALongWave) {
    StartLevel(2);
    WaveOf(40);
    ASSERT_TRUE(RunUntil([&] { return flow->Opponents[14]->isActivated; }, 60 * 30));
    EXPECT_EQ(flow->bombesLancees, 0);
    EXPECT_TRUE(flow->warningDeBombe->activeSelf()) << "warned after the fly of index 13";
    ASSERT_TRUE(RunUntil([&] { return flow->bombesLancees == 1; }, 60 * 3));
    EXPECT_FALSE(flow->warningDeBombe->activeSelf());
    EXPECT_EQ(detector->approachingPlayed, 1);
    EXPECT_EQ(detector->incomingPlayed, 1);

    // A bomb still falling when the next one is due (after index 30) holds it back.
    ASSERT_TRUE(RunUntil([&] { return flow->Opponents[29]->isActivated; }, 60 * 30));
    engine::SceneObject* stillFalling = engine::SceneObject::Create("stillFalling");
    flow->newBombe = stillFalling;
    ASSERT_TRUE(RunUntil([&] { return flow->Opponents[32]->isActivated; }, 60 * 5));
    EXPECT_EQ(flow->bombesLancees, 1);
    EXPECT_EQ(flow->newBombe.get(), stillFalling);
}

TEST_F(TimelineTest, AQuietLevelReleasesItsFliesFasterAndFaster) {
    StartLevel(3);
    ASSERT_TRUE(flow->isMoulonLevel);
    WaveOf(42);
    std::vector<double> activatedAt(42, -1);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (size_t i = 0; i < activatedAt.size(); ++i)
                if (activatedAt[i] < 0 && flow->Opponents[i]->isActivated)
                    activatedAt[i] = engine::Time::realtimeSinceStartup;
            return activatedAt.back() >= 0;
        },
        60 * 120));
    // The wait after fly i, plus the frame of the not-paused check before the next one.
    const std::pair<int, double> waits[] = {{0, 2.0}, {1, 1.95}, {20, 1.0}, {38, 0.1}, {39, 0.05}, {40, 0.05}};
    for (auto [i, wait] : waits)
        EXPECT_NEAR(activatedAt[size_t(i) + 1] - activatedAt[size_t(i)], wait + 1 / 60.0, 1.5 / 60.0) << "after " << i;
    EXPECT_EQ(CountedBombs(), 41) << "each wait advances the progress bar; no in-wave bomb on a quiet level";
    EXPECT_EQ(flow->bombesLancees, 0);
}

TEST_F(TimelineTest, AWaveNeedsTwentyFiveFliesForItsFirstInWaveBomb) {
    for (int n : {24, 25}) {
        SCOPED_TRACE(n);
        StartLevel(2);
        WaveOf(n);
        ASSERT_TRUE(RunUntil([&] { return flow->Opponents[16]->isActivated; }, 60 * 30));
        EXPECT_EQ(detector->approachingPlayed, n >= 25 ? 1 : 0);
        EXPECT_EQ(flow->bombesLancees, n >= 25 ? 1 : 0);
        detector->approachingPlayed = detector->incomingPlayed = 0;
    }
}

TEST_F(TimelineTest, SlowedTimeStretchesTheBombScheduleTwiceInRealTime) {
    StartLevel(7);
    ASSERT_TRUE(RunUntil(
        [&] {
            return flow->IsRoutineRunning("DeroulerLeNiveau") && CountedBombs() == 0 &&
                   flow->warningDeBombe->activeSelf();
        },
        60 * 10))
        << "the schedule's first warning";
    // The slowed-time bonus, as it runs: half speed for the game and for the schedule's clock.
    flow->bonus1Active = true;
    flow->currentTimeScale = engine::Time::timeScale = flow->timeScaleDuBonus001;
    const double start = engine::Time::realtimeSinceStartup;
    ASSERT_TRUE(RunUntil([&] { return CountedBombs() == 2; }, 60 * 15));
    // The second counted bomb is due 4.5 s into the schedule: 9 s of real time at half speed.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup - start, 9.0, 0.2);
}

TEST_F(TimelineTest, AWonBossLevelRecordsItsAreasBoss) {
    for (int level : {10, 80}) {
        SCOPED_TRACE(level);
        StartLevel(level);
        ASSERT_TRUE(flow->bossLevel);
        ASSERT_TRUE(RunUntil([&] { return flow->Opponents.back()->isActivated; }, 60 * 60));
        for (const auto& fly : flow->Opponents) fly->isEaten = true;
        ASSERT_TRUE(RunUntil([&] { return flow->niveauTermine; }, 90));  // after the last fly's pacing wait
        EXPECT_TRUE(flow->gagne);
        EXPECT_TRUE(flow->bossStarsX3->activeSelf());
        EXPECT_TRUE(LevelSelector::Instance()->isBossBeaten(LevelEnum(level / 10 - 1)));
    }
    EXPECT_FALSE(LevelSelector::Instance()->isBossBeaten(LevelEnum(1))) << "only the areas played";
}

}  // namespace
}  // namespace Korvane::Tessalon::flowtest
