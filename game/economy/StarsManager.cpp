/*
 * Keeps the player's star count and sells ammunition and bonuses for it. One table describes the
 * nine items through pointers to members, so the same code serves each row. The quantity chosen in
 * a row lives in its text label: the more and less buttons rewrite it, the buy button opens the
 * cart on it, and the confirm button reads it again before paying, delivering and starting a save.
 * Start launches a routine that must finish before Update acts; Update then keeps the scrollbar on
 * the row selected in the open list.
 */
#include "game/economy/StarsManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRequest.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/EnumNames.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/LoadingState.h"
#include "game/core/base/Ui.h"
#include "game/economy/ArsenalToggleButtonsGroup.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/MunitionsManager.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

namespace {

using SM = StarsManager;

// clang-format off
#define ARSENAL_ITEM(Name, bonus, arme, bonusKind, step, price, row, iconField)                              \
    SM::Item{#Name, bonus, arme, bonusKind, step, price, row, &SM::uiTxtNb##Name##ToBuy,                      \
             &SM::uiTxtPrice##Name##ToBuy, &SM::uiBtnMore##Name, &SM::uiBtnLess##Name, &SM::uiBtnBuy##Name,   \
             &SM::uiBtnOKBuy##Name, &SM::uiBtnCancelBuy##Name, &SM::Name##ButtonsLayout, &SM::iconField}
// clang-format on

const std::array<SM::Item, SM::kItemCount> kItems{
    ARSENAL_ITEM(Object002, false, ArmeEnum::Arme_002, BonusEnum::Bonus_001, Constantes::ARME002_LOAD_QTY,
                 SM::OBJECT002_UNIT_PRICE, 0, arme002_icon),
    ARSENAL_ITEM(Object003, false, ArmeEnum::Arme_003, BonusEnum::Bonus_001, Constantes::ARME003_LOAD_QTY,
                 SM::OBJECT003_UNIT_PRICE, 1, arme003_icon),
    ARSENAL_ITEM(Object004, false, ArmeEnum::Arme_004, BonusEnum::Bonus_001, Constantes::ARME004_LOAD_QTY,
                 SM::OBJECT004_UNIT_PRICE, 2, arme004_icon),
    ARSENAL_ITEM(Object005, false, ArmeEnum::Arme_005, BonusEnum::Bonus_001, Constantes::ARME005_LOAD_QTY,
                 SM::OBJECT005_UNIT_PRICE, 3, arme005_icon),
    ARSENAL_ITEM(Object006, false, ArmeEnum::Arme_BombPackante, BonusEnum::Bonus_001,
                 Constantes::ARMEBOMBPACKANTE_LOAD_QTY, SM::OBJECT006_UNIT_PRICE, 4, armebombepackante_icon),
    ARSENAL_ITEM(Bonus001, true, ArmeEnum::Arme_001, BonusEnum::Bonus_001, 1, SM::BONUS001_UNIT_PRICE, 0,
                 bonus001_icon),
    ARSENAL_ITEM(Bonus002, true, ArmeEnum::Arme_001, BonusEnum::Bonus_002, 1, SM::BONUS002_UNIT_PRICE, 1,
                 bonus002_icon),
    ARSENAL_ITEM(Bonus003, true, ArmeEnum::Arme_001, BonusEnum::Bonus_003, 1, SM::BONUS003_UNIT_PRICE, 2,
                 bonus003_icon),
    ARSENAL_ITEM(Bonus004, true, ArmeEnum::Arme_001, BonusEnum::Bonus_004, 1, SM::BONUS004_UNIT_PRICE, 3,
                 bonus004_icon),
};
#undef ARSENAL_ITEM

// Positions in kItems, in the same order as the table, the flags of
// DisplayCorrectBuyButtonsLayoutAndImage and the operations at the end. Moving one without the
// others would make a button act on another item.
enum ItemIndex {
    kObject002,
    kObject003,
    kObject004,
    kObject005,
    kObject006,
    kBonus001,
    kBonus002,
    kBonus003,
    kBonus004
};

// A whole decimal integer, or nothing.
std::optional<int64_t> ReadInt(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    int64_t value = 0;
    // from_chars stops at the first character that is no digit and reports overflow through ec, so
    // both the error and the end position are tested: " 30 " gives 30, while "30x" and a number
    // too large for 64 bits give nothing.
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

std::string Plural(int64_t n) { return n >= 2 ? "s" : ""; }

}  // namespace

const std::array<StarsManager::Item, StarsManager::kItemCount>& StarsManager::Items() { return kItems; }

// Equals the sum of the three ProgressOnLoad(2) calls in StartUp; a change to those steps has to
// be matched here.
int StarsManager::GetInitialLoadingEventsNumber() const { return 6; }

void StarsManager::Start() { StartRoutine("StartUp", StartUp()); }

// Runs over several frames: waits for the services, restores the wallet, loads the pictures, then
// wires and resets the rows. Each co_await hands control back to the engine, so other code can run
// between the steps.
engine::Routine StarsManager::StartUp() {
    auto ready = [] {
        AssetsLoadingHelper* assets = AssetsLoadingHelper::Instance();
        LocalizationManager* texts = LocalizationManager::Instance();
        LoadingState* loading = LoadingState::Instance();
        SavedGameManager* saved = SavedGameManager::Instance();
        return assets && assets->isInitialized && texts && texts->GetIsReady() && loading && loading->isInitialized &&
               saved && saved->isInitialized;
    };
    while (!ready()) co_await engine::NextFrame();
    // A negative saved count becomes 0; without a restored game nbStars keeps the value it had.
    if (SavedGameManager* saved = SavedGameManager::Instance())
        if (auto record = saved->GetLastRestoredSavedGame()) nbStars = std::max(0, record->nbStars);
    MajStarsTxt();

    // The item pictures are named after their goods, in lower case.
    if (std::shared_ptr<engine::AssetBundle> sprites =
            AssetsLoadingHelper::Instance()->GetLoadedAssetBundle(AssetsBundlesEnum::sprites)) {
        // Starts all the requests at once and returns them unfinished; the results keep the order
        // of the names, which the icon arrays below depend on.
        auto load = [&sprites](std::initializer_list<std::string_view> names) {
            std::vector<std::shared_ptr<engine::AssetRequest>> requests;
            for (std::string_view name : names) {
                std::string lower(name);
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                requests.push_back(sprites->LoadAssetAsync<engine::Sprite>(lower));
            }
            return requests;
        };
        auto weapons = load({EnumName(ArmeEnum::Arme_002), EnumName(ArmeEnum::Arme_003), EnumName(ArmeEnum::Arme_004),
                             EnumName(ArmeEnum::Arme_005), EnumName(ArmeEnum::Arme_BombPackante)});
        auto allDone = [](const std::vector<std::shared_ptr<engine::AssetRequest>>& rs) {
            for (const auto& r : rs)
                if (!r->isDone()) return false;
            return true;
        };
        while (!allDone(weapons)) co_await engine::NextFrame();
        // Pairs by position with the names passed to load: swapping two entries in only one of the
        // lists would put a picture on the wrong item.
        std::shared_ptr<engine::Sprite>* weaponIcons[] = {&arme002_icon, &arme003_icon, &arme004_icon, &arme005_icon,
                                                          &armebombepackante_icon};
        for (size_t i = 0; i < weapons.size(); ++i) *weaponIcons[i] = weapons[i]->asset<engine::Sprite>();
        auto bonuses = load({EnumName(BonusEnum::Bonus_001), EnumName(BonusEnum::Bonus_002),
                             EnumName(BonusEnum::Bonus_003), EnumName(BonusEnum::Bonus_004)});
        while (!allDone(bonuses)) co_await engine::NextFrame();
        std::shared_ptr<engine::Sprite>* bonusIcons[] = {&bonus001_icon, &bonus002_icon, &bonus003_icon,
                                                         &bonus004_icon};
        for (size_t i = 0; i < bonuses.size(); ++i) *bonusIcons[i] = bonuses[i]->asset<engine::Sprite>();
    }

    LoadingState* loading = LoadingState::Instance();
    loading->ProgressOnLoad(2);
    RegisterHandlers();
    loading->ProgressOnLoad(2);
    ResetAllObjectsToBuyValues();
    loading->ProgressOnLoad(2);
    for (const Item& item : kItems) Ui::Show(this->*item.buttonsLayout, false);
    Ui::Show(uiShoppingCartPanel, false);
    // Set last, since Update returns at once until then and so does not work on half-prepared
    // rows.
    isInitialized = true;
}

void StarsManager::RegisterHandlers() {
    Ui::OnClick(uiBtnArsenalPanel, this, [](StarsManager& s) { s.uiBtnArsenalPanel_onClick(); });
    Ui::OnClick(uiBtnEndLevelArsenalPanel, this, [](StarsManager& s) { s.uiBtnArsenalPanel_onClick(); });
    Ui::OnClick(uiBtnCloseArsenalPanel, this, [](StarsManager& s) { s.uiBtnCloseArsenalPanel_onClick(); });
    for (int i = 0; i < kItemCount; ++i) {
        const Item& item = kItems[size_t(i)];
        // The handlers capture the index rather than the loop's reference and look the item up in
        // kItems, which lives as long as the program. BuyOnClick also needs the table's own
        // element, not a copy.
        Ui::OnClick(this->*item.moreButton, this, [i](StarsManager& s) { s.ChangeQuantity(kItems[size_t(i)], +1); });
        Ui::OnClick(this->*item.lessButton, this, [i](StarsManager& s) { s.ChangeQuantity(kItems[size_t(i)], -1); });
        Ui::OnClick(this->*item.buyButton, this, [i](StarsManager& s) { s.BuyOnClick(kItems[size_t(i)]); });
        Ui::OnClick(this->*item.okButton, this, [i](StarsManager& s) { s.Buy(kItems[size_t(i)]); });
        Ui::OnClick(this->*item.cancelButton, this, [i](StarsManager& s) { s.CancelBuy(kItems[size_t(i)]); });
    }
}

// --- Wallet ------------------------------------------------------------------------------------------------------

void StarsManager::AddStars(int nb, int /*level*/) {
    if (nb <= 0) return;
    // The test subtracts from the limit instead of adding to the count, as the sum could overflow
    // a 32-bit int. With 2147483600 stars and nb 100, the limit less nb is 2147483547, so the
    // count stops at 2147483647.
    nbStars = nbStars > kMaxStars - nb ? kMaxStars : nbStars + nb;
    MajStarsTxt();
}

bool StarsManager::SubstractStars(int nb) {
    // A negative amount would be a gift.
    if (nb < 0 || nbStars < nb) return false;
    nbStars -= nb;
    MajStarsTxt();
    return true;
}

void StarsManager::MajStarsTxt() {
    const std::string count = std::to_string(nbStars);
    if (uiTxtNbTotalEtoiles) uiTxtNbTotalEtoiles->text = count;
    if (uiTxtNbTotalEtoiles_surligne) uiTxtNbTotalEtoiles_surligne->text = count;
    if (uiTxtNbTotalEtoilesFitter) uiTxtNbTotalEtoilesFitter->Rebuild();
    if (uiTxtStarsLeft) uiTxtStarsLeft->text = count;
}

// Makes a single pass, so braces inside an inserted argument are not expanded again. "{0} star{1}"
// with 3 and s gives "3 stars"; an index without an argument or a non-numeric name is copied as it
// stands.
std::string StarsManager::FormatText(const std::string& format, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i);
            if (close != std::string::npos) {
                std::optional<int64_t> n = ReadInt(format.substr(i + 1, close - i - 1));
                if (n && *n >= 0 && size_t(*n) < args.size()) {
                    out += *(args.begin() + *n);
                    i = close;
                    continue;
                }
            }
        }
        // A brace that opens no valid placeholder is copied alone and the scan resumes right after
        // it, so in "{a{0}" the inner {0} is still replaced.
        out += format[i];
    }
    return out;
}

