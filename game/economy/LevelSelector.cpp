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

constexpr int kLevels = EnumCount<LevelEnum>();

void Show(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
template <class C>
void Show(const engine::Ref<C>& c, bool shown) {
    if (c) c->sceneObject()->SetActive(shown);
}
bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj && obj->activeSelf(); }

int StarsHeld() {
    StarsManager* stars = StarsManager::Instance();
    return stars ? stars->nbStars : 0;
}

std::string Localized(const char* key) {
    LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

// The composite formats of the text tables take one number.
std::string Format(std::string format, int value) {
    const std::string number = std::to_string(value);
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + number.size()))
        format.replace(at, 3, number);
    return format;
}

// Position i sets area i: "1" is true, anything else false. Entries past the known areas are kept as they come,
// up to a bound: a damaged file must not make a map of millions of areas.
void ParseInto(std::map<LevelEnum, bool>& map, const std::string& saved) {
    const size_t n = std::min(saved.size(), LevelSelector::kMaxSavedAreas);
    for (size_t i = 0; i < n; ++i) map[LevelEnum(int32_t(i))] = saved[i] == '1';
}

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
    std::string s(size_t(kLevels), '0');
    if (first) s[0] = '1';
    return s;
}

void StartSave() {
    if (SavedGameManager* saved = SavedGameManager::Instance()) saved->StartSave();
}

}  // namespace

int LevelSelector::GetInitialLoadingEventsNumber() const { return kLevels + 2; }  // as it reports

LevelSelector::LevelRefs LevelSelector::Refs(LevelEnum level) {
    switch (level) {
        case LevelEnum::Level01:
            return {&uiBtnSelectLevel01,          &uiImgSelectLevel01,
                    &uiImgLevel01LockedUnlocked,  &uiBtnLevel01Cost,
                    &uiTxtBtnSelectLevel01Cost,   &uiSelectLevel01OKCancelButtonsPanel,
                    &uiBtnSelectLevel01Unlock,    &uiBtnSelectLevel01Cancel,
                    &uiTxtBtnSelectLevel01Cancel, &level01sprite};
        case LevelEnum::Level02:
            return {&uiBtnSelectLevel02,          &uiImgSelectLevel02,
                    &uiImgLevel02LockedUnlocked,  &uiBtnLevel02Cost,
                    &uiTxtBtnSelectLevel02Cost,   &uiSelectLevel02OKCancelButtonsPanel,
                    &uiBtnSelectLevel02Unlock,    &uiBtnSelectLevel02Cancel,
                    &uiTxtBtnSelectLevel02Cancel, &level02sprite};
        case LevelEnum::Level03:
            return {&uiBtnSelectLevel03,          &uiImgSelectLevel03,
                    &uiImgLevel03LockedUnlocked,  &uiBtnLevel03Cost,
                    &uiTxtBtnSelectLevel03Cost,   &uiSelectLevel03OKCancelButtonsPanel,
                    &uiBtnSelectLevel03Unlock,    &uiBtnSelectLevel03Cancel,
                    &uiTxtBtnSelectLevel03Cancel, &level03sprite};
        case LevelEnum::Level04:
            return {&uiBtnSelectLevel04,          &uiImgSelectLevel04,
                    &uiImgLevel04LockedUnlocked,  &uiBtnLevel04Cost,
                    &uiTxtBtnSelectLevel04Cost,   &uiSelectLevel04OKCancelButtonsPanel,
                    &uiBtnSelectLevel04Unlock,    &uiBtnSelectLevel04Cancel,
                    &uiTxtBtnSelectLevel04Cancel, &level04sprite};
        case LevelEnum::Level05:
            return {&uiBtnSelectLevel05,          &uiImgSelectLevel05,
                    &uiImgLevel05LockedUnlocked,  &uiBtnLevel05Cost,
                    &uiTxtBtnSelectLevel05Cost,   &uiSelectLevel05OKCancelButtonsPanel,
                    &uiBtnSelectLevel05Unlock,    &uiBtnSelectLevel05Cancel,
                    &uiTxtBtnSelectLevel05Cancel, &level05sprite};
        case LevelEnum::Level06:
            return {&uiBtnSelectLevel06,          &uiImgSelectLevel06,
                    &uiImgLevel06LockedUnlocked,  &uiBtnLevel06Cost,
                    &uiTxtBtnSelectLevel06Cost,   &uiSelectLevel06OKCancelButtonsPanel,
                    &uiBtnSelectLevel06Unlock,    &uiBtnSelectLevel06Cancel,
                    &uiTxtBtnSelectLevel06Cancel, &level06sprite};
        case LevelEnum::Level07:
            return {&uiBtnSelectLevel07,          &uiImgSelectLevel07,
                    &uiImgLevel07LockedUnlocked,  &uiBtnLevel07Cost,
                    &uiTxtBtnSelectLevel07Cost,   &uiSelectLevel07OKCancelButtonsPanel,
                    &uiBtnSelectLevel07Unlock,    &uiBtnSelectLevel07Cancel,
                    &uiTxtBtnSelectLevel07Cancel, &level07sprite};
        default:
            return {&uiBtnSelectLevel08,          &uiImgSelectLevel08,
                    &uiImgLevel08LockedUnlocked,  &uiBtnLevel08Cost,
                    &uiTxtBtnSelectLevel08Cost,   &uiSelectLevel08OKCancelButtonsPanel,
                    &uiBtnSelectLevel08Unlock,    &uiBtnSelectLevel08Cancel,
                    &uiTxtBtnSelectLevel08Cancel, &level08sprite};
    }
}

