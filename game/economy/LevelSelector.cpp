/*
 * Runs the area selection panel: startup loads sprites and restores progress, clicks play or buy
 * areas, and a per-frame pass handles scrolling and the back press. StartUp waits for the other
 * managers, loads the pictures, binds the buttons, then lets Initialize fill the price, unlock and
 * boss maps that the queries read. A click on an area goes through SelectOrOffer, which either
 * starts play or opens a buy panel whose unlock button leads to Unlock. Code for a single area
 * reaches its widgets through Refs, so the eight areas share one set of methods. The selected
 * button and index are shared by Focus, OnSelectLevelPanelEnable and LateUpdate.
 */
#include "game/economy/LevelSelector.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/MenuState.h"
#include "game/core/base/SpeechBubble.h"
#include "game/core/base/Ui.h"
#include "game/economy/StarsManager.h"
#include "game/level/SceneManager.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"
#include "game/ui/DataTag.h"

namespace Korvane::Tessalon {

namespace {

// Bounds the rows of Fields, the price list and scrollvalues, which each hold eight entries
// indexed by the area's value. A new area needs an entry in all three.
constexpr int kLevels = EnumCount<LevelEnum>();

// Without a stars manager the player counts as holding nothing, so areas with a price stay
// unaffordable.
int StarsHeld() {
    StarsManager* stars = StarsManager::Instance();
    return stars ? stars->nbStars : 0;
}

// The composite formats of the text tables take one number.
std::string Format(std::string format, int value) {
    const std::string number = std::to_string(value);
    // The search resumes after the inserted digits, so replaced text is not scanned again. With
    // 12, "{0}/{0}" becomes "12/{0}", the next search starts at index 2, and the result is
    // "12/12".
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + number.size()))
        format.replace(at, 3, number);
    return format;
}

// Position i sets area i: "1" is true, anything else false. Entries past the known areas are kept as they come,
// up to a bound: a damaged file must not make a map of millions of areas.
void ParseInto(std::map<LevelEnum, bool>& map, const std::string& saved) {
    // The map is not cleared first: a string shorter than the map leaves the remaining areas at
    // their earlier values. "101" sets areas 0 and 2 to true and area 1 to false.
    const size_t n = std::min(saved.size(), LevelSelector::kMaxSavedAreas);
    for (size_t i = 0; i < n; ++i) map[LevelEnum(int32_t(i))] = saved[i] == '1';
}

// Inverse of ParseInto. The map's size serves as the range, so the keys have to run from 0 without
// gaps; entries restored beyond the known areas are then written back too. A map not yet created
// gives an empty string.
std::string ToSavedString(const std::optional<std::map<LevelEnum, bool>>& map) {
    std::string out;
    if (!map) return out;
    for (int k = 0; k < int(map->size()); ++k) {
        auto it = map->find(LevelEnum(k));
        out += it != map->end() && it->second ? '1' : '0';
    }
    return out;
}

// A new player's string: the first area flagged or not, the others not.
std::string NewPlayerString(bool first) {
    // Has one character per known area, so a restore from it overwrites each of them.
    std::string s(size_t(kLevels), '0');
    if (first) s[0] = '1';
    return s;
}

void StartSave() {
    if (SavedGameManager* saved = SavedGameManager::Instance()) saved->StartSave();
}

}  // namespace

// One event per area picture in StartUp plus two in Initialize: 8 + 2 = 10. Change this together
// with the Report calls, or the announced and reported totals differ.
int LevelSelector::GetInitialLoadingEventsNumber() const { return kLevels + 2; }  // as it reports

