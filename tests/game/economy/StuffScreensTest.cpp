// The customisation screens on the panels the game builds: the category tiles, the piece list with its padlocks
// and price tags, the shopping cart of a piece, the equip confirmation and its colour slider, the controller
// focus, the slider's repeat rate, and the back press closing one panel at a time.
#include "StuffFixture.h"

namespace Korvane::Tessalon::stufftest {
namespace {

// The tests pass Start the wallet's stars, then the worn pieces, the colour indexes and the bought
// pieces, each as a key and value string made by Items. A category is the key of the first two, as
// in hat and crown or hat and 200, and a piece is the key of the last, as in crown and True.
class StuffScreensTest : public StuffTest {
protected:
    // The categories, then a category's list.
    void OpenList(const std::string& category) {
        // The tile exists before the categories panel opens, but the path taken is the player's:
        // categories first, then the tile, whose name is the category behind a fixed prefix.
        stuff->uiBtnCustomize_onClick();
        Click("equiped-" + category);
        // A fatal assertion leaves only this helper, so after a failure here the calling test
        // still runs its next lines.
        ASSERT_TRUE(Shown(scene.uiStuffListPanel));
    }
    // Gives the object names with their uiBtnStuff- prefix, in child order, so that one comparison
    // checks both which pieces are listed and their order.
    std::vector<std::string> ListedKeys() const {
        std::vector<std::string> keys;
        engine::SceneObject* content = scene.uiStuffListPanelContent.get();
        for (int i = 0; i < content->childCount(); ++i) keys.push_back(content->GetChild(i)->name());
        return keys;
    }
};

TEST_F(StuffScreensTest, EachCategoryWithPiecesHasATileChainedToItsNeighbours) {
    std::vector<Piece> pieces;
    // With their pieces taken out, tatoo and wings become categories without any piece, which must
    // get no tile.
    for (const Piece& p : SmallCatalogue())
        if (p.category != C::tatoo && p.category != C::wings) pieces.push_back(p);
    Start(0, "", "", "", pieces);
    // The 6 counts the tiles named below, so giving this test another category with pieces changes
    // that term.
    EXPECT_EQ(reports, 7 + 6) << "one loading event a tile";
    std::vector<engine::Button*> tiles;
    for (const char* name : {"character", "seat", "glasses", "hat", "gloves", "pants"}) {
        ASSERT_TRUE(Named(std::string("mainpanel-") + name)) << name;
        ASSERT_TRUE(Named(std::string("title-") + name)) << name;
        tiles.push_back(ButtonNamed(std::string("equiped-") + name));
        ASSERT_TRUE(tiles.back()) << name;
    }
    EXPECT_FALSE(Named("mainpanel-tatoo"));
    EXPECT_FALSE(Named("mainpanel-wings"));
    for (size_t i = 0; i < tiles.size(); ++i) {
        const engine::Navigation& nav = tiles[i]->navigation;
        EXPECT_EQ(nav.mode, engine::Navigation::Mode::Explicit);
        // The chain does not wrap round: character, at index 0, has nothing on its left, and
        // pants, at index 5, nothing on its right.
        EXPECT_EQ(nav.selectOnLeft.get(), i ? tiles[i - 1] : nullptr) << i;
        EXPECT_EQ(nav.selectOnRight.get(), i + 1 < tiles.size() ? tiles[i + 1] : nullptr) << i;
        EXPECT_FALSE(nav.selectOnUp || nav.selectOnDown);
    }
    // Each tile shows its category's piece.
    EXPECT_EQ(stuff->GetCategoryEquipedObjectPanel(C::seat)->sprite->name, "cloud");

    stuff->uiBtnCustomize_onClick();
    EXPECT_TRUE(Shown(scene.uiStuffCategoriesPanel));
    // Opening puts the focus on the first tile, and closing hands it back to the button that
    // opened the panel, so a controller is not left without a selection.
    EXPECT_EQ(Selected(), tiles[0]->sceneObject());
    stuff->uiBtnCloseStuffCategoriesPanel_onClick();
    EXPECT_FALSE(Shown(scene.uiStuffCategoriesPanel));
    EXPECT_EQ(Selected(), menu.uiBtnCustomize->sceneObject());
}

TEST_F(StuffScreensTest, TheControllerPromptSlotsAreInPlaceUnderTheirNames) {
    for (const char* name : {"uiBtnOKStuffCategoriesPanel", "uiBtnOKStuffListPanel", "uiBtnOKConfirmStuffPanel",
                             "uiBtnCloseConfirmStuffPanel"}) {
        engine::SceneObject* slot = Named(name);
        ASSERT_TRUE(slot) << name;
        EXPECT_TRUE(slot->GetComponent<engine::Image>()) << name;
    }
    // The cancel and purchase prompts carry their buttons' names, as pictures inside them.
    for (const engine::Button* button :
         {scene.uiBtnCloseStuffCategoriesPanel.get(), scene.uiBtnCloseStuffListPanel.get(),
          scene.uiBtnOKBuyAccessory.get(), scene.uiBtnCancelBuyAccessory.get()}) {
        // Button and picture share one name, so the search starts under the button, where it can
        // only meet the picture.
        engine::SceneObject* slot = button->sceneObject()->FindChild(button->sceneObject()->name());
        ASSERT_TRUE(slot) << button->sceneObject()->name();
        EXPECT_TRUE(slot->GetComponent<engine::Image>());
    }
}

TEST_F(StuffScreensTest, TheListShowsTheCategorysPiecesWithPadlocksAndPricesOnTheLockedOnes) {
    // 20 stars and an owned beanie give the three cases in one list: the bare head, a piece
    // already bought, and a crown at 50 that is out of reach.
    Start(20, "", "", Items({{"beanie", "True"}}));
    OpenList("hat");
    EXPECT_EQ(scene.uiTxtStuffChoosePiece->text, "Hat");
    EXPECT_EQ(ListedKeys(), (std::vector<std::string>{"uiBtnStuff-no_hat", "uiBtnStuff-beanie", "uiBtnStuff-crown"}))
        << "catalogue order, the hidden piece left out";
    // Despite its name this list also holds the locked crown: it follows the pieces put on the
    // panel, not the ones owned.
    EXPECT_EQ(stuff->allAddedUnlockedItems, (std::vector<std::string>{"no_hat", "beanie", "crown"}));
    for (const char* key : {"no_hat", "beanie"}) {
        EXPECT_FALSE(stuff->uiStuffListPanelContent->FindChild(std::string("uiAccessoryLockedUnlocked-") + key));
        EXPECT_TRUE(ButtonNamed(std::string("uiBtnStuff-") + key)->interactable());
    }
    // Padlock and price tag are found by the piece's key at the end of their names, so a key has
    // to stay the same in all of them.
    ASSERT_TRUE(Named("uiAccessoryLockedUnlocked-crown"));
    ASSERT_TRUE(Named("uiBtnBuyAccessory-crown"));
    EXPECT_EQ(Named("uiTextStarBtnBuyAccessory-crown")->GetComponent<engine::Text>()->text, "50");
    EXPECT_FALSE(ButtonNamed("uiBtnStuff-crown")->interactable()) << "20 stars do not pay for it";
    EXPECT_EQ(Selected(), Named("uiBtnStuff-no_hat"));
    engine::Button* beanie = ButtonNamed("uiBtnStuff-beanie");
    // The crown is linked as a neighbour although its button cannot be pressed, so locked pieces
    // do not break the chain.
    EXPECT_EQ(beanie->navigation.selectOnLeft.get(), ButtonNamed("uiBtnStuff-no_hat"));
    EXPECT_EQ(beanie->navigation.selectOnRight.get(), ButtonNamed("uiBtnStuff-crown"));

    // Closed, the list is emptied and the focus goes back to its tile; opened again, it is built anew.
    stuff->uiBtnCloseStuffListPanel_onClick();
    EXPECT_FALSE(Shown(scene.uiStuffListPanel));
    // No frame runs between the closing and this count, so the buttons must leave the content at
    // once and not at the end of a frame.
    EXPECT_EQ(scene.uiStuffListPanelContent->childCount(), 0);
    EXPECT_EQ(Selected(), Named("equiped-hat"));
    Click("equiped-glasses");
    // Hats left over from the first opening would show up here next to the glasses.
    EXPECT_EQ(ListedKeys(), (std::vector<std::string>{"uiBtnStuff-no_glasses", "uiBtnStuff-aviators"}));
}

TEST_F(StuffScreensTest, TheCartTellsTheStarsLeftWithTheirPlural) {
    // The text is the piece's name, its price, the stars left and the plural ending, parted by
    // bars. With a price of 10, 12 stars leave 2 and take the s, while 1 and 0 left take none. The
    // last case also shows that a wallet holding exactly the price can open the cart.
    struct Case {
        int stars;
        std::string text;
    } cases[] = {{12, "Name of beanie|10|2|s"}, {11, "Name of beanie|10|1|"}, {10, "Name of beanie|10|0|"}};
    for (const Case& c : cases) {
        // The scene is torn down and set up by hand so that no list, cart or wallet passes from
        // one case to the next; the framework's own TearDown ends the last one.
        TearDown();
        SetUp();
        Start(c.stars);
        OpenList("hat");
        Click("uiBtnStuff-beanie");
        EXPECT_TRUE(Shown(arsenal.uiShoppingCartPanel));
        EXPECT_TRUE(Shown(scene.BuyAccessoryButtonsLayout));
        EXPECT_EQ(arsenal.uiTxtShoppingCart->text, c.text) << c.stars;
        EXPECT_EQ(arsenal.uiImgObjectToBuy->sprite->name, "beanie");
        EXPECT_EQ(Selected(), scene.uiBtnOKBuyAccessory->sceneObject());
    }
}

TEST_F(StuffScreensTest, BuyingOpensTheEquipConfirmationAndThePieceNoLongerAsksToBeBought) {
    Start(30);
    OpenList("hat");
    Click("uiBtnStuff-beanie");
    Click("uiBtnOKBuyAccessory");
    // The beanie costs 10, so 30 stars become 20.
    EXPECT_EQ(stars->nbStars, 20);
    EXPECT_TRUE(stuff->IsUnlocked("beanie"));
    EXPECT_FALSE(Shown(arsenal.uiShoppingCartPanel));
    EXPECT_FALSE(Shown(scene.BuyAccessoryButtonsLayout));
    EXPECT_FALSE(Named("uiAccessoryLockedUnlocked-beanie"));
    EXPECT_FALSE(Named("uiBtnBuyAccessory-beanie"));
    EXPECT_TRUE(Shown(scene.uiConfirmEquipStuffPanel)) << "straight to the equip confirmation";
    EXPECT_EQ(Selected(), SliderOf()->sceneObject());
    EXPECT_EQ(scene.uiTxtConfirmEquipStuff->text, "wear Name of beanie as Hat");
    // The OK button carries the piece it will equip in its tag, the key in value1 and the
    // description in value4, so the tag must be filled whenever the confirmation opens.
    EXPECT_EQ(scene.uiBtnOKConfirmEquipStuff->GetComponent<DataTag>()->value1, "beanie");
    EXPECT_EQ(scene.uiBtnOKConfirmEquipStuff->GetComponent<DataTag>()->value4, "About beanie");
    // The save file is read after two frames, which leaves the purchase time to reach the disk.
    Frames(2);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->nbStars, 20) << "the purchase is saved";