// --- Start-up ---------------------------------------------------------------------------------------------------

void LevelSelector::Start() {
    if (!backPressed) {
        const int32_t id = playerId;
        backPressed = [id] {
            if (engine::Input::GetKeyDown(engine::Keys::Escape)) return true;
            engine::InputManager& im = engine::InputManager::Get();
            if (!im.isReady()) return false;
            for (const auto& p : im.players())
                if (p->id == id) return p->GetButtonDown("UICancel");
            return false;
        };
    }
    StartRoutine("StartUp", StartUp());
}

engine::Routine LevelSelector::StartUp() {
    unlockedLevels.emplace();
    dictBeatenBosses.emplace();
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
            std::shared_ptr<engine::AssetRequest> request =
                uiAssetBundle->LoadAssetAsync<engine::Sprite>(EnumNameLower(level));
            while (!request->isDone()) co_await engine::NextFrame();
            *Refs(level).picture = request->asset<engine::Sprite>();
        }
        LoadingProgress::Report(1);
    }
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
    Show(BuyLevelButtonsLayout, false);
    Initialize();
}

void LevelSelector::BindHandlers() {
    auto wire = [this](const engine::Ref<engine::Button>& button, void (LevelSelector::*handler)()) {
        if (button) button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    wire(uiBtnSelectLevel01, &LevelSelector::uiBtnSelectLevel01_onClick);
    wire(uiBtnSelectLevel02, &LevelSelector::uiBtnSelectLevel02_onClick);
    wire(uiBtnSelectLevel03, &LevelSelector::uiBtnSelectLevel03_onClick);
    wire(uiBtnSelectLevel04, &LevelSelector::uiBtnSelectLevel04_onClick);
    wire(uiBtnSelectLevel05, &LevelSelector::uiBtnSelectLevel05_onClick);
    wire(uiBtnSelectLevel06, &LevelSelector::uiBtnSelectLevel06_onClick);
    wire(uiBtnSelectLevel07, &LevelSelector::uiBtnSelectLevel07_onClick);
    wire(uiBtnSelectLevel08, &LevelSelector::uiBtnSelectLevel08_onClick);
    wire(uiBtnLevel01Cost, &LevelSelector::uiBtnLevel01Cost_onClick);
    wire(uiBtnLevel02Cost, &LevelSelector::uiBtnLevel02Cost_onClick);
    wire(uiBtnLevel03Cost, &LevelSelector::uiBtnLevel03Cost_onClick);
    wire(uiBtnLevel04Cost, &LevelSelector::uiBtnLevel04Cost_onClick);
    wire(uiBtnLevel05Cost, &LevelSelector::uiBtnLevel05Cost_onClick);
    wire(uiBtnLevel06Cost, &LevelSelector::uiBtnLevel06Cost_onClick);
    wire(uiBtnLevel07Cost, &LevelSelector::uiBtnLevel07Cost_onClick);
    wire(uiBtnLevel08Cost, &LevelSelector::uiBtnLevel08Cost_onClick);
    wire(uiBtnSelectLevel01Unlock, &LevelSelector::uiBtnSelectLevel01Unlock_onClick);
    wire(uiBtnSelectLevel02Unlock, &LevelSelector::uiBtnSelectLevel02Unlock_onClick);
    wire(uiBtnSelectLevel03Unlock, &LevelSelector::uiBtnSelectLevel03Unlock_onClick);
    wire(uiBtnSelectLevel04Unlock, &LevelSelector::uiBtnSelectLevel04Unlock_onClick);
    wire(uiBtnSelectLevel05Unlock, &LevelSelector::uiBtnSelectLevel05Unlock_onClick);
    wire(uiBtnSelectLevel06Unlock, &LevelSelector::uiBtnSelectLevel06Unlock_onClick);
    wire(uiBtnSelectLevel07Unlock, &LevelSelector::uiBtnSelectLevel07Unlock_onClick);
    wire(uiBtnSelectLevel08Unlock, &LevelSelector::uiBtnSelectLevel08Unlock_onClick);
    wire(uiBtnSelectLevel01Cancel, &LevelSelector::uiBtnSelectLevel01Cancel_onClick);
    wire(uiBtnSelectLevel02Cancel, &LevelSelector::uiBtnSelectLevel02Cancel_onClick);
    wire(uiBtnSelectLevel03Cancel, &LevelSelector::uiBtnSelectLevel03Cancel_onClick);
    wire(uiBtnSelectLevel04Cancel, &LevelSelector::uiBtnSelectLevel04Cancel_onClick);
    wire(uiBtnSelectLevel05Cancel, &LevelSelector::uiBtnSelectLevel05Cancel_onClick);
    wire(uiBtnSelectLevel06Cancel, &LevelSelector::uiBtnSelectLevel06Cancel_onClick);
    wire(uiBtnSelectLevel07Cancel, &LevelSelector::uiBtnSelectLevel07Cancel_onClick);
    wire(uiBtnSelectLevel08Cancel, &LevelSelector::uiBtnSelectLevel08Cancel_onClick);
    wire(uiBtnCloseSelectLevelPanel, &LevelSelector::uiBtnCloseSelectLevelPanel_onClick);
    wire(uiBtnOKBuyLevel, &LevelSelector::uiBtnOKBuyLevel_onClick);
    wire(uiBtnCancelBuyLevel, &LevelSelector::uiBtnCancelBuyLevel_onClick);
}

void LevelSelector::Initialize() {
    nbStarsToUnlockLevel.emplace();
    const int prices[] = {0, 100, 150, 200, 250, 300, 350, 400};
    for (LevelEnum level : EnumValues<LevelEnum>()) {
        (*nbStarsToUnlockLevel)[level] = prices[int(level)];
        (*unlockedLevels)[level] = false;
        (*dictBeatenBosses)[level] = false;
    }
    const std::string none = NewPlayerString(false);
    SetUnlockButtonsTxtAccordingToStarsManager();
    LoadingProgress::Report(1);

    SavedGameManager* saved = SavedGameManager::Instance();
    if (std::optional<TessalonSavedGame> record = saved ? saved->GetLastRestoredSavedGame() : std::nullopt) {
        RestoreUnlockedLevelsFromSavedGame(record->unlockedLevels);
        RestoreBeatenBossesFromSavedGame(record->beatenBosses);
    } else {
        RestoreUnlockedLevelsFromSavedGame(none);
        RestoreBeatenBossesFromSavedGame(none);
    }
    LoadingProgress::Report(1);
    if (!IsUnlocked(LevelEnum::Level01)) Unlock(LevelEnum::Level01);
    isInitialized = true;
}

// --- Progress ---------------------------------------------------------------------------------------------------

std::string LevelSelector::GetUnlockedLevelsAsString() const { return ToSavedString(unlockedLevels); }
std::string LevelSelector::GetBeatenBossessAsString() const { return ToSavedString(dictBeatenBosses); }

void LevelSelector::RestoreUnlockedLevelsFromSavedGame(const std::string& saved) {
    if (!unlockedLevels) unlockedLevels.emplace();
    ParseInto(*unlockedLevels, saved);
    for (LevelEnum level : EnumValues<LevelEnum>()) {
        LevelRefs r = Refs(level);
        if (*r.padlock) (*r.padlock)->sprite = IsUnlocked(level) ? unlockedSprite : lockedSprite;
    }
    for (LevelEnum level : EnumValues<LevelEnum>()) Show(*Refs(level).cost, !IsUnlocked(level));
    HideAllBuyPanels();
    for (LevelEnum level : EnumValues<LevelEnum>()) {
        LevelRefs r = Refs(level);
        if (IsUnlocked(level) && *r.image) (*r.image)->sprite = *r.picture;
    }
}

void LevelSelector::RestoreBeatenBossesFromSavedGame(const std::string& saved) {
    if (!dictBeatenBosses) dictBeatenBosses.emplace();
    ParseInto(*dictBeatenBosses, saved);
}

void LevelSelector::ClearUnlockedLevels() {
    unlockedLevels.emplace();
    for (LevelEnum level : EnumValues<LevelEnum>()) (*unlockedLevels)[level] = level == LevelEnum::Level01;
    SetUnlockButtonsTxtAccordingToStarsManager();
    RestoreUnlockedLevelsFromSavedGame(NewPlayerString(true));
}

void LevelSelector::ClearBeatenBosses() {
    dictBeatenBosses.emplace();
    for (LevelEnum level : EnumValues<LevelEnum>()) (*dictBeatenBosses)[level] = false;
    RestoreBeatenBossesFromSavedGame(NewPlayerString(false));
}

void LevelSelector::SetBossIsBeaten(LevelEnum level) {
    if (int(level) < 0) return;  // no area before the first
    if (!dictBeatenBosses) dictBeatenBosses.emplace();
    (*dictBeatenBosses)[level] = true;
    StartSave();
}

bool LevelSelector::IsUnlocked(LevelEnum level) const {
    if (!unlockedLevels) return false;
    auto it = unlockedLevels->find(level);
    return it != unlockedLevels->end() && it->second;
}

bool LevelSelector::isBossBeaten(LevelEnum level) const {
    if (int(level) < 0) return true;
    if (!dictBeatenBosses) return false;
    auto it = dictBeatenBosses->find(level);
    return it != dictBeatenBosses->end() && it->second;
}

int LevelSelector::GetHowManyStarsToUnlockLevel(LevelEnum level) const {
    if (!nbStarsToUnlockLevel) return 0;
    auto it = nbStarsToUnlockLevel->find(level);
    return it == nbStarsToUnlockLevel->end() ? 0 : it->second;
}

bool LevelSelector::IsLevelUnlockable(LevelEnum level) const {
    if (!nbStarsToUnlockLevel || !nbStarsToUnlockLevel->count(level)) return false;
    return !IsUnlocked(level) && StarsHeld() >= GetHowManyStarsToUnlockLevel(level) &&
           isBossBeaten(LevelEnum(int(level) - 1));
}

int LevelSelector::GetHOwManyUnlockedLevels() const {
    int n = 0;
    if (unlockedLevels)
        for (const auto& [level, unlocked] : *unlockedLevels) n += unlocked ? 1 : 0;
    return n;
}

void LevelSelector::SetButtonsColorAccordingToDictionary() {
    for (LevelEnum level : EnumValues<LevelEnum>())
        Helpers::ChangeButtonColor(Refs(level).select->get(),
                                   IsUnlocked(level) ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
}

void LevelSelector::SetLevelsButtonsInteractableAccordingToDictionary() {
    for (LevelEnum level : EnumValues<LevelEnum>())
        if (engine::Button* button = Refs(level).select->get()) button->SetInteractable(IsUnlocked(level));
}

void LevelSelector::SetUnlockButtonsTxtAccordingToStarsManager() {
    for (LevelEnum level : EnumValues<LevelEnum>())
        if (engine::Text* label = Refs(level).costLabel->get())
            label->text = std::to_string(GetHowManyStarsToUnlockLevel(level));
}

// --- Buying -----------------------------------------------------------------------------------------------------

void LevelSelector::HideAllBuyPanels() {
    for (LevelEnum level : EnumValues<LevelEnum>()) Show(*Refs(level).buyPanel, false);
}

void LevelSelector::DisplayUnlockButtonsAnyLevel(LevelEnum level) {
    HideAllBuyPanels();
    LevelRefs r = Refs(level);
    if (IsLevelUnlockable(level)) {
        Show(*r.unlock, true);
        if (*r.cancelLabel) (*r.cancelLabel)->text = Localized(Constantes::BTN_CANCEL);
        Show(*r.cancel, true);
        Show(*r.buyPanel, true);
        Focus(r.unlock->get());
        return;
    }
    Show(*r.unlock, false);
    const int price = GetHowManyStarsToUnlockLevel(level);
    const int held = StarsHeld();
    std::string label;
    if (!isBossBeaten(LevelEnum(int(level) - 1)))
        label += Format(Localized(Constantes::BTN_BEAT_PREVIOUS_AREA_BOSS), int(level));
    if (!label.empty() && held < price) label += "\n";
    if (held < price) label += Format(Localized(Constantes::BTN_EARN_MORE_STARS), price - held);
    // An area already bought has no reason to give: the button still has to say what it does.
    if (label.empty()) label = Localized(Constantes::BTN_CANCEL);
    if (*r.cancelLabel) (*r.cancelLabel)->text = label;
    Show(*r.cancel, true);
    Show(*r.buyPanel, true);
    Focus(r.cancel->get());
}

void LevelSelector::Unlock(LevelEnum level) {
    if (!unlockedLevels || !unlockedLevels->count(level)) return;
    // Paying twice for one area would only lose stars.
    if (IsUnlocked(level)) return;
    StarsManager* stars = StarsManager::Instance();
    if (!stars || !stars->SubstractStars(GetHowManyStarsToUnlockLevel(level))) return;
    LevelRefs r = Refs(level);
    Show(*r.buyPanel, false);
    Show(*r.cost, false);
    if (*r.image) (*r.image)->sprite = *r.picture;
    if (*r.padlock) (*r.padlock)->sprite = unlockedSprite;
    if (*r.select) (*r.select)->SetInteractable(true);
    Focus(r.select->get());
    (*unlockedLevels)[level] = true;
    if (level != LevelEnum::Level01) StartSave();
}

void LevelSelector::SelectOrOffer(LevelEnum level) {
    if (IsUnlocked(level))
        SelectAnyLevel_onClick(level);
    else
        DisplayUnlockButtonsAnyLevel(level);
}

void LevelSelector::CloseBuyPanel(LevelEnum level) {
    LevelRefs r = Refs(level);
    Show(*r.buyPanel, false);
    Focus(r.select->get());
}

void LevelSelector::uiBtnCloseSelectLevelPanel_onClick() { LeaveWorldTour(); }

void LevelSelector::uiBtnOKBuyLevel_onClick() {
    DataTag* tag = uiBtnOKBuyLevel ? uiBtnOKBuyLevel->GetComponent<DataTag>() : nullptr;
    // Only what the world tour itself would sell: a tag naming a bought or unaffordable area sells nothing.
    if (std::optional<LevelEnum> level = tag ? EnumParse<LevelEnum>(tag->value1) : std::nullopt)
        if (IsLevelUnlockable(*level)) Unlock(*level);
    uiBtnCancelBuyLevel_onClick();
}

void LevelSelector::uiBtnCancelBuyLevel_onClick() {
    Show(BuyLevelButtonsLayout, false);
    Show(uiShoppingCartPanel, false);
}

// --- Playing ----------------------------------------------------------------------------------------------------

void LevelSelector::SelectAnyLevel_onClick(LevelEnum level) {
    if (!IsUnlocked(level)) return;
    FlowState* flow = FlowState::Instance();
    if (!flow) return;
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
    engine::Time::timeScale = 1;
    flow->currentTimeScale = 1;
    flow->ResetLevelValues();
    MenuState* ui = MenuState::Instance();
    RobotFrog* frog = RobotFrog::Instance();
    if (level != LevelEnum::Level01 || flow->hasGameStarted) {
        flow->StopAllRoutines();
        flow->LiberateBonuses();
        flow->LiberateOpponents(true, std::nullopt);
        flow->level = 10 * int32_t(level) + 1;
        flow->hasGameStarted = true;
        flow->jeuEnPause = false;
        flow->Reprendre();
        if (ui) ui->CacherMenu();
        if (frog) frog->ReinitFrog();
        flow->isLevelReady = true;
        if (SpeechBubble* bulle = SpeechBubble::Instance())
            bulle->StartRoutine(Constantes::SaySomething,
                                bulle->SaySomething(Constantes::BULLE_BD_THOU_SHALL_NOT_PASS));
    } else {
        flow->NouvellePartie(false, false);
        if (ui) ui->CacherMenu();
        if (frog) frog->ReinitFrog();
    }
    StartSave();
    if (ui) ui->CacherMessageEtBouton();
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
}

// --- Focus and the scrollbar ------------------------------------------------------------------------------------

void LevelSelector::Focus(engine::Button* button) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!button || (events && events->currentSelectedGameObject() == button->sceneObject())) return;
    button->Select();
    selectedButton = button;
}

