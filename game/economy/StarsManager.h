#pragma once
// The star wallet and the arsenal shop: the star count and its displays, the rows of ammunition and bonuses with
// their quantities and prices, the shopping cart that confirms a purchase, and the controller scrolling of the
// two lists.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/core/base/ArmeEnum.h"
#include "game/core/base/BonusEnum.h"
#include "game/core/base/Singleton.h"

namespace engine {
class Button;
class ContentSizeFitter;
class Image;
class Scrollbar;
class Sprite;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class ArsenalToggleButtonsGroup;

class StarsManager : public Singleton<StarsManager> {
public:
    static constexpr int32_t kMaxStars = std::numeric_limits<int32_t>::max();
    static constexpr int OBJECT002_UNIT_PRICE = 16;
    static constexpr int OBJECT003_UNIT_PRICE = 24;
    static constexpr int OBJECT004_UNIT_PRICE = 32;
    static constexpr int OBJECT005_UNIT_PRICE = 24;
    static constexpr int OBJECT006_UNIT_PRICE = 24;
    static constexpr int BONUS001_UNIT_PRICE = 8;
    static constexpr int BONUS002_UNIT_PRICE = 40;
    static constexpr int BONUS003_UNIT_PRICE = 32;
    static constexpr int BONUS004_UNIT_PRICE = 24;
    static constexpr int kMaxOwnedMunitions = 999;
    static constexpr int kMaxOwnedBonuses = 99;

    int32_t nbStars = 0;

    // Set in the scene.
    engine::Ref<engine::Text> uiTxtNbTotalEtoiles, uiTxtNbTotalEtoiles_surligne;
    engine::Ref<engine::ContentSizeFitter> uiTxtNbTotalEtoilesFitter;
    engine::Ref<ArsenalToggleButtonsGroup> togglebuttonsgroup;
    engine::Ref<engine::Button> uiBtnArsenalPanel, uiBtnEndLevelArsenalPanel;
    engine::Ref<engine::SceneObject> uiArsenalPanel;
    engine::Ref<engine::Button> uiBtnCloseArsenalPanel;
    engine::Ref<engine::SceneObject> uiBonusesPanel, uiWeaponsPanel;

    engine::Ref<engine::Text> uiTxtNbObject002ToBuy, uiTxtPriceObject002ToBuy;
    engine::Ref<engine::Button> uiBtnMoreObject002, uiBtnLessObject002, uiBtnBuyObject002, uiBtnOKBuyObject002,
        uiBtnCancelBuyObject002;
    engine::Ref<engine::Text> uiTxtNbObject003ToBuy, uiTxtPriceObject003ToBuy;
    engine::Ref<engine::Button> uiBtnMoreObject003, uiBtnLessObject003, uiBtnBuyObject003, uiBtnOKBuyObject003,
        uiBtnCancelBuyObject003;
    engine::Ref<engine::Text> uiTxtNbObject004ToBuy, uiTxtPriceObject004ToBuy;
    engine::Ref<engine::Button> uiBtnMoreObject004, uiBtnLessObject004, uiBtnBuyObject004, uiBtnOKBuyObject004,
        uiBtnCancelBuyObject004;
    engine::Ref<engine::Text> uiTxtNbObject005ToBuy, uiTxtPriceObject005ToBuy;
    engine::Ref<engine::Button> uiBtnMoreObject005, uiBtnLessObject005, uiBtnBuyObject005, uiBtnOKBuyObject005,
        uiBtnCancelBuyObject005;
    engine::Ref<engine::Text> uiTxtNbObject006ToBuy, uiTxtPriceObject006ToBuy;
    engine::Ref<engine::Button> uiBtnMoreObject006, uiBtnLessObject006, uiBtnBuyObject006, uiBtnOKBuyObject006,
        uiBtnCancelBuyObject006;
    engine::Ref<engine::Text> uiTxtNbBonus001ToBuy, uiTxtPriceBonus001ToBuy;
    engine::Ref<engine::Button> uiBtnMoreBonus001, uiBtnLessBonus001, uiBtnBuyBonus001, uiBtnOKBuyBonus001,
        uiBtnCancelBuyBonus001;
    engine::Ref<engine::Text> uiTxtNbBonus002ToBuy, uiTxtPriceBonus002ToBuy;
    engine::Ref<engine::Button> uiBtnMoreBonus002, uiBtnLessBonus002, uiBtnBuyBonus002, uiBtnOKBuyBonus002,
        uiBtnCancelBuyBonus002;
    engine::Ref<engine::Text> uiTxtNbBonus003ToBuy, uiTxtPriceBonus003ToBuy;
    engine::Ref<engine::Button> uiBtnMoreBonus003, uiBtnLessBonus003, uiBtnBuyBonus003, uiBtnOKBuyBonus003,
        uiBtnCancelBuyBonus003;
    engine::Ref<engine::Text> uiTxtNbBonus004ToBuy, uiTxtPriceBonus004ToBuy;
    engine::Ref<engine::Button> uiBtnMoreBonus004, uiBtnLessBonus004, uiBtnBuyBonus004, uiBtnOKBuyBonus004,
        uiBtnCancelBuyBonus004;

