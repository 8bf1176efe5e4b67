// The world tour's rules: prices, the boss rule, buying (and refusing), the saved strings, the wipe, where the tour
// opens, the scrollbar following the focus, and the back action.
#include "WorldTourFixture.h"

namespace Korvane::Tessalon::tourtest {
namespace {

using L = LevelEnum;

// The wallet holds 30 stars before the selector starts, so a charge for the first area would show
// up as a smaller number.
TEST_F(WorldTourTest, ANewPlayerHasOnlyTheFirstAreaForFree) {
    stars->nbStars = 30;
    Start();
    EXPECT_EQ(selector->GetUnlockedLevelsAsString(), "10000000");
    EXPECT_EQ(selector->GetBeatenBossessAsString(), "00000000");
    EXPECT_EQ(stars->nbStars, 30) << "the first area costs nothing";
    // Two frames leave time for a requested save to reach the disk, so a missing file means that
    // none was asked for.
    Frames(2);
    EXPECT_FALSE(OnDisk()) << "unlocking the first area does not save";

    // Indexed by int(level), with Level01 at 0. From Level02 on, each area costs 50 more than the
    // one before: 100, 150 and so on up to 400.
    const int prices[] = {0, 100, 150, 200, 250, 300, 350, 400};
    for (L level : EnumValues<L>()) {
        SCOPED_TRACE(std::string(EnumName(level)));
        const bool first = level == L::Level01;
        EXPECT_EQ(selector->GetHowManyStarsToUnlockLevel(level), prices[int(level)]);
        EXPECT_EQ((*At(level).costLabel)->text, std::to_string(prices[int(level)]));
        EXPECT_EQ(Shown(*At(level).cost), !first);
        EXPECT_EQ((*At(level).padlock)->sprite, first ? unlocked : locked);
        EXPECT_FALSE(Shown(*At(level).buyPanel));
    }
    EXPECT_EQ((*At(L::Level01).image)->sprite, selector->level01sprite);
    EXPECT_EQ((*At(L::Level02).image)->sprite, nullptr) << "a locked area keeps the scene's picture";
}

// In the saved strings the character at index i stands for area i + 1. Level03 therefore needs a
// '0' at index 2 of the unlocked string, a '1' at index 1 of the bosses and 150 stars. A row fails
// as soon as one of the three is not met, however rich the wallet: 999 stars do not help when
// Level02's boss still stands or the area is already owned.
TEST_F(WorldTourTest, AnAreaCanBeBoughtWithItsPriceOnceThePreviousBossIsBeaten) {
    struct Case {
        L level;
        const char* unlockedLevels;
        const char* beatenBosses;
        int stars;
        bool unlockable;
    } cases[] = {
        {L::Level03, "11000000", "01000000", 150, true},   // exactly the price
        {L::Level03, "11000000", "01000000", 149, false},  // one star short
        {L::Level03, "11000000", "10000000", 999, false},  // the boss of Level02 still stands
        {L::Level02, "10000000", "10000000", 100, true},
        {L::Level03, "11100000", "11000000", 999, false},  // already bought
        {L::Level01, "10000000", "00000000", 0, false},
        {L::Level08, "11111110", "11111110", 400, true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.level)) + " " + c.unlockedLevels + " " + c.beatenBosses + " " +
                     std::to_string(c.stars));
        stars->nbStars = c.stars;
        // Both strings are restored for each row, so one running selector serves the whole table
        // and nothing is left over from the row before.
        selector->RestoreUnlockedLevelsFromSavedGame(c.unlockedLevels);
        selector->RestoreBeatenBossesFromSavedGame(c.beatenBosses);
        EXPECT_EQ(selector->IsLevelUnlockable(c.level), c.unlockable);
    }
    // The rule looks at the boss of the area before, and for Level01 that index is -1. It has to
    // answer true without reading a boss entry at that index.
    EXPECT_TRUE(selector->isBossBeaten(LevelEnum(-1))) << "nothing stands before the first area";
}

