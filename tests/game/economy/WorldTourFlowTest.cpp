// Starting an area from the world tour: a new game for the first area before any game, the area's first level
// otherwise; and the game flow leaving the tour's back press to the tour.
#include "tests/game/core/flow/DeroulementFixture.h"

namespace Korvane::Tessalon::flowtest {
namespace {

class WorldTourStart : public FlowTest {
protected:
    LevelSelector* selector = nullptr;
    void SetUp() override {
        FlowTest::SetUp();
        selector = LevelSelector::Instance();
        selector->uiSelectLevelPanel = ui->uiSelectLevelPanel = flow->uiSelectLevelPanel;
        selector->RestoreUnlockedLevelsFromSavedGame("11100000");
    }
};

TEST_F(WorldTourStart, TheFirstAreaBeforeAnyGameIsANewGame) {
    ui->isMenuOpen = true;
    flow->uiSelectLevelPanel->SetActive(true);
    selector->SelectAnyLevel_onClick(LevelEnum::Level01);
    EXPECT_EQ(flow->level, 1);
    EXPECT_TRUE(flow->hasGameStarted);
    EXPECT_TRUE(flow->isLevelReady);
    EXPECT_FALSE(flow->Opponents.empty());
    EXPECT_FALSE(ui->isMenuOpen);
    EXPECT_FALSE(Shown(flow->uiSelectLevelPanel));
}

TEST_F(WorldTourStart, AnAreaStartsAtItsFirstLevelWhateverWasPlaying) {
    struct Case {
        LevelEnum area;
        bool started;
        bool training;
        int expected;
    } cases[] = {
        {LevelEnum::Level03, false, false, 21},
        {LevelEnum::Level02, true, false, 11},
        {LevelEnum::Level01, true, false, 1},  // a game already ran: the same restart, not a new game
        {LevelEnum::Level03, true, true, 21},  // leaves the training
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.area)));
        flow->level = 27;
        flow->hasGameStarted = c.started;
        flow->trainingMode = c.training;
        flow->Pause();
        selector->SelectAnyLevel_onClick(c.area);
        EXPECT_EQ(flow->level, c.expected);
        EXPECT_TRUE(flow->hasGameStarted);
        EXPECT_FALSE(flow->jeuEnPause);
        EXPECT_FALSE(flow->trainingMode);
        EXPECT_EQ(engine::Time::timeScale, 1);
        EXPECT_TRUE(flow->isLevelReady);
        EXPECT_FALSE(flow->Opponents.empty());
        EXPECT_FALSE(flow->isBombLevel);
    }
}

TEST_F(WorldTourStart, ALockedAreaIsNotPlayed) {
    flow->level = 5;
    selector->SelectAnyLevel_onClick(LevelEnum::Level04);
    EXPECT_EQ(flow->level, 5);
    EXPECT_TRUE(flow->Opponents.empty());
}

TEST_F(WorldTourStart, EscapeInTheTourOverAPausedGameDoesNotResumeIt) {
    flow->level = 12;
    flow->hasGameStarted = true;
    flow->Pause();
    ui->isMenuOpen = true;
    flow->uiSelectLevelPanel->SetActive(true);
    Escape();
    EXPECT_TRUE(flow->jeuEnPause);
    EXPECT_EQ(engine::Time::timeScale, 0);
}

}  // namespace
}  // namespace Korvane::Tessalon::flowtest