bool LevelSelector::IsLevelButton(const engine::Button* button) {
    if (!button) return false;
    for (LevelEnum level : EnumValues<LevelEnum>())
        if (Refs(level).select->get() == button) return true;
    return false;
}

void LevelSelector::OnSelectLevelPanelEnable() {
    for (int k = kLevels - 1; k >= 0; --k) {
        const LevelEnum level = LevelEnum(k);
        if (IsUnlocked(level)) {
            if (scrbar) scrbar->SetValue(scrollvalues[size_t(k)]);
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
    HideAllBuyPanels();
    Show(uiSelectLevelPanel, false);
    // The way back keeps a gamepad player on the button that opened the tour.
    MenuState* ui = MenuState::Instance();
    const engine::Ref<engine::Button>& back = ui && ui->isMenuOpen ? uiBtnCurrentWorldTour : uiBtnEndStageSelectLevel;
    engine::EventSystem* events = engine::EventSystem::current();
    if (back && events && events->currentSelectedGameObject() != back->sceneObject())
        events->SetSelectedGameObject(back->sceneObject());
}

void LevelSelector::LateUpdate() {
    if (!uiSelectLevelPanel || !uiSelectLevelPanel->activeInHierarchy()) return;
    engine::EventSystem* events = engine::EventSystem::current();
    engine::SceneObject* current = events ? events->currentSelectedGameObject() : nullptr;
    bool scrolled = false;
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
    if (!scrolled && current) {
        engine::Button* button = current->GetComponent<engine::Button>();
        if (!selectedButton || (button && button != selectedButton.get())) selectedButton = button;
    }

    if (!backPressed || !backPressed()) return;
    if (!IsLevelButton(selectedButton.get()))
        for (LevelEnum level : EnumValues<LevelEnum>())
            if (Shown(*Refs(level).buyPanel)) {
                CloseBuyPanel(level);
                return;
            }
    // On an area's button, or with no buy sub-panel open, back leaves the tour.
    LeaveWorldTour();
}

}  // namespace Korvane::Tessalon
