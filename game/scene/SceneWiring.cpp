/*
 * Copies references from the two built scenes, the menu and the in-level screens, into the objects
 * that drive them at run time. Data moves one way, out of the const scene structs and into public
 * fields of the flow, the interface manager, the bubbles, the frog and the saved-game manager.
 * Several references go to more than one of these, so they act on the same buttons and panels. The
 * one thing created is a PauseDim component on the menu canvas; the rest is plain assignment, so
 * both scenes have to be laid out before the call.
 */
#include "game/scene/SceneWiring.h"

#include "game/core/flow/BulleBDManager.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/RobotFrog.h"
#include "game/ui/PauseDim.h"

namespace Korvane::Tessalon {

// A reference still empty in menu or hud is copied as it is, so a field the builders leave unset
// reaches the managers unset. A new control needs a field in its scene struct, filled by the
// builder, and one line here for each manager that uses it. The blocks do not depend on one
// another, so their order has no effect.
void SceneWiring::Wire(const MenuScene& menu, const HudScene& hud, Deroulement& flow, UIManager& ui,
                       BulleBDManager& bubbles, RobotFrog& frog, SavedGameManager& saved) {
    flow.uiMenuPanel = menu.uiMenuPanel;
    // The component is attached to the canvas and works on the layer, so both have to exist;
    // otherwise no PauseDim is made and the wiring goes on. Each call adds a component, so a
    // canvas is meant to be wired once.
    if (menu.canvas && menu.uiPauseDim) {
        auto* pauseDim = menu.canvas->AddComponent<PauseDim>();
        // Passed by address, so the component is tied to the very Deroulement given to this call.
        pauseDim->flow = &flow;
        pauseDim->menuPanel = menu.uiMenuPanel;
        pauseDim->layer = menu.uiPauseDim;
    }
    flow.uiInfoPanel = menu.uiInfoPanel;
    flow.uiGameModesPanel = menu.uiGameModesPanel;
    flow.uiTutorialSelectionPanel = menu.uiTutorialSelectionPanel;
    flow.uiOptionsPanel = menu.uiOptionsPanel;
    flow.uiWipeDataPanel = menu.uiWipeDataPanel;
    flow.uiConfirmWipeDataPanel = menu.uiConfirmWipeDataPanel;
    // The message and gamepad panels belong to the in-level scene, while the panels just above
    // come from the menu. From here on the two sources alternate, so the struct that declares a
    // field decides its source, not the line next to it.
    flow.uiMessagePanel = hud.uiMessagePanel;
    flow.uiGamePadPanel = hud.uiGamePadPanel;
    flow.uiGamePadPanelGamepadSubPanel = hud.uiGamePadPanelGamepadSubPanel;
    flow.uiGamePadPanelKeyboardMouseSubPanel = hud.uiGamePadPanelKeyboardMouseSubPanel;
    flow.uiEndLevelButtons = hud.uiEndLevelButtons;
    flow.uiBtnToGamepadLayout = hud.uiBtnToGamepadLayout;
    flow.uiBtnToKeyboardMouseLayout = hud.uiBtnToKeyboardMouseLayout;
    flow.uiBtnArsenalPanel = menu.uiBtnArsenalPanel;
    flow.uiBtnEndLevelArsenalPanel = hud.uiBtnEndLevelArsenalPanel;
    flow.uiBtnKeymapRemapper = menu.uiBtnKeymapRemapper;
    flow.uiBtnKeymapRemapperFromTraining = hud.uiBtnKeymapRemapperFromTraining;
    flow.uiTextNiveau = hud.uiTextNiveau;
    flow.uiTextNiveau_surligne = hud.uiTextNiveau_surligne;
    flow.bombe = hud.bombe;
    flow.warningDeBombe = hud.warningDeBombe;
    flow.uiBtnPause = hud.uiBtnPause;
    flow.uiBtnReprendre = menu.uiBtnReprendre;
    flow.uiBtnCurrentWorldTour = menu.uiBtnCurrentWorldTour;
    flow.uiBtnNouvellePartie = menu.uiBtnNouvellePartie;
    flow.uiBtnQuitter = menu.uiBtnQuitter;
    flow.uiBtnNextOrReload = hud.uiBtnNextOrReload;
    // The four bonus slots are spread over four groups: buttons here, then texts, icons and timers
    // further down. The number ties them together: slot 3 is uiBtnBonus3, uiTextBtnBonus3,
    // iconBtnBonus3 and timerBtnBonus3. A crossed number would put one bonus's timer on another's
    // button.
    flow.uiBtnBonus1 = hud.uiBtnBonus1;
    flow.uiBtnBonus2 = hud.uiBtnBonus2;
    flow.uiBtnBonus3 = hud.uiBtnBonus3;
    flow.uiBtnBonus4 = hud.uiBtnBonus4;
    flow.uiBtnTraining = menu.uiBtnTraining;
    flow.uiBtnTutorial = menu.uiBtnTutorial;
    flow.uiBtnReloadTraining = hud.uiBtnReloadTraining;
    flow.uiBtnStopTraining = hud.uiBtnStopTraining;
    flow.uiBtnTrainingPreviousStep = hud.uiBtnTrainingPreviousStep;
    flow.uiBtnTrainingNextStep = hud.uiBtnTrainingNextStep;
    flow.uiTxtTrainingMessage = hud.uiTxtTrainingMessage;
    flow.uiBtnCloseTutorialSelectionPanel = menu.uiBtnCloseTutorialSelectionPanel;
    flow.uiBtnCommonBasicsTutorial = menu.uiBtnCommonBasicsTutorial;
    flow.uiBtnBonusesTutorial = menu.uiBtnBonusesTutorial;
    flow.uiBtnCloseGameModesPanel = menu.uiBtnCloseGameModesPanel;
    flow.uiBtnCloseInfoPanel = menu.uiBtnCloseInfoPanel;
    flow.uiBtnKorvane = menu.uiBtnKorvane;
    flow.uiBtnReadManual = menu.uiBtnReadManual;
    flow.uiBtnInfo = menu.uiBtnInfo;
    flow.uiBtnSound = menu.uiBtnSound;
    flow.uiBtnEndStageSelectLevel = hud.uiBtnEndStageSelectLevel;
    flow.uiBtnOptions = menu.uiBtnOptions;
    flow.uiBtnCloseOptionsPanel = menu.uiBtnCloseOptionsPanel;
    flow.uiBtnControlMapMentionInUIBar = hud.uiBtnControlMapMentionInUIBar;
    flow.uiBtnToggleVibration = menu.uiBtnToggleVibration;
    flow.uiSliderMusicVolume = menu.uiSliderMusicVolume;
    flow.uiSliderEffectsVolume = menu.uiSliderEffectsVolume;
    flow.uiBtnToggleScreenShake = menu.uiBtnToggleScreenShake;
    flow.uiBtnLanguage = menu.uiBtnLanguage;
    flow.uiTxtLanguage = menu.uiTxtLanguage;
    flow.uiConfirmQuitPanel = menu.uiConfirmQuitPanel;
    flow.uiBtnOKConfirmQuit = menu.uiBtnOKConfirmQuit;
    flow.uiBtnCancelConfirmQuit = menu.uiBtnCancelConfirmQuit;
    flow.uiTextBtnBonus1 = hud.uiTextBtnBonus1;
    flow.uiTextBtnBonus2 = hud.uiTextBtnBonus2;
    flow.uiTextBtnBonus3 = hud.uiTextBtnBonus3;
    flow.uiTextBtnBonus4 = hud.uiTextBtnBonus4;
    flow.iconBtnBonus1 = hud.iconBtnBonus1;
    flow.iconBtnBonus2 = hud.iconBtnBonus2;
    flow.iconBtnBonus3 = hud.iconBtnBonus3;
    flow.iconBtnBonus4 = hud.iconBtnBonus4;
    flow.timerBtnBonus1 = hud.timerBtnBonus1;
    flow.timerBtnBonus2 = hud.timerBtnBonus2;
    flow.timerBtnBonus3 = hud.timerBtnBonus3;
    flow.timerBtnBonus4 = hud.timerBtnBonus4;

    // Many of these references were also given to flow, such as the menu panel and the training
    // buttons. They are separate fields, so a control that is replaced has to be assigned again in
    // both.
    ui.uiMenuPanel = menu.uiMenuPanel;
    ui.titleLayout = menu.titleLayout;
    ui.uiBtnReprendre = menu.uiBtnReprendre;
    ui.uiBtnReprendreIcone = menu.uiBtnReprendreIcone;
    ui.uiBtnCurrentWorldTour = menu.uiBtnCurrentWorldTour;
    ui.uiBtnKorvane = menu.uiBtnKorvane;
    ui.uiNbTotalEtoilesPanel = hud.uiNbTotalEtoilesPanel;
    ui.soundIcon = menu.soundIcon;
    ui.uiInfoPanel = menu.uiInfoPanel;
    ui.uiGameModesPanel = menu.uiGameModesPanel;
    ui.uiOptionsPanel = menu.uiOptionsPanel;
    ui.uiTutorialSelectionPanel = menu.uiTutorialSelectionPanel;
    ui.uiConfirmWipeDataPanel = menu.uiConfirmWipeDataPanel;
    ui.uiWipeDataPanel = menu.uiWipeDataPanel;
    ui.uiGamePadPanel = hud.uiGamePadPanel;
    ui.uiBarPanel = hud.uiBarPanel;
    ui.uiBarNiveauPanel = hud.uiBarNiveauPanel;
    ui.uiBarScorePanel = hud.uiBarScorePanel;
    ui.uiBarModeIconImage = hud.uiBarModeIconImage;
    ui.uiProgressionSlider = hud.uiProgressionSlider;
    ui.uiBtnControlMapMentionInUIBar = hud.uiBtnControlMapMentionInUIBar;
    ui.uiBonusBarPanel = hud.uiBonusBarPanel;
    ui.uiArmesBarPanel = hud.uiArmesBarPanel;
    // Only the containers go to ui; the bars BarreDeVie and BarreDeFureur are handed to the frog
    // below.
    ui.barreDeVieContainer = hud.barreDeVieContainer;
    ui.barreDeFureurContainer = hud.barreDeFureurContainer;
    ui.uiBtnReloadTraining = hud.uiBtnReloadTraining;
    ui.uiBtnStopTraining = hud.uiBtnStopTraining;
    ui.uiBtnTrainingPreviousStep = hud.uiBtnTrainingPreviousStep;
    ui.uiBtnTrainingNextStep = hud.uiBtnTrainingNextStep;
    ui.uiBtnTrainingMessagePanel = hud.uiBtnTrainingMessagePanel;
    ui.uiMessagePanel = hud.uiMessagePanel;
    ui.uiMessagePanelRectTransform = hud.uiMessagePanelRectTransform;
    ui.uiTxtMessage = hud.uiTxtMessage;
    ui.uiTxtMessage_surligne = hud.uiTxtMessage_surligne;
    ui.uiBtnNextOrReload = hud.uiBtnNextOrReload;
    ui.uiTxtBtnNextOrReload = hud.uiTxtBtnNextOrReload;
    ui.btnNextOrReloadIcon = hud.btnNextOrReloadIcon;
    ui.uiBtnEndStageSelectLevel = hud.uiBtnEndStageSelectLevel;
    // Not the reference flow receives: ui takes uiBtnEndLevelArsenal and flow takes
    // uiBtnEndLevelArsenalPanel, two fields of the hud with nearly the same name.
    ui.uiBtnEndLevelArsenal = hud.uiBtnEndLevelArsenal;

    bubbles.bulleBD = hud.bulleBD;
    bubbles.bulleBDTxt = hud.bulleBDTxt;

    frog.BarreDeVie = hud.BarreDeVie;
    frog.BarreDeFureur = hud.BarreDeFureur;

    // uiWipeDataPanel and uiConfirmWipeDataPanel are now held by three objects: flow, ui and
    // saved. The buttons, texts and icons that go with them are handed to saved alone.
    saved.uiBtnCleanData = menu.uiBtnCleanData;
    saved.uiWipeDataPanel = menu.uiWipeDataPanel;
    saved.uiWipeDataPanelLayout = menu.uiWipeDataPanelLayout;
    saved.uiConfirmWipeDataPanel = menu.uiConfirmWipeDataPanel;
    saved.uiBtnCloseWipeDataPanel = menu.uiBtnCloseWipeDataPanel;
    saved.uiBtnWipeSettings = menu.uiBtnWipeSettings;
    saved.uiBtnWipeSavedGame = menu.uiBtnWipeSavedGame;
    saved.uiTxtConfirmWipeDataPanel = menu.uiTxtConfirmWipeDataPanel;
    saved.whatToWipeImg = menu.whatToWipeImg;
    saved.globeIcon = menu.globeIcon;
    saved.cogIcon = menu.cogIcon;
    saved.uiBtnOKConfirmWipeData = menu.uiBtnOKConfirmWipeData;
    saved.uiBtnCancelConfirmWipeData = menu.uiBtnCancelConfirmWipeData;
    saved.uiTxtVersion = menu.uiTxtVersion;
}

}  // namespace Korvane::Tessalon