// Table of member pointers, one row per area in value order. Columns are matched by position with
// LevelFields, and several share a type, so swapping two button columns would still compile and
// bind the wrong widget.
const std::array<LevelSelector::LevelFields, 8>& LevelSelector::Fields() {
    using L = LevelSelector;
    static constexpr std::array<LevelFields, 8> fields{{
        {&L::uiBtnSelectLevel01, &L::uiImgSelectLevel01, &L::uiImgLevel01LockedUnlocked, &L::uiBtnLevel01Cost,
         &L::uiTxtBtnSelectLevel01Cost, &L::uiSelectLevel01OKCancelButtonsPanel, &L::uiBtnSelectLevel01Unlock,
         &L::uiBtnSelectLevel01Cancel, &L::uiTxtBtnSelectLevel01Cancel, &L::level01sprite},
        {&L::uiBtnSelectLevel02, &L::uiImgSelectLevel02, &L::uiImgLevel02LockedUnlocked, &L::uiBtnLevel02Cost,
         &L::uiTxtBtnSelectLevel02Cost, &L::uiSelectLevel02OKCancelButtonsPanel, &L::uiBtnSelectLevel02Unlock,
         &L::uiBtnSelectLevel02Cancel, &L::uiTxtBtnSelectLevel02Cancel, &L::level02sprite},
        {&L::uiBtnSelectLevel03, &L::uiImgSelectLevel03, &L::uiImgLevel03LockedUnlocked, &L::uiBtnLevel03Cost,
         &L::uiTxtBtnSelectLevel03Cost, &L::uiSelectLevel03OKCancelButtonsPanel, &L::uiBtnSelectLevel03Unlock,
         &L::uiBtnSelectLevel03Cancel, &L::uiTxtBtnSelectLevel03Cancel, &L::level03sprite},
        {&L::uiBtnSelectLevel04, &L::uiImgSelectLevel04, &L::uiImgLevel04LockedUnlocked, &L::uiBtnLevel04Cost,
         &L::uiTxtBtnSelectLevel04Cost, &L::uiSelectLevel04OKCancelButtonsPanel, &L::uiBtnSelectLevel04Unlock,
         &L::uiBtnSelectLevel04Cancel, &L::uiTxtBtnSelectLevel04Cancel, &L::level04sprite},
        {&L::uiBtnSelectLevel05, &L::uiImgSelectLevel05, &L::uiImgLevel05LockedUnlocked, &L::uiBtnLevel05Cost,
         &L::uiTxtBtnSelectLevel05Cost, &L::uiSelectLevel05OKCancelButtonsPanel, &L::uiBtnSelectLevel05Unlock,
         &L::uiBtnSelectLevel05Cancel, &L::uiTxtBtnSelectLevel05Cancel, &L::level05sprite},
        {&L::uiBtnSelectLevel06, &L::uiImgSelectLevel06, &L::uiImgLevel06LockedUnlocked, &L::uiBtnLevel06Cost,
         &L::uiTxtBtnSelectLevel06Cost, &L::uiSelectLevel06OKCancelButtonsPanel, &L::uiBtnSelectLevel06Unlock,
         &L::uiBtnSelectLevel06Cancel, &L::uiTxtBtnSelectLevel06Cancel, &L::level06sprite},
        {&L::uiBtnSelectLevel07, &L::uiImgSelectLevel07, &L::uiImgLevel07LockedUnlocked, &L::uiBtnLevel07Cost,
         &L::uiTxtBtnSelectLevel07Cost, &L::uiSelectLevel07OKCancelButtonsPanel, &L::uiBtnSelectLevel07Unlock,
         &L::uiBtnSelectLevel07Cancel, &L::uiTxtBtnSelectLevel07Cancel, &L::level07sprite},
        {&L::uiBtnSelectLevel08, &L::uiImgSelectLevel08, &L::uiImgLevel08LockedUnlocked, &L::uiBtnLevel08Cost,
         &L::uiTxtBtnSelectLevel08Cost, &L::uiSelectLevel08OKCancelButtonsPanel, &L::uiBtnSelectLevel08Unlock,
         &L::uiBtnSelectLevel08Cancel, &L::uiTxtBtnSelectLevel08Cancel, &L::level08sprite},
    }};
    // The pointers name members rather than objects, so one static table serves whichever instance
    // Refs applies it to.
    return fields;
}

LevelSelector::LevelRefs LevelSelector::Refs(LevelEnum level) {
    // Any value that is not an area is the last area.
    const int i = int(level);
    // The clamp keeps the array index valid, but it also means that a bad value acts on the last
    // area's widgets. Callers that must refuse unknown areas have to test for them first, as
    // Unlock does.
    const LevelFields& f = Fields()[size_t(i >= 0 && i < kLevels ? i : kLevels - 1)];
    // These pointers lead into this object and are not null themselves; the references they lead
    // to can be empty, which is why callers test *r.image or *r.padlock before use.
    return {&(this->*f.select),      &(this->*f.image),    &(this->*f.padlock), &(this->*f.cost),
            &(this->*f.costLabel),   &(this->*f.buyPanel), &(this->*f.unlock),  &(this->*f.cancel),
            &(this->*f.cancelLabel), &(this->*f.picture)};
}

// --- Start-up ---------------------------------------------------------------------------------------------------

void LevelSelector::Start() {
    // A function set before Start is kept, which is how a replacement takes effect.
    if (!backPressed) {
        // The id is copied into the lambda, so changing playerId after Start does not change whose
        // button is read.
        const int32_t id = playerId;
        backPressed = [id] {
            // Escape is tested before the input manager, so it works even while that manager is
            // not ready or has no player with this id.
            if (engine::Input::GetKeyDown(engine::Keys::Escape)) return true;
            engine::InputManager& im = engine::InputManager::Get();
            if (!im.isReady()) return false;
            for (const auto& p : im.players())
                if (p->id == id) return p->GetButtonDown("UICancel");
            return false;
        };
    }
    // Loading spans many frames, so Start returns at once; isInitialized tells when the work is
    // finished.
    StartRoutine("StartUp", StartUp());
}