// The cancel button doubles as the message. It says "Cancel" when the area can be bought and
// otherwise lists what is lacking, the boss first and the stars on a second line. With 100 stars
// against a price of 150 that line reads 50.
TEST_F(WorldTourTest, TheBuySubPanelOffersTheUnlockButtonOrTheReasonsWhyNot) {
    struct Case {
        const char* beatenBosses;
        int stars;
        bool unlock;
        const char* label;
    } cases[] = {
        {"01000000", 150, true, "Cancel"},
        {"01000000", 149, false, "Stars missing: 1"},
        {"00000000", 150, false, "Beat the area 2 boss"},
        {"00000000", 100, false, "Beat the area 2 boss\nStars missing: 50"},
    };
    StartWith("11000000", "00000000", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.beatenBosses) + " " + std::to_string(c.stars));
        stars->nbStars = c.stars;
        selector->RestoreBeatenBossesFromSavedGame(c.beatenBosses);
        (*At(L::Level05).buyPanel)->SetActive(true);
        (*At(L::Level03).select)->Press();  // locked: offers instead of playing
        // Level05's sub-panel was opened by hand just before the press, so finding it hidden below
        // proves that opening Level03's closes the others.
        LevelSelector::LevelRefs r = At(L::Level03);
        EXPECT_TRUE(Shown(*r.buyPanel));
        EXPECT_FALSE(Shown(*At(L::Level05).buyPanel)) << "one buy sub-panel at a time";
        EXPECT_EQ(Shown(*r.unlock), c.unlock);
        EXPECT_TRUE(Shown(*r.cancel));
        EXPECT_EQ((*r.cancelLabel)->text, c.label);
        // Focus lands on the unlock button when there is one, else on cancel, so a controller
        // player is never left on a hidden button.
        EXPECT_EQ(Focused(), (c.unlock ? *r.unlock : *r.cancel)->sceneObject());
    }
    EXPECT_EQ(Deroulement::Instance()->level, 3) << "a locked area is never played";
}

// Buying goes through the buttons: the first press on a locked area opens the offer, the second
// pays. 170 stars less the price of 150 leave 20.
TEST_F(WorldTourTest, BuyingSpendsThePriceShowsTheAreaUnlockedAndSaves) {
    StartWith("11000000", "01000000", 170);
    (*At(L::Level03).select)->Press();
    (*At(L::Level03).unlock)->Press();
    LevelSelector::LevelRefs r = At(L::Level03);
    EXPECT_EQ(stars->nbStars, 20);
    EXPECT_TRUE(selector->IsUnlocked(L::Level03));
    EXPECT_FALSE(Shown(*r.buyPanel));
    EXPECT_FALSE(Shown(*r.cost));
    EXPECT_EQ((*r.padlock)->sprite, unlocked);
    EXPECT_EQ((*r.image)->sprite, selector->level03sprite);
    EXPECT_EQ(Focused(), (*r.select)->sceneObject());
    // The purchase asks for the save itself. The test only lets two frames pass before reading the
    // file.
    Frames(2);
    std::optional<TessalonSavedGame> file = OnDisk();
    ASSERT_TRUE(file);
    // Only the third character has changed from the starting "11000000", the one for Level03.
    EXPECT_EQ(file->unlockedLevels, "11100000");
    EXPECT_EQ(file->nbStars, 20);

    // A second payment for the same area would only lose stars.
    selector->Unlock(L::Level03);
    EXPECT_EQ(stars->nbStars, 20);
}

// Unlock is called directly, past the sub-panel that would have hidden its button. The refusal for
// 149 stars against 150 must therefore come from Unlock and not from the screen.
TEST_F(WorldTourTest, ARefusedPaymentChangesNothing) {
    StartWith("11000000", "01000000", 149);
    Frames(2);
    // The count is taken after two frames, so a write still pending from start-up is not mistaken
    // for one caused by the refused purchase.
    const int writes = saved->writeCount;
    selector->Unlock(L::Level03);
    Frames(2);
    EXPECT_EQ(stars->nbStars, 149);
    EXPECT_FALSE(selector->IsUnlocked(L::Level03));
    EXPECT_TRUE(Shown(*At(L::Level03).cost));
    EXPECT_EQ((*At(L::Level03).padlock)->sprite, locked);
    EXPECT_EQ(saved->writeCount, writes);
}