// --- Panels ------------------------------------------------------------------------------------------------------

void StarsManager::uiBtnArsenalPanel_onClick() {
    Ui::Show(uiShoppingCartPanel, false);
    // No cart is left to come back from.
    lastSelectedButtonBeforeShoppingCart = nullptr;
    Ui::Show(uiArsenalPanel, true);
    ResetAllObjectsToBuyValues();
    if (togglebuttonsgroup) togglebuttonsgroup->OnPanelOpen();
}

void StarsManager::uiBtnCloseArsenalPanel_onClick() {
    // The confirm and cancel groups are not touched here; Update hides them once it finds the cart
    // closed.
    Ui::Show(uiShoppingCartPanel, false);
    Ui::Show(uiArsenalPanel, false);
}

void StarsManager::ResetAllObjectsToBuyValues() {
    for (const Item& item : kItems) {
        if (const auto& t = this->*item.quantityText) t->text = std::to_string(item.step);
        if (const auto& t = this->*item.priceText) t->text = std::to_string(item.unitPrice);
        if (const auto& b = this->*item.buyButton) b->SetInteractable(nbStars >= item.unitPrice);
    }
}

void StarsManager::DisplayCorrectBuyButtonsLayoutAndImage(bool object002, bool object003, bool object004,
                                                          bool object005, bool object006, bool bonus001, bool bonus002,
                                                          bool bonus003, bool bonus004) {
    const bool flags[kItemCount] = {object002, object003, object004, object005, object006,
                                    bonus001,  bonus002,  bonus003,  bonus004};
    for (int i = 0; i < kItemCount; ++i) Ui::Show(this->*kItems[size_t(i)].buttonsLayout, flags[i]);
    for (int i = 0; i < kItemCount; ++i) {
        if (!flags[i]) continue;
        // A picture that did not load leaves the cart's own one rather than a blank square.
        if (const auto& icon = this->*kItems[size_t(i)].icon; icon && uiImgObjectToBuy) uiImgObjectToBuy->sprite = icon;
        break;
    }
}

