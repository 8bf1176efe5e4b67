// The star wallet and the arsenal shop, on the panels the game builds: start-up from the saved game, which buy
// buttons the wallet allows, the quantity limits (wallet, owned limit, unreadable text), the cart's summary,
// confirming and cancelling, the wallet's arithmetic, the categories and the controller scrolling.
#include <climits>

#include "ArsenalFixture.h"

namespace Korvane::Tessalon::arsenaltest {
namespace {

// A row opens on one step, not on zero: a pack of 200 for Object002, a single unit for a bonus.
// The price shown is for that quantity, so Object004 asks 32 stars for its 20 rounds.
TEST_F(ArsenalTest, StartUpRestoresTheWalletAndShowsOneStepPerRow) {
    StartArsenal(57);
    EXPECT_EQ(stars->nbStars, 57);
    EXPECT_EQ(scene.uiTxtStarsLeft->text, "57");
    EXPECT_FLOAT_EQ(loading->barValue, 6);
    EXPECT_FALSE(Shown(scene.uiShoppingCartPanel));
    // The layout's own flag is read here. Shown would also be false under a hidden parent and
    // would prove less.
    for (const auto& [name, row] : scene.rows) EXPECT_FALSE(row.buttonsLayout->activeSelf()) << name;
    const std::pair<const char*, const char*> oneStep[] = {{"Object002", "200"}, {"Object003", "100"},
                                                           {"Object004", "20"},  {"Object005", "5"},
                                                           {"Object006", "5"},   {"Bonus001", "1"}};
    for (const auto& [name, quantity] : oneStep) EXPECT_EQ(Quantity(name), quantity) << name;
    EXPECT_EQ(Price("Object004"), "32");
    EXPECT_EQ(Price("Bonus002"), "40");
}

// One step costs 8 stars for Bonus001, 16 for Object002, 24 for Object003, 32 for Object004 and 40
// for Bonus002. Wallets of 7 and 8, then 15 and 16, stand on either side of a price, which shows
// that having exactly the price is enough.
TEST_F(ArsenalTest, BuyButtonsFollowTheWallet) {
    StartArsenal(0);
    struct Case {
        int wallet;
        std::vector<std::string> usable;
    } cases[] = {
        {7, {}},
        {8, {"Bonus001"}},
        {15, {"Bonus001"}},
        {16, {"Object002", "Bonus001"}},
        {24, {"Object002", "Object003", "Object005", "Object006", "Bonus001", "Bonus004"}},
        {40,
         {"Object002", "Object003", "Object004", "Object005", "Object006", "Bonus001", "Bonus002", "Bonus003",
          "Bonus004"}},
    };
    for (const Case& c : cases) {
        stars->nbStars = c.wallet;
        // The wallet is written directly, so the rows are recomputed by hand before their buttons
        // are read.
        stars->ResetAllObjectsToBuyValues();
        for (const auto& item : StarsManager::Items()) {
            const bool expected = std::find(c.usable.begin(), c.usable.end(), item.name) != c.usable.end();
            EXPECT_EQ(BuyUsable(item.name), expected) << c.wallet << " stars, " << item.name;
        }
    }
}

// Two ceilings apply, and the lower one wins: what the wallet pays for and what may still be
// owned, 999 for ammunition and 99 for a bonus. Only whole steps count. Object003 with 100 stars
// stops at four steps, 96 stars, as a fifth would need 120. Object002 with a huge wallet stops at
// 800 because 1000 would pass the limit, and Object006 at 995 owned has no room for its step of 5.
TEST_F(ArsenalTest, MoreAndLessStayWithinTheWalletAndTheOwnedLimit) {
    StartArsenal(0);
    struct Case {
        const char* item;
        int wallet;
        int owned;
        int presses;
        std::string quantity, price;
    } cases[] = {
        {"Object003", 100, 0, 8, "400", "96"},      // four steps of 24 stars
        {"Object002", 1000, 799, 3, "200", "16"},   // 799 + 200 = 999 still fits
        {"Object002", 1000, 800, 3, "0", "0"},      // a step is never sold in part
        {"Object006", 1000, 995, 2, "0", "0"},      // nothing fits above 995
        {"Object002", INT_MAX, 0, 9, "800", "64"},  // a huge wallet does not overflow the limit
        {"Bonus002", 1000, 97, 5, "2", "80"},       // bonuses count units up to 99 owned
        {"Bonus001", 20, 0, 5, "2", "16"},          // two units of 8 stars
    };
    for (const Case& c : cases) {
        stars->nbStars = c.wallet;
        // Counts are cleared before the row's own number is set. The other way round, the clearing
        // would wipe it out.
        munitions->nbMunitions002 = munitions->nbBombPackantes = 0;
        flow->nbBonus2 = 0;
        const auto& item = ItemNamed(c.item);
        // Stock hands back a pointer to the live ammunition count, so writing through it changes
        // what the shop sees as owned.
        if (!item.isBonus) *munitions->Stock(item.arme) = c.owned;
        // Among the bonuses only Bonus_002 gets its owned count from the table. A row for another
        // bonus with a number above 0 needs its own line here.
        if (item.bonus == BonusEnum::Bonus_002 && item.isBonus) flow->nbBonus2 = c.owned;
        // The reset comes after the wallet and stock are set, as it works out the starting step
        // and the buy button from both.
        stars->ResetAllObjectsToBuyValues();
        Press(RowOf(c.item).more, c.presses);
        EXPECT_EQ(Quantity(c.item), c.quantity) << c.item << " with " << c.owned << " owned";
        EXPECT_EQ(Price(c.item), c.price) << c.item;
        // A price of "0" goes with a quantity of nothing, and the buy button must be off in just
        // those rows.
        EXPECT_EQ(BuyUsable(c.item), c.price != "0") << c.item;
    }
    // Less goes down to nothing, and nothing cannot be bought.
    stars->nbStars = 100;
    stars->ResetAllObjectsToBuyValues();
    // The row starts at one step of 100, so the first press reaches 0 and the other two must not
    // take it below.
    Press(RowOf("Object003").less, 3);
    EXPECT_EQ(Quantity("Object003"), "0");
    EXPECT_FALSE(BuyUsable("Object003"));
}

// The message gives the cost of the quantity asked for less the wallet. A fifth step of Object003
// would cost 120, so 100 stars are 20 short and the quantity stays at the 400 already paid for.
// For Bonus001 two units cost 16 against 15, and the single missing star takes the singular
// wording.
TEST_F(ArsenalTest, MorePastTheWalletKeepsTheQuantityAndSaysHowManyStarsAreMissing) {
    StartArsenal(0);
    // The label is made here and handed to the wallet after its start-up, which works because it
    // is looked at when a press needs it.
    stars->uiTxtStarsMissing = engine::SceneObject::Create("uiTxtStarsMissing")->AddComponent<engine::Text>();
    struct Case {
        const char* item;
        int wallet, presses;
        std::string quantity, missing;  // missing empty: hidden
    } cases[] = {
        {"Object002", 0, 1, "200", "16 more stars needed"},    // one step shown, never 0
        {"Object003", 100, 5, "400", "20 more stars needed"},  // five steps of 24 asked, four paid for
        {"Bonus001", 15, 2, "1", "1 more star needed"},        // two units of 8 asked, one paid for
        {"Object003", 100, 4, "400", ""},                      // within the wallet: no word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        stars->nbStars = c.wallet;
        stars->ResetAllObjectsToBuyValues();
        EXPECT_FALSE(Shown(stars->uiTxtStarsMissing->sceneObject()));
        // From one step, as the row opens; presses count from there.
        RowOf(c.item).quantity->text = "0";
        // The quantity was just set to "0", so the number of presses equals the number of steps
        // asked for.
        Press(RowOf(c.item).more, c.presses);
        EXPECT_EQ(Quantity(c.item), c.quantity);
        EXPECT_EQ(Shown(stars->uiTxtStarsMissing->sceneObject()), !c.missing.empty());
        if (!c.missing.empty()) EXPECT_EQ(stars->uiTxtStarsMissing->text, c.missing);
    }
    // Less back within the wallet says nothing more.
    Press(RowOf("Object003").less);
    EXPECT_FALSE(Shown(stars->uiTxtStarsMissing->sceneObject()));
}

// Text that is not a number is treated as 0, so one press on "lots" gives exactly one step, 200.
TEST_F(ArsenalTest, UnreadableQuantitiesCountAsZero) {
    StartArsenal(100);
    RowOf("Object002").quantity->text = "lots";
    Press(RowOf("Object002").more);
    EXPECT_EQ(Quantity("Object002"), "200");
    RowOf("Bonus003").quantity->text = "";
    Press(RowOf("Bonus003").more);
    EXPECT_EQ(Quantity("Bonus003"), "0");
    // A buy press on unreadable text opens nothing.
    RowOf("Object004").quantity->text = "2O";
    // The text is a 2 followed by the letter O. It must be rejected as a whole, since reading just
    // the leading digit would open the cart for 2 rounds.
    Press(RowOf("Object004").buy);
    EXPECT_FALSE(Shown(scene.uiShoppingCartPanel));
    EXPECT_FALSE(BuyUsable("Object004"));
}

// Follows a purchase from press to disk. One press on more takes Object002 from 200 to 400 rounds
// for 32 stars. Confirming turns 350 rounds into 750 and 100 stars into 68, closes the cart, puts
// the row back to one step and returns the selection to its buy button.
TEST_F(ArsenalTest, ConfirmingPaysAddsTheGoodsResetsTheRowsAndSaves) {
    StartArsenal(100);
    munitions->nbMunitions002 = 350;
    stars->uiBtnArsenalPanel_onClick();
    Press(RowOf("Object002").more);
    Press(RowOf("Object002").buy);
    ASSERT_TRUE(Shown(scene.uiShoppingCartPanel));
    EXPECT_EQ(scene.uiTxtShoppingCart->text, "Buy 400 units for 32 stars? You'll have 68 stars left.");
    // The rows share one cart panel, so only the chosen row's ok and cancel buttons may be active,
    // or a press could confirm another item.
    for (const auto& [name, row] : scene.rows) EXPECT_EQ(row.buttonsLayout->activeSelf(), name == "Object002") << name;
    EXPECT_EQ(Selected(), RowOf("Object002").ok->sceneObject());
    // The buy button is remembered while the cart is open, so that the selection has somewhere to
    // return when it closes.
    EXPECT_EQ(stars->lastSelectedButtonBeforeShoppingCart.get(), RowOf("Object002").buy.get());

    const int writesBefore = saved->writeCount;
    Press(RowOf("Object002").ok);
    EXPECT_EQ(munitions->nbMunitions002, 750);
    EXPECT_EQ(stars->nbStars, 68);
    EXPECT_EQ(scene.uiTxtStarsLeft->text, "68");
    EXPECT_FALSE(Shown(scene.uiShoppingCartPanel));
    EXPECT_FALSE(RowOf("Object002").buttonsLayout->activeSelf());
    EXPECT_EQ(Quantity("Object002"), "200");
    EXPECT_EQ(Selected(), RowOf("Object002").buy->sceneObject());
    EXPECT_EQ(stars->selectedButtonWeaponsPanel.get(), RowOf("Object002").buy.get());
    Frames(2);
    // Payment and goods must reach the disk in a single write. Two would leave a moment where the
    // stars are gone and the goods are not saved.
    EXPECT_EQ(saved->writeCount, writesBefore + 1);
    auto text = [](const char* name) {
        return engine::Scene::Active().Find(name, true)->GetComponent<engine::Text>()->text;
    };
    // The same count appears in two places: in the row through the LBL_ARSENAL_OWNED text, and in
    // the lab as a bare number.
    EXPECT_EQ(text("uiRowStockObject002"), "In stock: 750");
    EXPECT_EQ(text("uiLaboStockCountObject002"), "750");
    auto record = ReadRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->nbStars, 68);
    // The ammunition is saved as one string that begins with Object002's count.
    EXPECT_EQ(record->munitions.substr(0, 3), "750");
}

// The row is bought as it opens, with one unit. 9 stars less 8 leave 1, so both plural slots of
// the cart text stay blank.
TEST_F(ArsenalTest, OneBonusLeavingOneStarHasNoPluralAndAddsTheBonus) {
    StartArsenal(9);
    flow->nbBonus1 = 4;
    stars->uiBtnArsenalPanel_onClick();
    Press(RowOf("Bonus001").buy);
    ASSERT_TRUE(Shown(scene.uiShoppingCartPanel));
    EXPECT_EQ(scene.uiTxtShoppingCart->text, "Buy 1 unit for 8 stars? You'll have 1 star left.");
    Press(RowOf("Bonus001").ok);
    EXPECT_EQ(flow->nbBonus1, 5);
    EXPECT_EQ(stars->nbStars, 1);
}

// Two presses on top of the opening step of 5 make 15. Cancelling keeps that number for another
// try, where confirming would have reset the row, and it forgets the remembered buy button.
TEST_F(ArsenalTest, CancellingKeepsTheQuantityAndSpendsNothing) {
    StartArsenal(100);
    stars->uiBtnArsenalPanel_onClick();
    Press(RowOf("Object005").more, 2);
    Press(RowOf("Object005").buy);
    ASSERT_TRUE(Shown(scene.uiShoppingCartPanel));
    Press(RowOf("Object005").cancel);
    EXPECT_FALSE(Shown(scene.uiShoppingCartPanel));
    EXPECT_EQ(Quantity("Object005"), "15");
    EXPECT_EQ(stars->nbStars, 100);
    EXPECT_EQ(munitions->nbMunitions005, 0);
    EXPECT_EQ(Selected(), RowOf("Object005").buy->sceneObject());
    EXPECT_FALSE(stars->lastSelectedButtonBeforeShoppingCart);
}

// The amount is worked out again when ok is pressed, not taken from the opened cart. Three steps
// cost 96 stars, but the 40 left pay for only one: 20 rounds for 32 stars, leaving 8. Using the
// old amount would take the wallet below zero.
TEST_F(ArsenalTest, ConfirmingRecomputesFromTheWalletItHasNow) {
    StartArsenal(100);
    Press(RowOf("Object004").more, 2);  // 60 rounds, 96 stars
    Press(RowOf("Object004").buy);
    stars->nbStars = 40;  // spent elsewhere while the cart was open
    Press(RowOf("Object004").ok);
    EXPECT_EQ(munitions->nbMunitions004, 20);
    EXPECT_EQ(stars->nbStars, 8);
}

// AddStars multiplies its two arguments, so 5 and 3 add 15 here counting from 10 would be wrong:
// see the next lines for the total.
TEST_F(ArsenalTest, TheWalletSaturatesAndNeverGivesStarsAway) {
    StartArsenal(10);
    stars->AddStars(0, 1);
    stars->AddStars(-5, 1);
    EXPECT_EQ(stars->nbStars, 10);
    stars->AddStars(5, 3);
    EXPECT_EQ(stars->GetNbStars(), 15);
    EXPECT_EQ(scene.uiTxtStarsLeft->text, "15");
    // A refusal returns false and leaves the wallet as it was, both for one star too many and for
    // a negative amount, which would otherwise add stars.
    EXPECT_FALSE(stars->SubstractStars(16));
    EXPECT_FALSE(stars->SubstractStars(-4));
    EXPECT_EQ(stars->nbStars, 15);
    EXPECT_TRUE(stars->SubstractStars(15));
    EXPECT_EQ(stars->nbStars, 0);
    EXPECT_TRUE(stars->SubstractStars(0));
    // Adding 10 here would overflow a signed int, which is undefined behaviour, so the sum has to
    // be limited before it is stored.
    stars->nbStars = INT_MAX - 1;
    stars->AddStars(10, 1);
    EXPECT_EQ(stars->nbStars, INT_MAX);
    stars->AddStars(1, 1);
    EXPECT_EQ(stars->nbStars, INT_MAX);
}

// A slot with no matching argument, such as {2} with two values, is left in the text as it stands,
// and so is one that is not a number.
TEST_F(ArsenalTest, FormatTextFillsOnlyTheArgumentsItHas) {
    EXPECT_EQ(StarsManager::FormatText("{0}+{1}={2}", {"a", "b"}), "a+b={2}");
    EXPECT_EQ(StarsManager::FormatText("{1}{0}{x}", {"a", "b"}), "ba{x}");
}

// The three tabs run ammunition, bonuses, lab. Stepping past either end keeps the current one and
// does not wrap round.
TEST_F(ArsenalTest, CategoriesStepThroughAndStopAtTheEnds) {
    StartArsenal(50);
    ArsenalToggleButtonsGroup* group = scene.togglebuttonsgroup.get();
    std::set<std::string> down;
    // Input is replaced by a set of action names held by reference, so a change to the set is seen
    // at the next frame.
    group->actionDown = [&down](const std::string& action) { return down.count(action) > 0; };
    Press(RowOf("Object002").more);
    stars->uiBtnArsenalPanel_onClick();
    EXPECT_TRUE(Shown(scene.uiArsenalPanel));
    EXPECT_EQ(Quantity("Object002"), "200") << "opening resets the rows";
    EXPECT_FALSE(group->uiBtnArsenalAmmo->interactable());
    EXPECT_TRUE(Shown(group->uiArsenalAmmoPanel));
    EXPECT_EQ(Selected(), RowOf("Object002").less->sceneObject()) << "the first button of the list";

    // Holds an action for one frame and releases it, so each call stands for one key press.
    auto press = [&](const char* action) {
        down = {action};
        Frames(1);
        down.clear();
    };
    press("UIPreviousCategory");
    EXPECT_EQ(group->selectedButton.get(), group->uiBtnArsenalAmmo.get());
    press("UINextCategory");
    EXPECT_TRUE(Shown(group->uiArsenalBonusesPanel));
    EXPECT_FALSE(Shown(group->uiArsenalAmmoPanel));
    EXPECT_EQ(Selected(), RowOf("Bonus001").less->sceneObject());
    press("UINextCategory");
    EXPECT_TRUE(Shown(group->uiArsenalLaboPanel));
    EXPECT_EQ(Selected(), group->uiBtnArsenalLabo->sceneObject()) << "the lab has no button: its tab keeps the focus";
    EXPECT_TRUE(group->uiBtnArsenalAmmo->interactable());
    // The lab's own tab stays usable while it is open, unlike the ammunition tab above, because it
    // has to carry the selection.
    EXPECT_TRUE(group->uiBtnArsenalLabo->interactable());
    press("UINextCategory");
    EXPECT_TRUE(Shown(group->uiArsenalLaboPanel));
    press("UIPreviousCategory");
    EXPECT_TRUE(Shown(group->uiArsenalBonusesPanel));

    // Under the cart the category stays.
    Press(RowOf("Bonus004").buy);
    ASSERT_TRUE(Shown(scene.uiShoppingCartPanel));
    press("UIPreviousCategory");
    EXPECT_TRUE(Shown(group->uiArsenalBonusesPanel));

    // Closing the arsenal takes the open cart with it, so it cannot reappear at the next visit.
    stars->uiBtnCloseArsenalPanel_onClick();
    EXPECT_FALSE(Shown(scene.uiArsenalPanel));
    EXPECT_FALSE(Shown(scene.uiShoppingCartPanel));
}

// Rows are numbered from Object002 at 0, so Object005 is 3 and Object003 is 1. The bar follows one
// frame after the selection is noticed, hence the pairs of frames.
TEST_F(ArsenalTest, TheListScrollsToTheSelectedRowAndTheCartGivesItsButtonBack) {
    StartArsenal(200);
    stars->uiBtnArsenalPanel_onClick();
    Frames(1);
    engine::EventSystem::current()->SetSelectedGameObject(RowOf("Object005").buy->sceneObject());
    Frames(2);  // tracked, then scrolled
    EXPECT_EQ(stars->selectedIndexWeaponsPanel, 3);
    EXPECT_NEAR(scene.scrbarWeaponsPanel->value(), 0.7f, 1e-4);
    engine::EventSystem::current()->SetSelectedGameObject(RowOf("Object003").more->sceneObject());
    Frames(2);
    EXPECT_EQ(stars->selectedIndexWeaponsPanel, 1);
    EXPECT_NEAR(scene.scrbarWeaponsPanel->value(), 0.3f, 1e-4);

    // The cart closed by the back key (not by its cancel button): the buy button gets the selection back.
    Press(RowOf("Object006").buy);
    ASSERT_TRUE(Shown(scene.uiShoppingCartPanel));
    // Hiding the panel directly skips the cancel handler. The wallet has to notice the closed cart
    // by itself in the next frame, give the selection back and hide the item's buttons.
    scene.uiShoppingCartPanel->SetActive(false);
    Frames(1);
    EXPECT_EQ(Selected(), RowOf("Object006").buy->sceneObject());
    EXPECT_FALSE(stars->lastSelectedButtonBeforeShoppingCart);
    Frames(1);
    EXPECT_NEAR(scene.scrbarWeaponsPanel->value(), 1.0f, 1e-4);
    EXPECT_FALSE(RowOf("Object006").buttonsLayout->activeSelf()) << "no item buttons left for the cart's next use";
}

}  // namespace
}  // namespace Korvane::Tessalon::arsenaltest