// The third row shows the reading rule. In "0x1" the leading '0' is overruled because the first
// area is free, 'x' is not a '1' and so leaves area 2 locked, and the '1' opens area 3. The
// missing characters are then filled with '0' up to the eight areas, giving "10100000". The
// ten-character row is not cut to eight, so a save made with more areas loses nothing when written
// again.
TEST_F(WorldTourTest, TheSavedStringsComeBackAsTheyWereRead) {
    struct Case {
        const char* savedUnlocked;
        const char* savedBosses;
        const char* unlocked;
        const char* bosses;
    } cases[] = {
        {"10110000", "10100000", "10110000", "10100000"},
        {"1100000011", "0000000001", "1100000011", "0000000001"},  // areas of a later version are kept
        {"0x1", "1", "10100000", "10000000"},                      // short: the rest stays locked; only "1" unlocks
        {"", "", "10000000", "00000000"},  // no field: nothing restored, the first area still free
    };
    const std::string huge(100000, '1');
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.savedUnlocked) + " / " + c.savedBosses);
        // Each row needs a start-up of its own, because the strings are read when the saved game
        // starts. The framework has already run SetUp once and will run TearDown after the body,
        // hence this order: take down first, then set up.
        TearDown();
        SetUp();
        StartWith(c.savedUnlocked, c.savedBosses, 0);
        EXPECT_EQ(selector->GetUnlockedLevelsAsString(), c.unlocked);
        EXPECT_EQ(selector->GetBeatenBossessAsString(), c.bosses);
        // The object built for the next save must hold the same strings as the selector, or
        // loading and saving would slowly change the player's progress.
        EXPECT_EQ(saved->AvancementToObject().unlockedLevels, c.unlocked);
        EXPECT_EQ(saved->AvancementToObject().beatenBosses, c.bosses);
    }
    // A damaged file's endless string is read only so far.
    selector->RestoreUnlockedLevelsFromSavedGame(huge);
    // The 100000 characters are cut at kMaxSavedAreas, which bounds the memory that a saved string
    // can claim.
    EXPECT_EQ(selector->GetUnlockedLevelsAsString(), huge.substr(0, LevelSelector::kMaxSavedAreas));
}

// SetBossIsBeaten changes the second character of the boss string, "10000000" to "11000000", and
// asks for the save without another call from the test.
TEST_F(WorldTourTest, ABeatenBossIsRememberedAndSaved) {
    StartWith("11000000", "10000000", 0);
    selector->SetBossIsBeaten(L::Level02);
    EXPECT_TRUE(selector->isBossBeaten(L::Level02));
    Frames(2);
    std::optional<TessalonSavedGame> file = OnDisk();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->beatenBosses, "11000000");
}

// A sub-panel is opened on locked Level05 before the wipe, so the check that they are all hidden
// has something to catch. The wipe must undo the restored state on screen too: price tags,
// padlocks and labels, not just the two strings.
TEST_F(WorldTourTest, WipingTheSavedGameLocksEveryAreaButTheFirstAgain) {
    StartWith("11110000", "11100000", 300);
    (*At(L::Level05).select)->Press();
    // ClearSavedGame is a routine, so it has to be started on the manager and given frames to run.
    // Calling it alone gives only the value handed to StartRoutine.
    saved->StartRoutine("ClearSavedGame", saved->ClearSavedGame());
    Frames(2);
    EXPECT_EQ(selector->GetUnlockedLevelsAsString(), "10000000");
    EXPECT_EQ(selector->GetBeatenBossessAsString(), "00000000");
    EXPECT_EQ(stars->nbStars, 0);
    for (L level : EnumValues<L>()) {
        SCOPED_TRACE(std::string(EnumName(level)));
        const bool first = level == L::Level01;
        EXPECT_FALSE(Shown(*At(level).buyPanel));
        EXPECT_EQ(Shown(*At(level).cost), !first);
        EXPECT_EQ((*At(level).padlock)->sprite, first ? unlocked : locked);
        EXPECT_EQ((*At(level).costLabel)->text, std::to_string(selector->GetHowManyStarsToUnlockLevel(level)));
    }
}

// Areas 1 to 3 are open, so the candidate to buy is Level04 at 200 stars, behind Level03's boss.
// With the boss beaten and exactly 200 stars the tour opens on its offer. At 199 stars, or with
// 999 but the boss standing, it falls back to Level03, the last area that can be played.
TEST_F(WorldTourTest, TheTourOpensOnTheMostAdvancedAreaToPlayOrBuy) {
    struct Case {
        const char* bosses;
        int stars;
        bool offersLevel04;
    } cases[] = {{"11100000", 200, true}, {"11100000", 199, false}, {"11000000", 999, false}};
    StartWith("11100000", "00000000", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bosses) + " " + std::to_string(c.stars));
        stars->nbStars = c.stars;
        selector->RestoreBeatenBossesFromSavedGame(c.bosses);
        // The selection of the previous row is dropped, so the focus checked below can only come
        // from this opening of the panel.
        engine::EventSystem::current()->SetSelectedGameObject(nullptr);
        selector->uiSelectLevelPanel->SetActive(true);
        // The handler is called by hand after the panel is activated, as the tests here do each
        // time they need the tour's opening choice.
        selector->OnSelectLevelPanelEnable();
        if (c.offersLevel04) {
            EXPECT_TRUE(Shown(*At(L::Level04).buyPanel));
            EXPECT_EQ(Focused(), (*At(L::Level04).unlock)->sceneObject());
            // 0.4 is the scroll position for Level04 and 0.25 the one for Level03, the same values
            // the scrollbar test expects at indexes 3 and 2.
            EXPECT_FLOAT_EQ(selector->scrbar->value(), 0.4f);
        } else {
            EXPECT_FALSE(Shown(*At(L::Level04).buyPanel));
            EXPECT_EQ(Focused(), (*At(L::Level03).select)->sceneObject());
            EXPECT_FLOAT_EQ(selector->scrbar->value(), 0.25f);
        }
        selector->uiBtnCloseSelectLevelPanel_onClick();
        EXPECT_FALSE(Shown(selector->uiSelectLevelPanel));
    }
}