engine::Routine LevelSelector::StartUp() {
    // Created empty before the wait, so queries made meanwhile find no entry and answer locked or
    // not beaten, and Unlock refuses because the area has no entry yet.
    unlockedLevels.emplace();
    dictBeatenBosses.emplace();
    // The instances are looked up again on each check because any of them may appear later than
    // this object. The saved game must be ready since Initialize reads its record, and the stars
    // manager since Initialize may call Unlock.
    auto ready = [] {
        AssetsLoadingHelper* assets = AssetsLoadingHelper::Instance();
        StarsManager* stars = StarsManager::Instance();
        SavedGameManager* saved = SavedGameManager::Instance();
        return assets && assets->isInitialized && stars && stars->isInitialized &&
               LoadingProgress::ScreenInitialized() && saved && saved->isInitialized;
    };
    while (!ready()) co_await engine::NextFrame();

    AssetsLoadingHelper* assets = AssetsLoadingHelper::Instance();
    uiAssetBundle = assets->GetLoadedAssetBundle(AssetsBundlesEnum::ui);
    spritesAssetBundle = assets->GetLoadedAssetBundle(AssetsBundlesEnum::sprites);
    for (LevelEnum level : EnumValues<LevelEnum>()) {
        if (uiAssetBundle) {
            // The sprite's asset name is the lower-case name of the enum value, so renaming an
            // area's enumerator also changes the asset that is looked up.
            std::shared_ptr<engine::AssetRequest> request =
                uiAssetBundle->LoadAssetAsync<engine::Sprite>(EnumNameLower(level));
            while (!request->isDone()) co_await engine::NextFrame();
            *Refs(level).picture = request->asset<engine::Sprite>();
        }
        // Reported outside the bundle test, so the loading count still reaches its total when the
        // bundle is absent.
        LoadingProgress::Report(1);
    }
    // All three requests are issued before the first wait, so they can progress together instead
    // of one after another. A request whose bundle is absent stays null and is skipped by the loop
    // and the assignments below.
    std::shared_ptr<engine::AssetRequest> locked, unlocked, star;
    if (uiAssetBundle) {
        locked = uiAssetBundle->LoadAssetAsync<engine::Sprite>("lock-locked");
        unlocked = uiAssetBundle->LoadAssetAsync<engine::Sprite>("lock-unlocked");
    }
    if (spritesAssetBundle) star = spritesAssetBundle->LoadAssetAsync<engine::Sprite>("etoile");
    for (auto* request : {&locked, &unlocked, &star})
        while (*request && !(*request)->isDone()) co_await engine::NextFrame();
    if (locked) lockedSprite = locked->asset<engine::Sprite>();
    if (unlocked) unlockedSprite = unlocked->asset<engine::Sprite>();
    if (star) starSprite = star->asset<engine::Sprite>();

    BindHandlers();
    Ui::Show(BuyLevelButtonsLayout, false);  // optional: the tour buys areas on their own cards
    // Has to follow the sprite loading: restoring progress copies the padlock sprites and area
    // pictures into the images, and would copy null ones if run earlier.
    Initialize();
}