    engine::Ref<engine::SceneObject> uiShoppingCartPanel;
    engine::Ref<engine::Text> uiTxtShoppingCart;
    engine::Ref<engine::SceneObject> Object002ButtonsLayout, Object003ButtonsLayout, Object004ButtonsLayout,
        Object005ButtonsLayout, Object006ButtonsLayout, Bonus001ButtonsLayout, Bonus002ButtonsLayout,
        Bonus003ButtonsLayout, Bonus004ButtonsLayout;
    engine::Ref<engine::Image> uiImgObjectToBuy;
    // Loaded at start-up from the sprites bundle.
    std::shared_ptr<engine::Sprite> arme002_icon, arme003_icon, arme004_icon, arme005_icon, armebombepackante_icon,
        bonus001_icon, bonus002_icon, bonus003_icon, bonus004_icon;

    // Controller scrolling of the two lists: the scrollbar value of each row, the row last scrolled to and the
    // button followed.
    engine::Ref<engine::Scrollbar> scrbarWeaponsPanel;
    std::array<float, 5> scrollvaluesWeaponsPanel{0.0f, 0.3f, 0.5f, 0.7f, 1.0f};
    int selectedIndexWeaponsPanel = -1;
    engine::Ref<engine::Button> selectedButtonWeaponsPanel;
    engine::Ref<engine::Scrollbar> scrbarBonusesPanel;
    std::array<float, 4> scrollvaluesBonusesPanel{0.0f, 0.3f, 0.6f, 1.0f};
    int selectedIndexBonusesPanel = -1;
    engine::Ref<engine::Button> selectedButtonBonusesPanel;

    engine::Ref<engine::Text> uiTxtStarsLeft;
    // Shown while the quantity asked for costs more than the wallet holds: how many stars are missing.
    engine::Ref<engine::Text> uiTxtStarsMissing;
    bool isInitialized = false;
    engine::Ref<engine::Button> lastSelectedButtonBeforeShoppingCart;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;

    // Credits nb stars when nb > 0, saturating (the level is not used).
    void AddStars(int nb, int level);
    // Removes nb stars when the wallet holds them; otherwise changes nothing and answers false.
    bool SubstractStars(int nb);
    int GetNbStars() const { return nbStars; }
    // Writes the count on every star display.
    void MajStarsTxt();

    void uiBtnArsenalPanel_onClick();
    void uiBtnCloseArsenalPanel_onClick();
    // Every row back to one step, its buy button usable when the wallet pays for it.
    void ResetAllObjectsToBuyValues();
    // Shows exactly the flagged confirm and cancel groups; the cart shows the first flagged item's picture.
    void DisplayCorrectBuyButtonsLayoutAndImage(bool object002, bool object003, bool object004, bool object005,
                                                bool object006, bool bonus001, bool bonus002, bool bonus003,
                                                bool bonus004);