// --- Rows --------------------------------------------------------------------------------------------------------

int StarsManager::Owned(const Item& item) {
    if (item.isBonus) {
        FlowState* flow = FlowState::Instance();
        if (!flow) return 0;
        const int32_t stocks[] = {flow->nbBonus1, flow->nbBonus2, flow->nbBonus3, flow->nbBonus4};
        // The enum value is used directly as an index into the stocks, so a value outside 0 to 3
        // counts as none owned.
        const int i = int(item.bonus);
        return i >= 0 && i < 4 ? stocks[i] : 0;
    }
    MunitionsManager* munitions = MunitionsManager::Instance();
    const int32_t* stock = munitions ? munitions->Stock(item.arme) : nullptr;
    return stock ? *stock : 0;
}

// Takes the lower of what the wallet pays for and what the stock has room for, in units, then
// rounds down to whole steps. Take a step of 10 at 16 stars, a wallet of 100 and 985 owned: six
// steps or 60 units are affordable, the room is 14, so the answer is 1.
int StarsManager::MaxSteps(const Item& item) const {
    const int limit = item.isBonus ? kMaxOwnedBonuses : kMaxOwnedMunitions;
    const int64_t room = std::max(0, limit - Owned(item));
    // A step that would take the stock over its limit is not sold, even in part.
    const int64_t affordable = int64_t(std::max(0, nbStars) / item.unitPrice) * item.step;
    return int(std::clamp<int64_t>(affordable, 0, room) / item.step);
}