// Connects four buttons per area (select, cost, unlock, cancel) and three shared ones. The
// per-area handlers only pass their own area to SelectOrOffer, DisplayUnlockButtonsAnyLevel,
// Unlock or CloseBuyPanel, so behaviour is changed there and not here.
void LevelSelector::BindHandlers() {
    Ui::OnClick(uiBtnSelectLevel01, this, &LevelSelector::uiBtnSelectLevel01_onClick);
    Ui::OnClick(uiBtnSelectLevel02, this, &LevelSelector::uiBtnSelectLevel02_onClick);
    Ui::OnClick(uiBtnSelectLevel03, this, &LevelSelector::uiBtnSelectLevel03_onClick);
    Ui::OnClick(uiBtnSelectLevel04, this, &LevelSelector::uiBtnSelectLevel04_onClick);
    Ui::OnClick(uiBtnSelectLevel05, this, &LevelSelector::uiBtnSelectLevel05_onClick);
    Ui::OnClick(uiBtnSelectLevel06, this, &LevelSelector::uiBtnSelectLevel06_onClick);
    Ui::OnClick(uiBtnSelectLevel07, this, &LevelSelector::uiBtnSelectLevel07_onClick);
    Ui::OnClick(uiBtnSelectLevel08, this, &LevelSelector::uiBtnSelectLevel08_onClick);
    Ui::OnClick(uiBtnLevel01Cost, this, &LevelSelector::uiBtnLevel01Cost_onClick);
    Ui::OnClick(uiBtnLevel02Cost, this, &LevelSelector::uiBtnLevel02Cost_onClick);
    Ui::OnClick(uiBtnLevel03Cost, this, &LevelSelector::uiBtnLevel03Cost_onClick);
    Ui::OnClick(uiBtnLevel04Cost, this, &LevelSelector::uiBtnLevel04Cost_onClick);
    Ui::OnClick(uiBtnLevel05Cost, this, &LevelSelector::uiBtnLevel05Cost_onClick);
    Ui::OnClick(uiBtnLevel06Cost, this, &LevelSelector::uiBtnLevel06Cost_onClick);
    Ui::OnClick(uiBtnLevel07Cost, this, &LevelSelector::uiBtnLevel07Cost_onClick);
    Ui::OnClick(uiBtnLevel08Cost, this, &LevelSelector::uiBtnLevel08Cost_onClick);
    Ui::OnClick(uiBtnSelectLevel01Unlock, this, &LevelSelector::uiBtnSelectLevel01Unlock_onClick);
    Ui::OnClick(uiBtnSelectLevel02Unlock, this, &LevelSelector::uiBtnSelectLevel02Unlock_onClick);
    Ui::OnClick(uiBtnSelectLevel03Unlock, this, &LevelSelector::uiBtnSelectLevel03Unlock_onClick);
    Ui::OnClick(uiBtnSelectLevel04Unlock, this, &LevelSelector::uiBtnSelectLevel04Unlock_onClick);
    Ui::OnClick(uiBtnSelectLevel05Unlock, this, &LevelSelector::uiBtnSelectLevel05Unlock_onClick);
    Ui::OnClick(uiBtnSelectLevel06Unlock, this, &LevelSelector::uiBtnSelectLevel06Unlock_onClick);
    Ui::OnClick(uiBtnSelectLevel07Unlock, this, &LevelSelector::uiBtnSelectLevel07Unlock_onClick);
    Ui::OnClick(uiBtnSelectLevel08Unlock, this, &LevelSelector::uiBtnSelectLevel08Unlock_onClick);
    Ui::OnClick(uiBtnSelectLevel01Cancel, this, &LevelSelector::uiBtnSelectLevel01Cancel_onClick);
    Ui::OnClick(uiBtnSelectLevel02Cancel, this, &LevelSelector::uiBtnSelectLevel02Cancel_onClick);
    Ui::OnClick(uiBtnSelectLevel03Cancel, this, &LevelSelector::uiBtnSelectLevel03Cancel_onClick);
    Ui::OnClick(uiBtnSelectLevel04Cancel, this, &LevelSelector::uiBtnSelectLevel04Cancel_onClick);
    Ui::OnClick(uiBtnSelectLevel05Cancel, this, &LevelSelector::uiBtnSelectLevel05Cancel_onClick);
    Ui::OnClick(uiBtnSelectLevel06Cancel, this, &LevelSelector::uiBtnSelectLevel06Cancel_onClick);
    Ui::OnClick(uiBtnSelectLevel07Cancel, this, &LevelSelector::uiBtnSelectLevel07Cancel_onClick);
    Ui::OnClick(uiBtnSelectLevel08Cancel, this, &LevelSelector::uiBtnSelectLevel08Cancel_onClick);
    Ui::OnClick(uiBtnCloseSelectLevelPanel, this, &LevelSelector::uiBtnCloseSelectLevelPanel_onClick);
    Ui::OnClick(uiBtnOKBuyLevel, this, &LevelSelector::uiBtnOKBuyLevel_onClick);
    Ui::OnClick(uiBtnCancelBuyLevel, this, &LevelSelector::uiBtnCancelBuyLevel_onClick);
}