    // Cancelled, the focus goes back to the piece, whose button now opens the equip confirmation directly.
    Click("uiBtnCancelConfirmEquipStuff");
    EXPECT_FALSE(Shown(scene.uiConfirmEquipStuffPanel));
    EXPECT_EQ(Selected(), Named("uiBtnStuff-beanie"));
    // The same button led to the cart before the purchase, so its action has to follow the piece's
    // unlocked state. The unchanged 20 stars below show that nothing is paid twice.
    Click("uiBtnStuff-beanie");
    EXPECT_FALSE(Shown(arsenal.uiShoppingCartPanel));
    EXPECT_TRUE(Shown(scene.uiConfirmEquipStuffPanel));
    EXPECT_EQ(stars->nbStars, 20);
}

TEST_F(StuffScreensTest, SubmitOnTheSliderEquipsThePieceInItsColourTheNextFrame) {
    // The crown is owned, so an empty wallet does not matter and the click skips the cart.
    Start(0, "", "", Items({{"crown", "True"}}));
    OpenList("hat");
    Click("uiBtnStuff-crown");
    ASSERT_TRUE(Shown(scene.uiConfirmEquipStuffPanel));
    ASSERT_TRUE(stuff->isConfirmStuffPanelReady);
    EXPECT_TRUE(SliderOf()->sceneObject()->activeSelf());
    // The repeat rate is checked after a frame has run with the slider focused.
    Frames(1);
    EXPECT_EQ(inputModule->inputActionsPerSecond, 60) << "a held direction sweeps the colours every frame";
    SliderOf()->SetValue(125);
    // The preview takes its colour from the slider's change itself, with no frame in between.
    EXPECT_EQ(scene.uiImgStuffToEquipVisual->color, ColorSlider::GetColorFromSliderValue(125));

    // Submitting only raises a flag and drops the repeat rate; the equipping, the closing of both
    // panels and the move of the focus wait for the next frame.
    Submit();
    EXPECT_TRUE(stuff->mustCloseConfirmPanel);
    EXPECT_EQ(inputModule->inputActionsPerSecond, 2);
    // Find returns a pointer that can be null for a missing category, hence the check before it is
    // read.
    EXPECT_EQ(stuff->equipment.Find(C::hat) ? *stuff->equipment.Find(C::hat) : "", "no_hat") << "not yet";
    Frames(1);
    EXPECT_EQ(*stuff->equipment.Find(C::hat), "crown");
    // What is kept is the slider's value, 125, not a colour; the hat's tint is worked out from it
    // by the same function as the preview.
    EXPECT_EQ(*stuff->allCategoriesEquipedColorIndex.Find(C::hat), 125);
    EXPECT_EQ(Drawn(scene.hatSR), "crown");
    EXPECT_EQ(scene.hatSR->color, ColorSlider::GetColorFromSliderValue(125));
    EXPECT_EQ(stuff->GetCategoryEquipedObjectPanel(C::hat)->sprite->name, "crown");
    EXPECT_FALSE(Shown(scene.uiConfirmEquipStuffPanel));
    EXPECT_FALSE(Shown(scene.uiStuffListPanel));
    EXPECT_EQ(Selected(), Named("equiped-hat"));
    Frames(2);
    ASSERT_TRUE(OnDisk());
    // Both strings hold key and value pairs by category, and the colour index is written as text,
    // so 125 appears in quotes.
    EXPECT_NE(OnDisk()->equipment.find(R"({"key":"hat","value":"crown"})"), std::string::npos);
    EXPECT_NE(OnDisk()->equipmentColors.find(R"({"key":"hat","value":"125"})"), std::string::npos);
    // One more frame shows that the update does not raise the rate again once the focus is back on
    // a tile.
    Frames(1);
    EXPECT_EQ(inputModule->inputActionsPerSecond, 2) << "slow again away from the slider";
}

TEST_F(StuffScreensTest, TakingAPieceOffAsksWithItsNameAndKeepsTheColour) {
    // The player starts with a crown on in colour 200, so that taking it off has both a name to
    // show and a colour to keep.
    Start(0, Items({{"hat", "crown"}}), Items({{"hat", "200"}}), Items({{"crown", "True"}}));
    OpenList("hat");
    Click("uiBtnStuff-no_hat");
    EXPECT_TRUE(Shown(scene.uiConfirmEquipStuffPanel));
    EXPECT_EQ(scene.uiTxtConfirmEquipStuff->text, "take off Name of crown");
    // With the slider hidden the focus cannot land there as it does for a real piece, so it goes
    // to the OK button.
    EXPECT_FALSE(SliderOf()->sceneObject()->activeSelf()) << "nothing to colour";
    EXPECT_EQ(Selected(), scene.uiBtnOKConfirmEquipStuff->sceneObject());
    Click("uiBtnOKConfirmEquipStuff");
    EXPECT_EQ(*stuff->equipment.Find(C::hat), "no_hat");
    EXPECT_EQ(*stuff->allCategoriesEquipedColorIndex.Find(C::hat), 200) << "the colour waits for the next hat";
    EXPECT_EQ(Drawn(scene.hatSR), "");
    EXPECT_EQ(stuff->GetCategoryEquipedObjectPanel(C::hat)->sprite->name, "no_hat");

    // Taking off what is already off closes the list without asking.
    Click("equiped-hat");
    // The bare head is now the worn piece, so there is nothing to confirm and the click acts as a
    // close.
    Click("uiBtnStuff-no_hat");
    EXPECT_FALSE(Shown(scene.uiConfirmEquipStuffPanel));
    EXPECT_FALSE(Shown(scene.uiStuffListPanel));
    EXPECT_EQ(Selected(), Named("equiped-hat"));
}

TEST_F(StuffScreensTest, BackClosesTheInnermostPanelOnePerPress) {
    // 30 stars cover the aviators but not the crown at 50, and the owned beanie leads to the
    // confirmation, so the test can reach the cart and the confirmation in turn.
    Start(30, "", "", Items({{"beanie", "True"}}));
    OpenList("hat");
    // Click refuses a button that cannot be pressed by throwing, so the failed press is itself the
    // check.
    EXPECT_THROW(Click("uiBtnStuff-crown"), engine::AutomationError) << "50 stars: shown but cannot be pressed";
    EXPECT_FALSE(Shown(arsenal.uiShoppingCartPanel));
    Click("uiBtnCloseStuffListPanel");
    Click("equiped-glasses");  // a piece the wallet pays for
    engine::Button* aviators = ButtonNamed("uiBtnStuff-aviators");
    ASSERT_TRUE(aviators && aviators->interactable());
    Click("uiBtnStuff-aviators");
    ASSERT_TRUE(Shown(arsenal.uiShoppingCartPanel));

    // The cart lies over the list, so the first press closes the cart alone, gives the focus back
    // to the piece and spends nothing.
    Back();
    EXPECT_FALSE(Shown(arsenal.uiShoppingCartPanel));
    EXPECT_TRUE(Shown(scene.uiStuffListPanel));
    EXPECT_EQ(Selected(), Named("uiBtnStuff-aviators"));
    EXPECT_EQ(stars->nbStars, 30);

    Click("uiBtnStuff-no_glasses");  // already worn: closes the list
    Click("equiped-hat");
    Click("uiBtnStuff-beanie");
    ASSERT_TRUE(Shown(scene.uiConfirmEquipStuffPanel));
    Back();
    EXPECT_FALSE(Shown(scene.uiConfirmEquipStuffPanel));
    EXPECT_TRUE(Shown(scene.uiStuffListPanel));
    EXPECT_EQ(Selected(), Named("uiBtnStuff-beanie"));
    // Backing out of the confirmation counts as a cancel: the owned beanie is still not worn.
    EXPECT_EQ(*stuff->equipment.Find(C::hat), "no_hat");

    Back();
    EXPECT_FALSE(Shown(scene.uiStuffListPanel));
    EXPECT_TRUE(Shown(scene.uiStuffCategoriesPanel));
    EXPECT_EQ(Selected(), Named("equiped-hat"));

    Back();
    EXPECT_FALSE(Shown(scene.uiStuffCategoriesPanel));
    EXPECT_EQ(Selected(), menu.uiBtnCustomize->sceneObject());
    Back();  // nothing of these screens is open: other screens' backs are not taken
    EXPECT_EQ(Selected(), menu.uiBtnCustomize->sceneObject());
}

TEST_F(StuffScreensTest, APurchaseTheWalletCanNoLongerPayLeavesThePieceLocked) {
    Start(30);
    OpenList("glasses");
    Click("uiBtnStuff-aviators");
    // The button could be pressed because the wallet held 30 when the list was built, so the price
    // has to be compared again at the moment of paying.
    stars->nbStars = 5;  // spent elsewhere while the cart was open
    Click("uiBtnOKBuyAccessory");
    EXPECT_FALSE(stuff->IsUnlocked("aviators"));
    // A refused purchase takes nothing: the 5 stars stay, and the wallet does not go below zero.
    EXPECT_EQ(stars->nbStars, 5);
    EXPECT_FALSE(Shown(arsenal.uiShoppingCartPanel));
    EXPECT_FALSE(Shown(scene.uiConfirmEquipStuffPanel)) << "not paid for, not worn";
    EXPECT_TRUE(Named("uiAccessoryLockedUnlocked-aviators"));
    EXPECT_EQ(Selected(), Named("uiBtnStuff-aviators"));
}

}  // namespace
}  // namespace Korvane::Tessalon::stufftest