int StarsManager::ShownSteps(const Item& item) const {
    const auto& t = this->*item.quantityText;
    // The label is the only record of the chosen quantity. Dividing drops a partial step, and the
    // clamp applies the wallet and stock as they are now, not as they were when the label was
    // written.
    const int64_t q = t ? ReadInt(t->text).value_or(0) : 0;
    return int(std::clamp<int64_t>(q / item.step, 0, MaxSteps(item)));
}

// Expects steps already limited by MaxSteps, as both callers do; the product then stays within
// nbStars and cannot overflow.
void StarsManager::ShowSteps(const Item& item, int steps) {
    const int price = steps * item.unitPrice;
    if (const auto& t = this->*item.quantityText) t->text = std::to_string(steps * item.step);
    if (const auto& t = this->*item.priceText) t->text = std::to_string(price);
    if (const auto& b = this->*item.buyButton) b->SetInteractable(price > 0 && nbStars >= price);
}

void StarsManager::ChangeQuantity(const Item& item, int delta) {
    const auto& t = this->*item.quantityText;
    std::optional<int64_t> q = t ? ReadInt(t->text) : std::nullopt;
    // Counted in steps, not units: with a step of 10 a label of 30 is 3 steps, and more makes it
    // 4, shown as 40. Unreadable ammunition text counts as 0 before delta is added.
    int64_t steps;
    if (!item.isBonus)
        steps = q.value_or(0) / item.step + delta;
    else
        steps = q ? *q + delta : 0;  // an unreadable count goes back to 0
    ShowSteps(item, int(std::clamp<int64_t>(steps, 0, MaxSteps(item))));
}

