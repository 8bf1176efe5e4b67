#pragma once
// The world tour: which areas are unlocked and whose bosses are beaten, buying areas with stars, the area buttons
// in their locked or unlocked state, starting the chosen area, keeping the panel's scrollbar on the focused area,
// and the two progress strings of the saved game.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "game/core/base/LevelEnum.h"
#include "game/core/base/Singleton.h"

namespace engine {
class Button;
class Image;
class Scrollbar;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class LevelSelector : public Singleton<LevelSelector> {
public:
    // Saved progress strings are read up to this many areas (eight today, room for later ones).
    static constexpr size_t kMaxSavedAreas = 256;

    bool isInitialized = false;
    int32_t playerId = 0;

    // Scrollbar position that shows each area, by the area's value.
    std::array<float, 8> scrollvalues{0.0f, 0.05f, 0.25f, 0.4f, 0.6f, 0.75f, 0.95f, 1.0f};

    std::shared_ptr<engine::AssetBundle> uiAssetBundle, spritesAssetBundle;
    std::shared_ptr<engine::Sprite> level01sprite, level02sprite, level03sprite, level04sprite, level05sprite,
        level06sprite, level07sprite, level08sprite;
    std::shared_ptr<engine::Sprite> lockedSprite, unlockedSprite, starSprite;

    // Set in the scene, one of each per area.
    engine::Ref<engine::Button> uiBtnSelectLevel01, uiBtnSelectLevel02, uiBtnSelectLevel03, uiBtnSelectLevel04,
        uiBtnSelectLevel05, uiBtnSelectLevel06, uiBtnSelectLevel07, uiBtnSelectLevel08;
    engine::Ref<engine::Image> uiImgSelectLevel01, uiImgSelectLevel02, uiImgSelectLevel03, uiImgSelectLevel04,
        uiImgSelectLevel05, uiImgSelectLevel06, uiImgSelectLevel07, uiImgSelectLevel08;
    engine::Ref<engine::Image> uiImgLevel01LockedUnlocked, uiImgLevel02LockedUnlocked, uiImgLevel03LockedUnlocked,
        uiImgLevel04LockedUnlocked, uiImgLevel05LockedUnlocked, uiImgLevel06LockedUnlocked, uiImgLevel07LockedUnlocked,
        uiImgLevel08LockedUnlocked;
    engine::Ref<engine::Button> uiBtnLevel01Cost, uiBtnLevel02Cost, uiBtnLevel03Cost, uiBtnLevel04Cost,
        uiBtnLevel05Cost, uiBtnLevel06Cost, uiBtnLevel07Cost, uiBtnLevel08Cost;
    engine::Ref<engine::Text> uiTxtBtnSelectLevel01Cost, uiTxtBtnSelectLevel02Cost, uiTxtBtnSelectLevel03Cost,
        uiTxtBtnSelectLevel04Cost, uiTxtBtnSelectLevel05Cost, uiTxtBtnSelectLevel06Cost, uiTxtBtnSelectLevel07Cost,
        uiTxtBtnSelectLevel08Cost;
    engine::Ref<engine::SceneObject> uiSelectLevel01OKCancelButtonsPanel, uiSelectLevel02OKCancelButtonsPanel,
        uiSelectLevel03OKCancelButtonsPanel, uiSelectLevel04OKCancelButtonsPanel, uiSelectLevel05OKCancelButtonsPanel,
        uiSelectLevel06OKCancelButtonsPanel, uiSelectLevel07OKCancelButtonsPanel, uiSelectLevel08OKCancelButtonsPanel;
    engine::Ref<engine::Button> uiBtnSelectLevel01Unlock, uiBtnSelectLevel02Unlock, uiBtnSelectLevel03Unlock,
        uiBtnSelectLevel04Unlock, uiBtnSelectLevel05Unlock, uiBtnSelectLevel06Unlock, uiBtnSelectLevel07Unlock,
        uiBtnSelectLevel08Unlock;
    engine::Ref<engine::Button> uiBtnSelectLevel01Cancel, uiBtnSelectLevel02Cancel, uiBtnSelectLevel03Cancel,
        uiBtnSelectLevel04Cancel, uiBtnSelectLevel05Cancel, uiBtnSelectLevel06Cancel, uiBtnSelectLevel07Cancel,
        uiBtnSelectLevel08Cancel;
    engine::Ref<engine::Text> uiTxtBtnSelectLevel01Cancel, uiTxtBtnSelectLevel02Cancel, uiTxtBtnSelectLevel03Cancel,
        uiTxtBtnSelectLevel04Cancel, uiTxtBtnSelectLevel05Cancel, uiTxtBtnSelectLevel06Cancel,
        uiTxtBtnSelectLevel07Cancel, uiTxtBtnSelectLevel08Cancel;