    void MoreObject002ToBuy();
    void LessObject002ToBuy();
    void uiBtnBuyObject002_onClick();
    void uiBtnCancelBuyObject002_onClick();
    void BuyObject002();
    void MoreObject003ToBuy();
    void LessObject003ToBuy();
    void uiBtnBuyObject003_onClick();
    void uiBtnCancelBuyObject003_onClick();
    void BuyObject003();
    void MoreObject004ToBuy();
    void LessObject004ToBuy();
    void uiBtnBuyObject004_onClick();
    void uiBtnCancelBuyObject004_onClick();
    void BuyObject004();
    void MoreObject005ToBuy();
    void LessObject005ToBuy();
    void uiBtnBuyObject005_onClick();
    void uiBtnCancelBuyObject005_onClick();
    void BuyObject005();
    void MoreObject006ToBuy();
    void LessObject006ToBuy();
    void uiBtnBuyObject006_onClick();
    void uiBtnCancelBuyObject006_onClick();
    void BuyObject006();
    void MoreBonus001ToBuy();
    void LessBonus001ToBuy();
    void uiBtnBuyBonus001_onClick();
    void uiBtnCancelBuyBonus001_onClick();
    void BuyBonus001();
    void MoreBonus002ToBuy();
    void LessBonus002ToBuy();
    void uiBtnBuyBonus002_onClick();
    void uiBtnCancelBuyBonus002_onClick();
    void BuyBonus002();
    void MoreBonus003ToBuy();
    void LessBonus003ToBuy();
    void uiBtnBuyBonus003_onClick();
    void uiBtnCancelBuyBonus003_onClick();
    void BuyBonus003();
    void MoreBonus004ToBuy();
    void LessBonus004ToBuy();
    void uiBtnBuyBonus004_onClick();
    void uiBtnCancelBuyBonus004_onClick();
    void BuyBonus004();

    void Start() override;
    void Update() override;

    // What one item of the shop sells, and the references of its row and of its cart group.
    struct Item {
        const char* name;  // "Object002"
        bool isBonus;      // counted in single units, owned limit 99
        ArmeEnum arme;     // ammunition items
        BonusEnum bonus;   // bonus items
        int step;          // quantity per press of more
        int unitPrice;     // stars per step
        int row;           // index in its list
        engine::Ref<engine::Text> StarsManager::*quantityText;
        engine::Ref<engine::Text> StarsManager::*priceText;
        engine::Ref<engine::Button> StarsManager::*moreButton;
        engine::Ref<engine::Button> StarsManager::*lessButton;
        engine::Ref<engine::Button> StarsManager::*buyButton;
        engine::Ref<engine::Button> StarsManager::*okButton;
        engine::Ref<engine::Button> StarsManager::*cancelButton;
        engine::Ref<engine::SceneObject> StarsManager::*buttonsLayout;
        std::shared_ptr<engine::Sprite> StarsManager::*icon;
    };
    static constexpr int kItemCount = 9;
    static const std::array<Item, kItemCount>& Items();

    // How many the player owns of an item now, and the most steps (units for bonuses) the wallet and the owned
    // limit allow.
    static int Owned(const Item& item);
    int MaxSteps(const Item& item) const;
    // "{0}", "{1}"… of a localised format replaced by the arguments.
    static std::string FormatText(const std::string& format, std::initializer_list<std::string> args);

private:
    engine::Routine StartUp();
    void RegisterHandlers();
    void ChangeQuantity(const Item& item, int delta);
    void ShowSteps(const Item& item, int steps);
    int ShownSteps(const Item& item) const;
    void BuyOnClick(const Item& item);
    void CancelBuy(const Item& item);
    void Buy(const Item& item);
    void CloseCartAndSelect(const Item& item);
    void Track(const Item& item, engine::Button* button);
    void ScrollList(const engine::Ref<engine::SceneObject>& list, bool bonuses);
};

}  // namespace Korvane::Tessalon