// Records which button the matching list follows; null releases it, which ScrollList takes as
// leave to pick up another.
void StarsManager::Track(const Item& item, engine::Button* button) {
    (item.isBonus ? selectedButtonBonusesPanel : selectedButtonWeaponsPanel) = button;
}

void StarsManager::BuyOnClick(const Item& item) {
    const int steps = ShownSteps(item);
    // Writes the recounted quantity back, so that the row and the cart agree if the wallet or
    // stock changed since the last press.
    ShowSteps(item, steps);
    const int price = steps * item.unitPrice;
    const auto& buy = this->*item.buyButton;
    if (price <= 0 || nbStars < price) {
        if (buy) buy->SetInteractable(false);
        return;
    }
    // The summary tells what confirming buys: the quantity after the wallet and the stock limit had their say.
    const int quantity = steps * item.step;
    const int64_t left = int64_t(nbStars) - price;
    if (uiTxtShoppingCart) {
        std::string format;
        if (LocalizationManager* texts = LocalizationManager::Instance())
            format = texts->GetLocalizedValue(Constantes::TXT_SHOPPING_CART_DETAILS);
        uiTxtShoppingCart->text = FormatText(format, {std::to_string(quantity), Plural(quantity), std::to_string(price),
                                                      std::to_string(left), Plural(left)});
    }
    bool flags[kItemCount] = {};
    // The distance from the table's start is the item's index, which holds only for a reference
    // into kItems itself.
    flags[&item - kItems.data()] = true;
    DisplayCorrectBuyButtonsLayoutAndImage(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6],
                                           flags[7], flags[8]);
    Ui::Show(uiShoppingCartPanel, true);
    lastSelectedButtonBeforeShoppingCart = buy;
    if (const auto& ok = this->*item.okButton) Ui::Select(ok);
    // With nothing tracked and the button remembered above, ScrollList selects the buy button
    // again if the cart is closed other than by confirm or cancel while the list is still shown.
    Track(item, nullptr);
}

void StarsManager::CloseCartAndSelect(const Item& item) {
    for (const Item& each : kItems) Ui::Show(this->*each.buttonsLayout, false);
    Ui::Show(uiShoppingCartPanel, false);
    // The return to the row is handled right here, so the remembered button is dropped; otherwise
    // ScrollList could select it again later.
    lastSelectedButtonBeforeShoppingCart = nullptr;
    const auto& buy = this->*item.buyButton;
    Ui::Select(buy);
    Track(item, buy.get());
}

void StarsManager::Buy(const Item& item) {
    const int steps = ShownSteps(item);
    const int price = steps * item.unitPrice;
    // Paid first: goods only leave the shop once the wallet has given the stars.
    if (price > 0 && SubstractStars(price)) {
        if (item.isBonus) {
            if (FlowState* flow = FlowState::Instance()) flow->AddBonus(item.bonus, steps);
        } else if (MunitionsManager* munitions = MunitionsManager::Instance()) {
            munitions->AddMunitions(item.arme, steps * item.step);
        }
        // Starts after the wallet and stock updates, so the save does not begin between the two.
        if (SavedGameManager* saved = SavedGameManager::Instance()) saved->StartSave();
    }
    // Runs even when nothing was bought, and before the selection, so that the buy button's state
    // already reflects the remaining stars. All rows return to one step, not just this one.
    ResetAllObjectsToBuyValues();
    CloseCartAndSelect(item);
}

// Leaves the chosen quantity in the row, unlike Buy, which resets it.
void StarsManager::CancelBuy(const Item& item) { CloseCartAndSelect(item); }

// --- Controller scrolling ----------------------------------------------------------------------------------------