    // Set in the scene, shared.
    engine::Ref<engine::SceneObject> uiSelectLevelPanel;
    engine::Ref<engine::Button> uiBtnCloseSelectLevelPanel;
    engine::Ref<engine::Scrollbar> scrbar;
    engine::Ref<engine::Button> uiBtnCurrentWorldTour, uiBtnEndStageSelectLevel;
    engine::Ref<engine::SceneObject> uiShoppingCartPanel, BuyLevelButtonsLayout;
    engine::Ref<engine::Button> uiBtnOKBuyLevel, uiBtnCancelBuyLevel;

    // The back press of this frame: the input player's "UICancel" or the Escape key; replaceable by tests.
    std::function<bool()> backPressed;

    // Loading events announced to the loading bar (10 are reported).
    int GetInitialLoadingEventsNumber() const;

    // Called right after the world tour's panel is shown: focuses the most advanced playable or buyable area.
    void OnSelectLevelPanelEnable();
    // A boss was beaten: remember it and save.
    void SetBossIsBeaten(LevelEnum level);

    // The saved strings: one "1" or "0" per area in value order.
    std::string GetUnlockedLevelsAsString() const;
    std::string GetBeatenBossessAsString() const;
    // Back to a new player's progress ("10000000", "00000000").
    void ClearUnlockedLevels();
    void ClearBeatenBosses();
    void RestoreUnlockedLevelsFromSavedGame(const std::string& saved);
    void RestoreBeatenBossesFromSavedGame(const std::string& saved);

    bool IsUnlocked(LevelEnum level) const;
    // True below the first area: there is no boss before it.
    bool isBossBeaten(LevelEnum level) const;
    int GetHowManyStarsToUnlockLevel(LevelEnum level) const;
    // Locked, affordable, and the previous area's boss beaten.
    bool IsLevelUnlockable(LevelEnum level) const;
    int GetHOwManyUnlockedLevels() const;
    void SetButtonsColorAccordingToDictionary();
    void SetLevelsButtonsInteractableAccordingToDictionary();
    void SetUnlockButtonsTxtAccordingToStarsManager();

    // Opens the area's buy sub-panel: the unlock button when it can be bought, else the reasons why not.
    void DisplayUnlockButtonsAnyLevel(LevelEnum level);
    // Buys the area: spends its price, shows it unlocked, saves (but for the first area).
    void Unlock(LevelEnum level);
    // Plays the area from its first level.
    void SelectAnyLevel_onClick(LevelEnum level);