// Sets defaults first, then lays saved progress over them. The order matters: labels need the
// prices, and a short saved string relies on the false entries already being present for the areas
// it does not cover.
void LevelSelector::Initialize() {
    nbStarsToUnlockLevel.emplace();
    // Indexed by the area's value. The first price has to stay 0, because a new player receives
    // that area through Unlock, which takes the price from the stars held.
    const int prices[] = {0, 100, 150, 200, 250, 300, 350, 400};
    for (LevelEnum level : EnumValues<LevelEnum>()) {
        (*nbStarsToUnlockLevel)[level] = prices[int(level)];
        (*unlockedLevels)[level] = false;
        (*dictBeatenBosses)[level] = false;
    }
    const std::string none = NewPlayerString(false);
    // Reads the price map filled just above; run before it, each label would show 0.
    SetUnlockButtonsTxtAccordingToStarsManager();
    LoadingProgress::Report(1);

    SavedGameManager* saved = SavedGameManager::Instance();
    // A missing manager and a missing record are treated alike: both take the new player branch.
    if (std::optional<TessalonSavedGame> record = saved ? saved->GetLastRestoredSavedGame() : std::nullopt) {
        RestoreUnlockedLevelsFromSavedGame(record->unlockedLevels);
        RestoreBeatenBossesFromSavedGame(record->beatenBosses);
    } else {
        RestoreUnlockedLevelsFromSavedGame(none);
        RestoreBeatenBossesFromSavedGame(none);
    }
    LoadingProgress::Report(1);
    // Done after the restore, which would otherwise overwrite it. It covers a new player as well
    // as a record whose first character is not "1".
    if (!IsUnlocked(LevelEnum::Level01)) Unlock(LevelEnum::Level01);
    // Set last, so whoever waits on it finds prices and progress in place.
    isInitialized = true;
}

// --- Progress ---------------------------------------------------------------------------------------------------

std::string LevelSelector::GetUnlockedLevelsAsString() const { return ToSavedString(unlockedLevels); }
std::string LevelSelector::GetBeatenBossessAsString() const { return ToSavedString(dictBeatenBosses); }

// Updates the map, then redraws from it: padlocks, cost buttons for locked areas only, and
// pictures for unlocked areas only. It takes no stars and starts no save, unlike Unlock.
void LevelSelector::RestoreUnlockedLevelsFromSavedGame(const std::string& saved) {
    if (!unlockedLevels) unlockedLevels.emplace();
    ParseInto(*unlockedLevels, saved);
    for (LevelEnum level : EnumValues<LevelEnum>()) {
        LevelRefs r = Refs(level);
        if (*r.padlock) (*r.padlock)->sprite = IsUnlocked(level) ? unlockedSprite : lockedSprite;
    }
    for (LevelEnum level : EnumValues<LevelEnum>()) Ui::Show(*Refs(level).cost, !IsUnlocked(level));
    // A panel left open could offer an area that the restored progress has just unlocked.
    HideAllBuyPanels();
    for (LevelEnum level : EnumValues<LevelEnum>()) {
        LevelRefs r = Refs(level);
        if (IsUnlocked(level) && *r.image) (*r.image)->sprite = *r.picture;
    }
}

// Only the map changes; buy conditions are worked out from it on demand, so no widget needs
// refreshing here.
void LevelSelector::RestoreBeatenBossesFromSavedGame(const std::string& saved) {
    if (!dictBeatenBosses) dictBeatenBosses.emplace();
    ParseInto(*dictBeatenBosses, saved);
}

void LevelSelector::ClearUnlockedLevels() {
    // A fresh map also drops entries beyond the known areas, which ParseInto alone would leave
    // behind.
    unlockedLevels.emplace();
    for (LevelEnum level : EnumValues<LevelEnum>()) (*unlockedLevels)[level] = level == LevelEnum::Level01;
    SetUnlockButtonsTxtAccordingToStarsManager();
    // Sets the same values again, this time for the redraw that the restore performs. No save is
    // started here; a caller that wants the reset stored has to start one.
    RestoreUnlockedLevelsFromSavedGame(NewPlayerString(true));
}

void LevelSelector::ClearBeatenBosses() {
    dictBeatenBosses.emplace();
    for (LevelEnum level : EnumValues<LevelEnum>()) (*dictBeatenBosses)[level] = false;
    RestoreBeatenBossesFromSavedGame(NewPlayerString(false));
}

void LevelSelector::SetBossIsBeaten(LevelEnum level) {
    // isBossBeaten already answers true for negative values, and a negative key would enlarge the
    // map and shift the range that ToSavedString derives from its size.
    if (int(level) < 0) return;  // no area before the first
    if (!dictBeatenBosses) dictBeatenBosses.emplace();
    (*dictBeatenBosses)[level] = true;
    StartSave();
}

// An area without an entry counts as locked, so values outside the map are harmless to ask about.
bool LevelSelector::IsUnlocked(LevelEnum level) const {
    if (!unlockedLevels) return false;
    auto it = unlockedLevels->find(level);
    return it != unlockedLevels->end() && it->second;
}

bool LevelSelector::isBossBeaten(LevelEnum level) const {
    // Tested before the map, so the first area passes the previous-boss condition even when no
    // boss data exists yet.
    if (int(level) < 0) return true;
    if (!dictBeatenBosses) return false;
    auto it = dictBeatenBosses->find(level);
    return it != dictBeatenBosses->end() && it->second;
}