void StarsManager::Update() {
    if (!isInitialized) return;
    // While the cart is open neither list is followed, so selecting its confirm button does not
    // replace the tracked row button.
    if (uiShoppingCartPanel && uiShoppingCartPanel->activeInHierarchy()) return;
    // The cart may have been closed by the back key: its item buttons must not show when it is used for another
    // purchase.
    for (const Item& item : kItems)
        if (const auto& layout = this->*item.buttonsLayout; layout && layout->activeSelf()) layout->SetActive(false);
    // The clean-up above comes before this test so that it also happens when the shop was closed
    // together with the cart.
    if (!uiArsenalPanel || !uiArsenalPanel->activeInHierarchy()) return;
    if (uiBonusesPanel && uiBonusesPanel->activeInHierarchy())
        ScrollList(uiBonusesPanel, true);
    else if (uiWeaponsPanel && uiWeaponsPanel->activeInHierarchy())
        ScrollList(uiWeaponsPanel, false);
}

// Follows the selection over two passes: one adopts the newly selected button, the next finds it
// unchanged and moves the scrollbar to its row.
void StarsManager::ScrollList(const engine::Ref<engine::SceneObject>& /*list*/, bool bonuses) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    engine::Ref<engine::Button>& tracked = bonuses ? selectedButtonBonusesPanel : selectedButtonWeaponsPanel;
    int& index = bonuses ? selectedIndexBonusesPanel : selectedIndexWeaponsPanel;
    engine::Scrollbar* bar = (bonuses ? scrbarBonusesPanel : scrbarWeaponsPanel).get();

    if (lastSelectedButtonBeforeShoppingCart && !tracked) {
        tracked = lastSelectedButtonBeforeShoppingCart;
        lastSelectedButtonBeforeShoppingCart = nullptr;
        Ui::Select(tracked);
        return;
    }
    engine::SceneObject* selected = events->currentSelectedGameObject();
    if (tracked && selected == tracked->sceneObject()) {
        // Stays -1 when the tracked button belongs to no row of this list, and then the scrollbar
        // is left alone.
        int row = -1;
        for (const Item& item : kItems) {
            if (item.isBonus != bonuses) continue;
            engine::Button* b = tracked.get();
            if (b == (this->*item.lessButton).get() || b == (this->*item.moreButton).get() ||
                b == (this->*item.buyButton).get())
                row = item.row;
        }
        // Scrolls only on a change of row, so moving from more to less keeps the bar still and it
        // is not set again each frame. Going from Bonus001 to Bonus003 changes the row from 0 to 2
        // and sets 0.6.
        if (row >= 0 && row != index) {
            const float value = bonuses ? scrollvaluesBonusesPanel[size_t(row)] : scrollvaluesWeaponsPanel[size_t(row)];
            if (bar) bar->SetValue(value);
            index = row;
        }
        return;
    }
    engine::Button* selectedButton = selected ? selected->GetComponent<engine::Button>() : nullptr;
    // Selecting something that is no button keeps the old one tracked; only another button
    // replaces it.
    if ((selectedButton && selectedButton != tracked.get()) || !tracked) tracked = selectedButton;
}

// --- The named operations of each item ---------------------------------------------------------------------------

#define ARSENAL_OPERATIONS(Name, index)                                               \
    void StarsManager::More##Name##ToBuy() { ChangeQuantity(kItems[index], +1); }     \
    void StarsManager::Less##Name##ToBuy() { ChangeQuantity(kItems[index], -1); }     \
    void StarsManager::uiBtnBuy##Name##_onClick() { BuyOnClick(kItems[index]); }      \
    void StarsManager::uiBtnCancelBuy##Name##_onClick() { CancelBuy(kItems[index]); } \
    void StarsManager::Buy##Name() { Buy(kItems[index]); }

// Each line defines five public members that act on one table entry just as the click handlers do.
ARSENAL_OPERATIONS(Object002, kObject002)
ARSENAL_OPERATIONS(Object003, kObject003)
ARSENAL_OPERATIONS(Object004, kObject004)
ARSENAL_OPERATIONS(Object005, kObject005)
ARSENAL_OPERATIONS(Object006, kObject006)
ARSENAL_OPERATIONS(Bonus001, kBonus001)
ARSENAL_OPERATIONS(Bonus002, kBonus002)
ARSENAL_OPERATIONS(Bonus003, kBonus003)
ARSENAL_OPERATIONS(Bonus004, kBonus004)
#undef ARSENAL_OPERATIONS

}  // namespace Korvane::Tessalon