// With every area unlocked the tour opens on Level08, at the far end of the bar. The focus then
// jumps backwards and forwards, from Level06 to Level02, Level01 and Level05, so the position has
// to follow the focused area itself and not a step in one direction.
TEST_F(WorldTourTest, TheScrollbarFollowsTheFocusedArea) {
    StartWith("11111111", "00000000", 0);
    selector->uiSelectLevelPanel->SetActive(true);
    selector->OnSelectLevelPanelEnable();
    EXPECT_FLOAT_EQ(selector->scrbar->value(), 1.0f);
    // One position per area, indexed by int(level). The steps between them are uneven, so a new
    // area needs its own entry here.
    const float expected[] = {0.0f, 0.05f, 0.25f, 0.4f, 0.6f, 0.75f, 0.95f, 1.0f};
    for (L level : {L::Level06, L::Level02, L::Level01, L::Level05}) {
        SCOPED_TRACE(std::string(EnumName(level)));
        (*At(level).select)->Select();
        Frames(2);  // remembered in one frame, scrolled to in the next
        EXPECT_FLOAT_EQ(selector->scrbar->value(), expected[int(level)]);
    }
    // The player's own scrolling is left alone while the focus stays put.
    selector->scrbar->SetValue(0.3f);
    // The bar was at 0.6 for Level05 and was moved to 0.3. If the scroll were applied each frame
    // and not only on a change of focus, these frames would pull it back.
    Frames(3);
    EXPECT_FLOAT_EQ(selector->scrbar->value(), 0.3f);
}

// The wallet is empty, so Level03 cannot be bought although Level02's boss is beaten, and its
// sub-panel puts the focus on cancel. Each back action undoes one layer, first the sub-panel and
// then the tour.
TEST_F(WorldTourTest, BackClosesTheBuySubPanelFirstThenLeavesTheTour) {
    StartWith("11000000", "01000000", 0);
    selector->uiSelectLevelPanel->SetActive(true);
    ui->isMenuOpen = true;
    (*At(L::Level03).select)->Select();
    // A frame passes with Level03's button focused before it is pressed, as the focus is tracked
    // from frame to frame.
    Frames(1);
    (*At(L::Level03).select)->Press();
    ASSERT_EQ(Focused(), (*At(L::Level03).cancel)->sceneObject());
    Frames(1);

    Back();
    EXPECT_FALSE(Shown(*At(L::Level03).buyPanel));
    EXPECT_TRUE(Shown(selector->uiSelectLevelPanel));
    // The focus returns to the area whose offer was closed, so the player keeps their place in the
    // list.
    EXPECT_EQ(Focused(), (*At(L::Level03).select)->sceneObject());

    Back();
    EXPECT_FALSE(Shown(selector->uiSelectLevelPanel));
    // While isMenuOpen is true the way out leads to the menu's world tour button. The same action
    // with the flag false leads to the end-of-stage button, as checked next.
    EXPECT_EQ(Focused(), selector->uiBtnCurrentWorldTour->sceneObject());

    // Opened from the end of a stage, the way back is the end-of-stage button.
    ui->isMenuOpen = false;
    selector->uiSelectLevelPanel->SetActive(true);
    selector->OnSelectLevelPanelEnable();
    Frames(1);
    Back();
    EXPECT_FALSE(Shown(selector->uiSelectLevelPanel));
    EXPECT_EQ(Focused(), selector->uiBtnEndStageSelectLevel->sceneObject());

    // Nothing focused and no sub-panel open: back still leaves.
    selector->uiSelectLevelPanel->SetActive(true);
    engine::EventSystem::current()->SetSelectedGameObject(selector->uiBtnCloseSelectLevelPanel->sceneObject());
    Frames(1);
    Back();
    EXPECT_FALSE(Shown(selector->uiSelectLevelPanel));
}

}  // namespace
}  // namespace Korvane::Tessalon::tourtest