    void uiBtnSelectLevel01_onClick() { SelectOrOffer(LevelEnum::Level01); }
    void uiBtnSelectLevel02_onClick() { SelectOrOffer(LevelEnum::Level02); }
    void uiBtnSelectLevel03_onClick() { SelectOrOffer(LevelEnum::Level03); }
    void uiBtnSelectLevel04_onClick() { SelectOrOffer(LevelEnum::Level04); }
    void uiBtnSelectLevel05_onClick() { SelectOrOffer(LevelEnum::Level05); }
    void uiBtnSelectLevel06_onClick() { SelectOrOffer(LevelEnum::Level06); }
    void uiBtnSelectLevel07_onClick() { SelectOrOffer(LevelEnum::Level07); }
    void uiBtnSelectLevel08_onClick() { SelectOrOffer(LevelEnum::Level08); }
    void uiBtnLevel01Cost_onClick() { DisplayUnlockButtonsAnyLevel(LevelEnum::Level01); }
    void uiBtnLevel02Cost_onClick() { DisplayUnlockButtonsAnyLevel(LevelEnum::Level02); }
    void uiBtnLevel03Cost_onClick() { DisplayUnlockButtonsAnyLevel(LevelEnum::Level03); }
    void uiBtnLevel04Cost_onClick() { DisplayUnlockButtonsAnyLevel(LevelEnum::Level04); }
    void uiBtnLevel05Cost_onClick() { DisplayUnlockButtonsAnyLevel(LevelEnum::Level05); }
    void uiBtnLevel06Cost_onClick() { DisplayUnlockButtonsAnyLevel(LevelEnum::Level06); }
    void uiBtnLevel07Cost_onClick() { DisplayUnlockButtonsAnyLevel(LevelEnum::Level07); }
    void uiBtnLevel08Cost_onClick() { DisplayUnlockButtonsAnyLevel(LevelEnum::Level08); }
    void uiBtnSelectLevel01Unlock_onClick() { Unlock(LevelEnum::Level01); }
    void uiBtnSelectLevel02Unlock_onClick() { Unlock(LevelEnum::Level02); }
    void uiBtnSelectLevel03Unlock_onClick() { Unlock(LevelEnum::Level03); }
    void uiBtnSelectLevel04Unlock_onClick() { Unlock(LevelEnum::Level04); }
    void uiBtnSelectLevel05Unlock_onClick() { Unlock(LevelEnum::Level05); }
    void uiBtnSelectLevel06Unlock_onClick() { Unlock(LevelEnum::Level06); }
    void uiBtnSelectLevel07Unlock_onClick() { Unlock(LevelEnum::Level07); }
    void uiBtnSelectLevel08Unlock_onClick() { Unlock(LevelEnum::Level08); }
    void uiBtnSelectLevel01Cancel_onClick() { CloseBuyPanel(LevelEnum::Level01); }
    void uiBtnSelectLevel02Cancel_onClick() { CloseBuyPanel(LevelEnum::Level02); }
    void uiBtnSelectLevel03Cancel_onClick() { CloseBuyPanel(LevelEnum::Level03); }
    void uiBtnSelectLevel04Cancel_onClick() { CloseBuyPanel(LevelEnum::Level04); }
    void uiBtnSelectLevel05Cancel_onClick() { CloseBuyPanel(LevelEnum::Level05); }
    void uiBtnSelectLevel06Cancel_onClick() { CloseBuyPanel(LevelEnum::Level06); }
    void uiBtnSelectLevel07Cancel_onClick() { CloseBuyPanel(LevelEnum::Level07); }
    void uiBtnSelectLevel08Cancel_onClick() { CloseBuyPanel(LevelEnum::Level08); }
    void uiBtnCloseSelectLevelPanel_onClick();
    void uiBtnOKBuyLevel_onClick();
    void uiBtnCancelBuyLevel_onClick();

    void Start() override;
    // After every Update, so the game flow's own cancel handling sees the panel as it was this frame.
    void LateUpdate() override;

    // The per-area scene references, by the area's value.
    struct LevelRefs {
        engine::Ref<engine::Button>* select;
        engine::Ref<engine::Image>* image;
        engine::Ref<engine::Image>* padlock;
        engine::Ref<engine::Button>* cost;
        engine::Ref<engine::Text>* costLabel;
        engine::Ref<engine::SceneObject>* buyPanel;
        engine::Ref<engine::Button>* unlock;
        engine::Ref<engine::Button>* cancel;
        engine::Ref<engine::Text>* cancelLabel;
        std::shared_ptr<engine::Sprite>* picture;
    };
    LevelRefs Refs(LevelEnum level);
    // The same fields as members, area by area.
    struct LevelFields {
        engine::Ref<engine::Button> LevelSelector::*select;
        engine::Ref<engine::Image> LevelSelector::*image;
        engine::Ref<engine::Image> LevelSelector::*padlock;
        engine::Ref<engine::Button> LevelSelector::*cost;
        engine::Ref<engine::Text> LevelSelector::*costLabel;
        engine::Ref<engine::SceneObject> LevelSelector::*buyPanel;
        engine::Ref<engine::Button> LevelSelector::*unlock;
        engine::Ref<engine::Button> LevelSelector::*cancel;
        engine::Ref<engine::Text> LevelSelector::*cancelLabel;
        std::shared_ptr<engine::Sprite> LevelSelector::*picture;
    };
    static const std::array<LevelFields, 8>& Fields();

private:
    engine::Routine StartUp();
    void Initialize();
    void BindHandlers();
    void SelectOrOffer(LevelEnum level);
    void CloseBuyPanel(LevelEnum level);
    void HideAllBuyPanels();
    void Focus(engine::Button* button);
    void LeaveWorldTour();
    bool IsLevelButton(const engine::Button* button);

    std::optional<std::map<LevelEnum, bool>> unlockedLevels;
    std::optional<std::map<LevelEnum, bool>> dictBeatenBosses;
    std::optional<std::map<LevelEnum, int>> nbStarsToUnlockLevel;
    int selectedIndex = -1;
    engine::Ref<engine::Button> selectedButton;
};

}  // namespace Korvane::Tessalon