int LevelSelector::GetHowManyStarsToUnlockLevel(LevelEnum level) const {
    // An unknown area also yields 0, the same as a free one; IsLevelUnlockable therefore checks
    // that a price entry exists before comparing.
    if (!nbStarsToUnlockLevel) return 0;
    auto it = nbStarsToUnlockLevel->find(level);
    return it == nbStarsToUnlockLevel->end() ? 0 : it->second;
}

bool LevelSelector::IsLevelUnlockable(LevelEnum level) const {
    if (!nbStarsToUnlockLevel || !nbStarsToUnlockLevel->count(level)) return false;
    // Example: Level03 has value 2 and costs 150, so it needs at least 150 stars and the boss of
    // value 1, Level02, beaten. With 149 stars it is refused.
    return !IsUnlocked(level) && StarsHeld() >= GetHowManyStarsToUnlockLevel(level) &&
           isBossBeaten(LevelEnum(int(level) - 1));
}

// Counts each true entry in the map, including ones restored beyond the known areas.
int LevelSelector::GetHOwManyUnlockedLevels() const {
    int n = 0;
    if (unlockedLevels)
        for (const auto& [level, unlocked] : *unlockedLevels) n += unlocked ? 1 : 0;
    return n;
}

// Green marks an unlocked area, red a locked one. The colours are not updated by Unlock, so call
// this again after progress changes if they are in use.
void LevelSelector::SetButtonsColorAccordingToDictionary() {
    for (LevelEnum level : EnumValues<LevelEnum>())
        Helpers::ChangeButtonColor(Refs(level).select->get(),
                                   IsUnlocked(level) ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
}

// Unlock re-enables the button of the area it opens, so this pass is not needed after a purchase.
void LevelSelector::SetLevelsButtonsInteractableAccordingToDictionary() {
    for (LevelEnum level : EnumValues<LevelEnum>())
        if (engine::Button* button = Refs(level).select->get()) button->SetInteractable(IsUnlocked(level));
}

// Shows the full price, not what is still lacking; the number of stars held plays no part.
void LevelSelector::SetUnlockButtonsTxtAccordingToStarsManager() {
    for (LevelEnum level : EnumValues<LevelEnum>())
        if (engine::Text* label = Refs(level).costLabel->get())
            label->text = std::to_string(GetHowManyStarsToUnlockLevel(level));
}

// --- Buying -----------------------------------------------------------------------------------------------------

void LevelSelector::HideAllBuyPanels() {
    for (LevelEnum level : EnumValues<LevelEnum>()) Ui::Show(*Refs(level).buyPanel, false);
}

void LevelSelector::DisplayUnlockButtonsAnyLevel(LevelEnum level) {
    // Keeps at most one panel open, which lets LateUpdate close the first one it finds.
    HideAllBuyPanels();
    LevelRefs r = Refs(level);
    if (IsLevelUnlockable(level)) {
        Ui::Show(*r.unlock, true);
        if (*r.cancelLabel) (*r.cancelLabel)->text = LocalizationManager::Localized(Constantes::BTN_CANCEL);
        Ui::Show(*r.cancel, true);
        Ui::Show(*r.buyPanel, true);
        // The panel is shown before focus moves into it, so the button being selected is already
        // visible.
        Focus(r.unlock->get());
        return;
    }
    // With no purchase possible, the cancel button is the only one left and its label carries the
    // reasons.
    Ui::Show(*r.unlock, false);
    const int price = GetHowManyStarsToUnlockLevel(level);
    const int held = StarsHeld();
    std::string label;
    // The area's value equals the one-based number of the area before it: for Level03 the value 2
    // names area 2. The first area never gets here, as isBossBeaten is true below it.
    if (!isBossBeaten(LevelEnum(int(level) - 1)))
        label += Format(LocalizationManager::Localized(Constantes::BTN_BEAT_PREVIOUS_AREA_BOSS), int(level));
    // The line break is added only when both reasons apply.
    if (!label.empty() && held < price) label += "\n";
    // Shows the shortfall: a price of 150 with 120 stars held gives 30.
    if (held < price) label += Format(LocalizationManager::Localized(Constantes::BTN_EARN_MORE_STARS), price - held);
    // An area already bought has no reason to give: the button still has to say what it does.
    if (label.empty()) label = LocalizationManager::Localized(Constantes::BTN_CANCEL);
    if (*r.cancelLabel) (*r.cancelLabel)->text = label;
    Ui::Show(*r.cancel, true);
    Ui::Show(*r.buyPanel, true);
    Focus(r.cancel->get());
}

// Does not test the previous boss itself: the panel shows its unlock button, and the shared OK
// button acts, only after IsLevelUnlockable. A new caller has to make the same check.
void LevelSelector::Unlock(LevelEnum level) {
    if (!unlockedLevels || !unlockedLevels->count(level)) return;
    // Paying twice for one area would only lose stars.
    if (IsUnlocked(level)) return;
    StarsManager* stars = StarsManager::Instance();
    // Payment comes before any visible change, so a refused payment leaves the area and its
    // widgets untouched.
    if (!stars || !stars->SubstractStars(GetHowManyStarsToUnlockLevel(level))) return;
    LevelRefs r = Refs(level);
    Ui::Show(*r.buyPanel, false);
    Ui::Show(*r.cost, false);
    if (*r.image) (*r.image)->sprite = *r.picture;
    if (*r.padlock) (*r.padlock)->sprite = unlockedSprite;
    if (*r.select) (*r.select)->SetInteractable(true);
    Focus(r.select->get());
    (*unlockedLevels)[level] = true;
    // The map is updated before the save starts, so the progress string already includes the new
    // area. The first area needs no save, as Initialize grants it again whenever the record lacks
    // it.
    if (level != LevelEnum::Level01) StartSave();
}

void LevelSelector::SelectOrOffer(LevelEnum level) {
    if (IsUnlocked(level))
        SelectAnyLevel_onClick(level);
    else
        DisplayUnlockButtonsAnyLevel(level);
}

// Returning focus to the area's own button also means that the next back press leaves the tour
// instead of looking for a panel.
void LevelSelector::CloseBuyPanel(LevelEnum level) {
    LevelRefs r = Refs(level);
    Ui::Show(*r.buyPanel, false);
    Focus(r.select->get());
}

void LevelSelector::uiBtnCloseSelectLevelPanel_onClick() { LeaveWorldTour(); }

void LevelSelector::uiBtnOKBuyLevel_onClick() {
    // The area to sell comes from the button's tag, whose value1 has to parse as an enumerator. A
    // missing tag or unknown name buys nothing, and the dialog closes in either case.
    DataTag* tag = uiBtnOKBuyLevel ? uiBtnOKBuyLevel->GetComponent<DataTag>() : nullptr;
    // Only what the world tour itself would sell: a tag naming a bought or unaffordable area sells nothing.
    if (std::optional<LevelEnum> level = tag ? EnumParse<LevelEnum>(tag->value1) : std::nullopt)
        if (IsLevelUnlockable(*level)) Unlock(*level);
    uiBtnCancelBuyLevel_onClick();
}

void LevelSelector::uiBtnCancelBuyLevel_onClick() {
    Ui::Show(BuyLevelButtonsLayout, false);
    Ui::Show(uiShoppingCartPanel, false);
}

// --- Playing ----------------------------------------------------------------------------------------------------

void LevelSelector::SelectAnyLevel_onClick(LevelEnum level) {
    // Guards direct calls; clicks arrive through SelectOrOffer, which has already made this test.
    if (!IsUnlocked(level)) return;
    FlowState* flow = FlowState::Instance();
    if (!flow) return;
    // Training and tutorial are ended first, so their routine, speed and flags do not carry over
    // into the chosen area.
    if (flow->trainingMode) {
        flow->StopRoutine(Constantes::DeroulerLeNiveauTraining);
        if (SceneManager* builder = SceneManager::Instance()) builder->MAJTrainingSpeedCoef(1);
        flow->trainingMode = false;
    } else if (flow->tutorialMode) {
        flow->tutorialMode = false;
        flow->currentTuto = TutorialEnum::NONE;
    }
    flow->StopBonus(BonusEnum::Bonus_001);
    flow->StopBonus(BonusEnum::Bonus_002);
    flow->StopBonus(BonusEnum::Bonus_003);
    // Both values are reset together, the engine's time scale and the flow's own record of it, so
    // they agree when play begins.
    engine::Time::timeScale = 1;
    flow->currentTimeScale = 1;
    flow->ResetLevelValues();
    MenuState* ui = MenuState::Instance();
    RobotFrog* frog = RobotFrog::Instance();
    // Only the first area with no game started goes through NouvellePartie; any other choice
    // replaces the current state in place.
    if (level != LevelEnum::Level01 || flow->hasGameStarted) {
        flow->StopAllRoutines();
        flow->LiberateBonuses();
        flow->LiberateOpponents(true, std::nullopt);
        // Areas span ten levels each: Level01 gives 1, and Level03, value 2, gives 21. Assigned
        // after ResetLevelValues so that the reset cannot overwrite it.
        flow->level = 10 * int32_t(level) + 1;
        flow->hasGameStarted = true;
        flow->jeuEnPause = false;
        flow->Reprendre();
        if (ui) ui->CacherMenu();
        if (frog) frog->ReinitFrog();
        flow->isLevelReady = true;
        SpeechBubble::Say(Constantes::BULLE_BD_THOU_SHALL_NOT_PASS);
    } else {
        flow->NouvellePartie(false, false);
        if (ui) ui->CacherMenu();
        if (frog) frog->ReinitFrog();
    }
    StartSave();
    if (ui) ui->CacherMessageEtBouton();
    // No tour button stays selected once play begins.
    Ui::ClearSelection();
}

// --- Focus and the scrollbar ------------------------------------------------------------------------------------

void LevelSelector::Focus(engine::Button* button) {
    // When the button is already selected, the stored selectedButton is left alone; LateUpdate
    // brings it into line if it differs.
    if (!button || button->isSelected()) return;
    button->Select();
    selectedButton = button;
}

// Matches only the buttons that select an area. Cost, unlock and cancel buttons give false, which
// is what lets a back press tell a buy panel from the area list.
bool LevelSelector::IsLevelButton(const engine::Button* button) {
    if (!button) return false;
    for (LevelEnum level : EnumValues<LevelEnum>())
        if (Refs(level).select->get() == button) return true;
    return false;
}

void LevelSelector::OnSelectLevelPanelEnable() {
    // Searches from the last area down and stops at the first one unlocked or buyable. With areas
    // 1 to 3 unlocked and the fourth buyable, k = 3 scrolls to 0.4 and opens its panel; if the
    // fourth is not buyable, k = 2 scrolls to 0.25 and focuses the third.
    for (int k = kLevels - 1; k >= 0; --k) {
        const LevelEnum level = LevelEnum(k);
        if (IsUnlocked(level)) {
            if (scrbar) scrbar->SetValue(scrollvalues[size_t(k)]);
            // Recorded with the scroll, so LateUpdate does not set the same position again.
            selectedIndex = k;
            Focus(Refs(level).select->get());
            return;
        }
        if (IsLevelUnlockable(level)) {
            if (scrbar) scrbar->SetValue(scrollvalues[size_t(k)]);
            selectedIndex = k;
            DisplayUnlockButtonsAnyLevel(level);
            return;
        }
    }
}

void LevelSelector::LeaveWorldTour() {
    // Panels are closed along with the tour so that none is still open when it is next shown.
    HideAllBuyPanels();
    Ui::Show(uiSelectLevelPanel, false);
    // The way back keeps a gamepad player on the button that opened the tour.
    MenuState* ui = MenuState::Instance();
    // With the menu open, focus returns to the menu's tour button; otherwise, or without a menu
    // instance, to the end-of-stage one.
    const engine::Ref<engine::Button>& back = ui && ui->isMenuOpen ? uiBtnCurrentWorldTour : uiBtnEndStageSelectLevel;
    if (back) Ui::Select(back);
}

void LevelSelector::LateUpdate() {
    if (!uiSelectLevelPanel || !uiSelectLevelPanel->activeInHierarchy()) return;
    engine::EventSystem* events = engine::EventSystem::current();
    // Without an event system there is no current object, so scrolling and tracking are skipped
    // while the back press is still handled.
    engine::SceneObject* current = events ? events->currentSelectedGameObject() : nullptr;
    bool scrolled = false;
    // Scrolls only when the stored button is the one really selected and its area differs from the
    // last index, so a scrollbar moved by hand is not pulled back each frame.
    if (events && selectedButton && current == selectedButton->sceneObject()) {
        for (int k = 0; k < kLevels; ++k) {
            if (Refs(LevelEnum(k)).select->get() == selectedButton.get() && k != selectedIndex) {
                if (scrbar) scrbar->SetValue(scrollvalues[size_t(k)]);
                selectedIndex = k;
                scrolled = true;
                break;
            }
        }
    }
    // Focus moved by the event system is stored here and scrolled to on the next pass. Going from
    // Level02 to Level03, the first frame stores the button; the second finds k = 2 against index
    // 1 and scrolls to 0.25. A selected object without a button keeps the previous one.
    if (!scrolled && current) {
        engine::Button* button = current->GetComponent<engine::Button>();
        if (!selectedButton || (button && button != selectedButton.get())) selectedButton = button;
    }

    // Read after the tracking above, so the decision uses the button focused this frame.
    if (!backPressed || !backPressed()) return;
    // From inside a buy panel, back closes just that panel and stops there; the return keeps the
    // same press from also leaving the tour.
    if (!IsLevelButton(selectedButton.get()))
        for (LevelEnum level : EnumValues<LevelEnum>())
            if (Ui::Shown(*Refs(level).buyPanel)) {
                CloseBuyPanel(level);
                return;
            }
    // On an area's button, or with no buy sub-panel open, back leaves the tour.
    LeaveWorldTour();
}

}  // namespace Korvane::Tessalon
