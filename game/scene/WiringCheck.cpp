/*
 * Checks that the built scene has its managers and that each of them was given the references
 * listed for it. Run goes through the managers one by one: Placed finds a manager or reports its
 * absence, WIRED turns a field into a name and a filled flag, and Require reports the empty ones
 * through Assert::Fail. Nothing is repaired or changed, so it can only tell the truth once the
 * scene builders have done their wiring. A field that is neither in a table nor in the list of
 * exceptions above Run goes unnoticed, so a new scene reference needs an entry here.
 */
#include "game/scene/WiringCheck.h"

#include <initializer_list>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "game/controllers/ControllerMapperFaceManager.h"
#include "game/core/flow/BulleBDManager.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LevelGuide.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/LevelSelector.h"
#include "game/economy/StarsManager.h"
#include "game/economy/StuffManager.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/MiniFrog.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"
#include "game/resources/LocalizationManager.h"
#include "game/ui/CanvasInteractableManager.h"
#include "game/ui/OpenHyperlinks.h"

namespace Korvane::Tessalon {

namespace {

// One field's state at the moment of the check. The name points to a string literal made by the
// WIRED macro, so it needs no copy and no owner; the flag is a snapshot and does not follow later
// changes to the field.
struct Reference {
    const char* name;
    bool filled;
};

// Reports each empty reference as owner.field: a MiniFrog without its bullet gives
// "MiniFrog.bullet is not wired". The loop does not stop at the first one, so if Assert::Fail
// returns, one run names all the gaps of a manager. The owner is passed as text and must be kept
// in step with the type checked by the caller.
void Require(const char* owner, std::initializer_list<Reference> references) {
    for (const Reference& r : references)
        if (!r.filled) engine::Assert::Fail(std::string(owner) + "." + r.name + " is not wired");
}

// Finds the manager of type T in the active scene, and reports it by its TypeName() if there is
// none. T must therefore offer a static TypeName() that can be joined to a string.
template <class T>
T* Placed() {
    T* manager = engine::Scene::Active().FindObjectOfType<T>(true);
    if (!manager) engine::Assert::Fail("no " + T::TypeName() + " in the scene");
    // Null when nothing was found and Assert::Fail returned. Callers test the result in their if,
    // so an absent manager gives one message instead of a null access for each of its fields.
    return manager;
}

}  // namespace

// The references the scene gives each manager. Left out, because they are not the scene's to give: what a manager
// makes or finds for itself at start-up (its sounds, copies of templates, its own rigid body, the main camera when
// none is set, the selection it remembers), and, optional:
// - StuffManager.standaloneInputModule: a scene without an event system has no slider repeat to slow down;
// - ControllerMapperFaceManager's diagram images: the controls panel gives them only where a pad has that element;
// - LevelSelector's shared purchase card (uiShoppingCartPanel, BuyLevelButtonsLayout, uiBtnOKBuyLevel,
//   uiBtnCancelBuyLevel): the tour buys areas on each area's own card;
// - SavedGameManager.uiTxtVersionFromLoadingCanvas: the loading screen shows no version;
// - CameraShake.camTransform: left empty, the camera shakes itself.
// One reference a word, as a table.
// clang-format off
#define WIRED(field) Reference{#field, bool(m->field)}
// Call it after the builders: the frog's shots, the bombs and the weapon bar, for instance, are
// filled by WeaponsSceneBuilder::Build, and would be reported as empty before it. Each block names
// its pointer m because WIRED expands to m->field. A renamed or removed field stops the build
// here, but an added one does not, so it has to be entered by hand.
void WiringCheck::Run() {
    // The longest table, covering menus, level buttons, score and results. Numbered families are
    // written out in full, and their lengths differ: four bonuses, each with a button, text, icon
    // and timer, but seven score stars and eight additional ones. Highlight copies (_surligne),
    // renderers (SR) and _RT fields are references of their own, so a filled uiTextNiveau says
    // nothing about uiTextNiveau_surligne. The spelling follows the field exactly, as in
    // controlmapper, which other managers write controlMapper.
    if (auto* m = Placed<Deroulement>())
        Require("Deroulement", {
            WIRED(uiStuffListPanel),
            WIRED(uiMenuPanel), WIRED(uiBtnNextOrReload), WIRED(uiBtnToggleVibration), WIRED(uiInfoPanel),
            WIRED(uiGameModesPanel), WIRED(uiTutorialSelectionPanel), WIRED(uiOptionsPanel), WIRED(uiArsenalPanel),
            WIRED(uiShoppingCartPanel), WIRED(uiSelectLevelPanel), WIRED(uiWipeDataPanel),
            WIRED(uiConfirmWipeDataPanel), WIRED(uiMessagePanel), WIRED(uiGamePadPanel),
            WIRED(uiGamePadPanelGamepadSubPanel), WIRED(uiGamePadPanelKeyboardMouseSubPanel),
            WIRED(uiEndLevelButtons), WIRED(uiKorvaneLoadingPanel), WIRED(uiBtnToGamepadLayout),
            WIRED(uiBtnToKeyboardMouseLayout), WIRED(uiBtnArsenalPanel), WIRED(uiBtnEndLevelArsenalPanel),
            WIRED(uiBtnKeymapRemapper), WIRED(uiBtnKeymapRemapperFromTraining), WIRED(controlmapper),
            WIRED(uiTextNiveau), WIRED(uiTextNiveau_surligne), WIRED(bombe), WIRED(warningDeBombe), WIRED(detecteur),
            WIRED(bossStarsX3), WIRED(uiBtnPause), WIRED(uiBtnReprendre), WIRED(uiBtnCurrentWorldTour),
            WIRED(uiBtnNouvellePartie), WIRED(uiBtnQuitter), WIRED(uiBtnBonus1), WIRED(uiBtnBonus2),
            WIRED(uiBtnBonus3), WIRED(uiBtnBonus4), WIRED(uiBtnTraining), WIRED(uiBtnTutorial),
            WIRED(uiBtnReloadTraining), WIRED(uiBtnStopTraining), WIRED(uiBtnCloseTutorialSelectionPanel),
            WIRED(uiBtnCommonBasicsTutorial), WIRED(uiBtnBonusesTutorial), WIRED(uiBtnCloseGameModesPanel),
            WIRED(uiBtnCloseInfoPanel), WIRED(uiBtnKorvane), WIRED(uiBtnReadManual), WIRED(uiBtnInfo),
            WIRED(uiBtnSound), WIRED(uiBtnEndStageSelectLevel), WIRED(uiBtnOptions), WIRED(uiBtnCloseOptionsPanel),
            WIRED(uiBtnControlMapMentionInUIBar), WIRED(uiTextBtnBonus1), WIRED(uiTextBtnBonus2),
            WIRED(uiTextBtnBonus3), WIRED(uiTextBtnBonus4), WIRED(iconBtnBonus1), WIRED(iconBtnBonus2),
            WIRED(iconBtnBonus3), WIRED(iconBtnBonus4), WIRED(timerBtnBonus1), WIRED(timerBtnBonus2),
            WIRED(timerBtnBonus3), WIRED(timerBtnBonus4), WIRED(uiScoreSlider), WIRED(uiScoreStarsPanel),
            WIRED(uiAdditionalStarsPanel), WIRED(uiScoreEtoile1), WIRED(uiScoreEtoile2), WIRED(uiScoreEtoile3),
            WIRED(uiScoreEtoile4), WIRED(uiScoreEtoile5), WIRED(uiScoreEtoile6), WIRED(uiScoreEtoile7),
            WIRED(uiAdditionalEtoile1), WIRED(uiAdditionalEtoile2), WIRED(uiAdditionalEtoile3),
            WIRED(uiAdditionalEtoile4), WIRED(uiAdditionalEtoile5), WIRED(uiAdditionalEtoile6),
            WIRED(uiAdditionalEtoile7), WIRED(uiAdditionalEtoile8), WIRED(uiTextHardcoreScoreBehindSlider),
            WIRED(uiTextHardcoreScoreBehindSlider_surligne), WIRED(uiTextHardcoreScoreBehindSlider_RT),
            WIRED(uiTextHardcoreScoreBehindSlider_surligne_RT), WIRED(uiBtnTrainingPreviousStep),
            WIRED(uiBtnTrainingNextStep), WIRED(uiTxtTrainingMessage), WIRED(uiBtnStopPractice), WIRED(glassShield), WIRED(glassShieldSR),
            WIRED(miniFrog1), WIRED(miniFrog2), WIRED(miniFrog1SR), WIRED(miniFrog2SR), WIRED(miniFrogBouche1SR),
            WIRED(miniFrogBouche2SR), WIRED(miniFrogBoucheDessus1SR), WIRED(miniFrogBoucheDessus2SR),
            WIRED(uiResultPanel), WIRED(uiTxtResultScore), WIRED(uiTxtResultFliesDestroyed),
            WIRED(uiTxtResultFliesLost), WIRED(uiTxtResultStarsEarned), WIRED(uiSliderMusicVolume),
            WIRED(uiSliderEffectsVolume), WIRED(uiBtnToggleScreenShake), WIRED(uiBtnLanguage), WIRED(uiTxtLanguage),
            WIRED(uiConfirmQuitPanel), WIRED(uiBtnOKConfirmQuit), WIRED(uiBtnCancelConfirmQuit)
        });
    // Checks every MiniFrog found, not just the first. Having none is no failure in this loop; the
    // miniFrog1 and miniFrog2 entries of Deroulement above cover that. The message is the same for
    // each of them, so two frogs without a bullet give two identical lines.
    for (auto* m : engine::Scene::Active().FindObjectsOfType<MiniFrog>(true))
        Require("MiniFrog", {
            WIRED(bullet)
        });
    // Many panels here are also listed for other managers: uiStuffListPanel is checked for
    // Deroulement, UIManager and StuffManager. Each manager holds its own reference, so one being
    // filled does not prove the others are, and the repeated entries must stay.
    if (auto* m = Placed<UIManager>())
        Require("UIManager", {
            WIRED(uiStuffCategoriesPanel), WIRED(uiStuffListPanel), WIRED(uiConfirmEquipStuffPanel),
            WIRED(uiMenuPanel), WIRED(titleLayout), WIRED(uiBtnReprendre), WIRED(uiBtnReprendreIcone),
            WIRED(uiBtnCurrentWorldTour), WIRED(uiBtnKorvane), WIRED(uiNbTotalEtoilesPanel), WIRED(soundIcon),
            WIRED(uiInfoPanel), WIRED(uiGameModesPanel), WIRED(uiOptionsPanel), WIRED(uiTutorialSelectionPanel),
            WIRED(uiArsenalPanel), WIRED(uiSelectLevelPanel), WIRED(uiConfirmWipeDataPanel), WIRED(uiWipeDataPanel),
            WIRED(uiGamePadPanel), WIRED(uiBarPanel), WIRED(uiBarNiveauPanel), WIRED(uiBarScorePanel),
            WIRED(uiBarModeIconImage), WIRED(uiProgressionSlider), WIRED(uiBtnControlMapMentionInUIBar),
            WIRED(uiBonusBarPanel), WIRED(uiArmesBarPanel), WIRED(barreDeVieContainer), WIRED(barreDeFureurContainer),
            WIRED(nuageGlidyFrog), WIRED(uiBtnReloadTraining), WIRED(uiBtnStopTraining),
            WIRED(uiBtnTrainingPreviousStep), WIRED(uiBtnTrainingNextStep), WIRED(uiBtnTrainingMessagePanel),
            WIRED(uiMessagePanel), WIRED(uiMessagePanelRectTransform), WIRED(uiTxtMessage),
            WIRED(uiTxtMessage_surligne), WIRED(uiBtnNextOrReload), WIRED(uiTxtBtnNextOrReload),
            WIRED(btnNextOrReloadIcon), WIRED(uiBtnEndStageSelectLevel), WIRED(uiBtnEndLevelArsenal),
            WIRED(uiScoreStarsPanel), WIRED(uiAdditionalStarsPanel), WIRED(bossStarsX3),
            WIRED(uiResultPanel), WIRED(uiLinkProblemPanel), WIRED(uiTxtLinkProblem), WIRED(uiBtnCloseLinkProblemPanel), WIRED(uiBtnNouvellePartie), WIRED(uiBtnStopPractice)
        });
    // The controlMapper is checked again for LocalizationManager and ControllerMapperFaceManager
    // below, as each keeps its own reference.
    if (auto* m = Placed<CanvasInteractableManager>()) Require("CanvasInteractableManager", {WIRED(canvasMenu), WIRED(controlMapper)});
    // Searched for directly instead of through Placed, so that the failure can say where the
    // component belongs, on the info text. The else belongs to this if, and runs when no such
    // component was found.
    if (auto* m = engine::Scene::Active().FindObjectOfType<OpenHyperlinks>(true))
        Require("OpenHyperlinks", {WIRED(uiInfoPanel)});
    else
        engine::Assert::Fail("no Korvane.Tessalon.OpenHyperlinks on the info text");
    // The bubble, its text and the cloud nuageGlidy. SpriteFactory has a nuageGlidy of its own,
    // checked further down.
    if (auto* m = Placed<BulleBDManager>())
        Require("BulleBDManager", {
            WIRED(bulleBD), WIRED(bulleBDTxt), WIRED(nuageGlidy)
        });
    // The slider and its handle image are separate references, so setting the slider does not
    // cover the handle.
    if (auto* m = Placed<LoadingScreen>())
        Require("LoadingScreen", {
            WIRED(loadingSlider), WIRED(handleImg)
        });
    // Settings and saved game have a wipe button each but share one confirmation panel, whose text
    // and picture are therefore required too. The two wipe panels are also entries of Deroulement
    // and UIManager.
    if (auto* m = Placed<SavedGameManager>())
        Require("SavedGameManager", {
            WIRED(uiBtnCleanData), WIRED(uiWipeDataPanel), WIRED(uiWipeDataPanelLayout),
            WIRED(uiBtnCloseWipeDataPanel), WIRED(uiBtnWipeSettings), WIRED(uiBtnWipeSavedGame),
            WIRED(uiConfirmWipeDataPanel), WIRED(uiTxtConfirmWipeDataPanel), WIRED(whatToWipeImg),
            WIRED(uiBtnOKConfirmWipeData), WIRED(uiBtnCancelConfirmWipeData), WIRED(uiTxtVersion),
            WIRED(uiSaveProblemPanel), WIRED(uiTxtSaveProblem), WIRED(uiBtnCloseSaveProblemPanel)
        });
    // Nine articles, Object002 to Object006 and Bonus001 to Bonus004, need eight references each:
    // amount, price, more, less, buy, OK, cancel and a buttons layout, 72 in all. The layouts
    // stand together near the end, apart from the other seven, so a new article has to be entered
    // in two places. The remaining entries are shared by all the articles, such as the cart panel,
    // its text and its picture.
    if (auto* m = Placed<StarsManager>())
        Require("StarsManager", {
            WIRED(uiTxtNbTotalEtoiles), WIRED(uiTxtNbTotalEtoiles_surligne), WIRED(uiTxtNbTotalEtoilesFitter),
            WIRED(togglebuttonsgroup), WIRED(uiBtnArsenalPanel), WIRED(uiBtnEndLevelArsenalPanel),
            WIRED(uiArsenalPanel), WIRED(uiBtnCloseArsenalPanel), WIRED(uiBonusesPanel), WIRED(uiWeaponsPanel),
            WIRED(uiTxtNbObject002ToBuy), WIRED(uiTxtPriceObject002ToBuy), WIRED(uiBtnMoreObject002),
            WIRED(uiBtnLessObject002), WIRED(uiBtnBuyObject002), WIRED(uiBtnOKBuyObject002),
            WIRED(uiBtnCancelBuyObject002), WIRED(uiTxtNbObject003ToBuy), WIRED(uiTxtPriceObject003ToBuy),
            WIRED(uiBtnMoreObject003), WIRED(uiBtnLessObject003), WIRED(uiBtnBuyObject003),
            WIRED(uiBtnOKBuyObject003), WIRED(uiBtnCancelBuyObject003), WIRED(uiTxtNbObject004ToBuy),
            WIRED(uiTxtPriceObject004ToBuy), WIRED(uiBtnMoreObject004), WIRED(uiBtnLessObject004),
            WIRED(uiBtnBuyObject004), WIRED(uiBtnOKBuyObject004), WIRED(uiBtnCancelBuyObject004),
            WIRED(uiTxtNbObject005ToBuy), WIRED(uiTxtPriceObject005ToBuy), WIRED(uiBtnMoreObject005),
            WIRED(uiBtnLessObject005), WIRED(uiBtnBuyObject005), WIRED(uiBtnOKBuyObject005),
            WIRED(uiBtnCancelBuyObject005), WIRED(uiTxtNbObject006ToBuy), WIRED(uiTxtPriceObject006ToBuy),
            WIRED(uiBtnMoreObject006), WIRED(uiBtnLessObject006), WIRED(uiBtnBuyObject006),
            WIRED(uiBtnOKBuyObject006), WIRED(uiBtnCancelBuyObject006), WIRED(uiTxtNbBonus001ToBuy),
            WIRED(uiTxtPriceBonus001ToBuy), WIRED(uiBtnMoreBonus001), WIRED(uiBtnLessBonus001),
            WIRED(uiBtnBuyBonus001), WIRED(uiBtnOKBuyBonus001), WIRED(uiBtnCancelBuyBonus001),
            WIRED(uiTxtNbBonus002ToBuy), WIRED(uiTxtPriceBonus002ToBuy), WIRED(uiBtnMoreBonus002),
            WIRED(uiBtnLessBonus002), WIRED(uiBtnBuyBonus002), WIRED(uiBtnOKBuyBonus002),
            WIRED(uiBtnCancelBuyBonus002), WIRED(uiTxtNbBonus003ToBuy), WIRED(uiTxtPriceBonus003ToBuy),
            WIRED(uiBtnMoreBonus003), WIRED(uiBtnLessBonus003), WIRED(uiBtnBuyBonus003), WIRED(uiBtnOKBuyBonus003),
            WIRED(uiBtnCancelBuyBonus003), WIRED(uiTxtNbBonus004ToBuy), WIRED(uiTxtPriceBonus004ToBuy),
            WIRED(uiBtnMoreBonus004), WIRED(uiBtnLessBonus004), WIRED(uiBtnBuyBonus004), WIRED(uiBtnOKBuyBonus004),
            WIRED(uiBtnCancelBuyBonus004), WIRED(uiShoppingCartPanel), WIRED(uiTxtShoppingCart),
            WIRED(Object002ButtonsLayout), WIRED(Object003ButtonsLayout), WIRED(Object004ButtonsLayout),
            WIRED(Object005ButtonsLayout), WIRED(Object006ButtonsLayout), WIRED(Bonus001ButtonsLayout),
            WIRED(Bonus002ButtonsLayout), WIRED(Bonus003ButtonsLayout), WIRED(Bonus004ButtonsLayout),
            WIRED(uiImgObjectToBuy), WIRED(scrbarWeaponsPanel), WIRED(scrbarBonusesPanel), WIRED(uiTxtStarsLeft),
            WIRED(uiTxtStarsMissing)
        });
    // Eight areas with nine references each, 72 in all, plus five for the whole panel. The entries
    // are grouped by kind and not by area: all eight select buttons come first, then the eight
    // pictures, and so on. Adding an area therefore means one new entry in each of the nine
    // groups. The last two buttons, uiBtnCurrentWorldTour and uiBtnEndStageSelectLevel, are also
    // held by Deroulement and UIManager.
    if (auto* m = Placed<LevelSelector>())
        Require("LevelSelector", {
            WIRED(uiBtnSelectLevel01), WIRED(uiBtnSelectLevel02), WIRED(uiBtnSelectLevel03),
            WIRED(uiBtnSelectLevel04), WIRED(uiBtnSelectLevel05), WIRED(uiBtnSelectLevel06),
            WIRED(uiBtnSelectLevel07), WIRED(uiBtnSelectLevel08), WIRED(uiImgSelectLevel01),
            WIRED(uiImgSelectLevel02), WIRED(uiImgSelectLevel03), WIRED(uiImgSelectLevel04),
            WIRED(uiImgSelectLevel05), WIRED(uiImgSelectLevel06), WIRED(uiImgSelectLevel07),
            WIRED(uiImgSelectLevel08), WIRED(uiImgLevel01LockedUnlocked), WIRED(uiImgLevel02LockedUnlocked),
            WIRED(uiImgLevel03LockedUnlocked), WIRED(uiImgLevel04LockedUnlocked), WIRED(uiImgLevel05LockedUnlocked),
            WIRED(uiImgLevel06LockedUnlocked), WIRED(uiImgLevel07LockedUnlocked), WIRED(uiImgLevel08LockedUnlocked),
            WIRED(uiBtnLevel01Cost), WIRED(uiBtnLevel02Cost), WIRED(uiBtnLevel03Cost), WIRED(uiBtnLevel04Cost),
            WIRED(uiBtnLevel05Cost), WIRED(uiBtnLevel06Cost), WIRED(uiBtnLevel07Cost), WIRED(uiBtnLevel08Cost),
            WIRED(uiTxtBtnSelectLevel01Cost), WIRED(uiTxtBtnSelectLevel02Cost), WIRED(uiTxtBtnSelectLevel03Cost),
            WIRED(uiTxtBtnSelectLevel04Cost), WIRED(uiTxtBtnSelectLevel05Cost), WIRED(uiTxtBtnSelectLevel06Cost),
            WIRED(uiTxtBtnSelectLevel07Cost), WIRED(uiTxtBtnSelectLevel08Cost),
            WIRED(uiSelectLevel01OKCancelButtonsPanel), WIRED(uiSelectLevel02OKCancelButtonsPanel),
            WIRED(uiSelectLevel03OKCancelButtonsPanel), WIRED(uiSelectLevel04OKCancelButtonsPanel),
            WIRED(uiSelectLevel05OKCancelButtonsPanel), WIRED(uiSelectLevel06OKCancelButtonsPanel),
            WIRED(uiSelectLevel07OKCancelButtonsPanel), WIRED(uiSelectLevel08OKCancelButtonsPanel),
            WIRED(uiBtnSelectLevel01Unlock), WIRED(uiBtnSelectLevel02Unlock), WIRED(uiBtnSelectLevel03Unlock),
            WIRED(uiBtnSelectLevel04Unlock), WIRED(uiBtnSelectLevel05Unlock), WIRED(uiBtnSelectLevel06Unlock),
            WIRED(uiBtnSelectLevel07Unlock), WIRED(uiBtnSelectLevel08Unlock), WIRED(uiBtnSelectLevel01Cancel),
            WIRED(uiBtnSelectLevel02Cancel), WIRED(uiBtnSelectLevel03Cancel), WIRED(uiBtnSelectLevel04Cancel),
            WIRED(uiBtnSelectLevel05Cancel), WIRED(uiBtnSelectLevel06Cancel), WIRED(uiBtnSelectLevel07Cancel),
            WIRED(uiBtnSelectLevel08Cancel), WIRED(uiTxtBtnSelectLevel01Cancel), WIRED(uiTxtBtnSelectLevel02Cancel),
            WIRED(uiTxtBtnSelectLevel03Cancel), WIRED(uiTxtBtnSelectLevel04Cancel),
            WIRED(uiTxtBtnSelectLevel05Cancel), WIRED(uiTxtBtnSelectLevel06Cancel),
            WIRED(uiTxtBtnSelectLevel07Cancel), WIRED(uiTxtBtnSelectLevel08Cancel), WIRED(uiSelectLevelPanel),
            WIRED(uiBtnCloseSelectLevelPanel), WIRED(scrbar), WIRED(uiBtnCurrentWorldTour),
            WIRED(uiBtnEndStageSelectLevel)
        });
    // The bullet, laser and flame come from WeaponsSceneBuilder::Build. That builder also reads
    // detecteurBombe to attach the frog's blast, so an empty detector here usually goes with no
    // blast on the frog.
    if (auto* m = Placed<RobotFrog>())
        Require("RobotFrog", {
            WIRED(bullet), WIRED(laser), WIRED(flame), WIRED(bouche), WIRED(dessusBouche), WIRED(detecteurBombe),
            WIRED(fingerTouch), WIRED(BarreDeVie), WIRED(BarreDeFureur), WIRED(uiBtnBarreFureur), WIRED(flyingfrogSR),
            WIRED(boucheSR), WIRED(bouche_dessusSR), WIRED(ventre_maskSR), WIRED(roueDentee), WIRED(roueDenteeSR),
            WIRED(crosshairs), WIRED(slashTrail), WIRED(menuSpot)
        });
    // No else is needed: a frog without its detector is already reported as an empty
    // RobotFrog.detecteurBombe just above. The expl entry is the blast that
    // WeaponsSceneBuilder::Build hangs on the frog, a different object from the one under the bomb
    // template.
    if (auto* m = engine::Scene::Active().FindObjectOfType<DetecteurBombe>(true))
        Require("DetecteurBombe", {
            WIRED(expl), WIRED(flyingfrogSR), WIRED(ventremask), WIRED(bouche), WIRED(bouchedessus),
            WIRED(warningDeBombe)
        });
    // Five weapons with a button, an icon and a text each make fifteen references, and the two
    // bomb templates bring them to seventeen. Build copies the bar's references slot by slot from
    // the HUD, so a gap in the HUD shows up here under the manager's field name. The check sees
    // that a slot is filled, not that it holds the right weapon's button.
    if (auto* m = Placed<MunitionsManager>())
        Require("MunitionsManager", {
            WIRED(uiBtnArme001), WIRED(uiBtnArme002), WIRED(uiBtnArme003), WIRED(uiBtnArme004), WIRED(uiBtnArme005),
            WIRED(uiIconBtnArme001), WIRED(uiIconBtnArme002), WIRED(uiIconBtnArme003), WIRED(uiIconBtnArme004),
            WIRED(uiIconBtnArme005), WIRED(uiTxtBtnArme001), WIRED(uiTxtBtnArme002), WIRED(uiTxtBtnArme003),
            WIRED(uiTxtBtnArme004), WIRED(uiTxtBtnArme005), WIRED(bombArme005), WIRED(bombePackante)
        });
    // The background has two layers, inf and sup, each with a second renderer for its repeat, so
    // four renderers are needed besides the camera and the music source.
    if (auto* m = Placed<SceneManager>())
        Require("SceneManager", {
            WIRED(camera), WIRED(musicAudioSource), WIRED(background_inf_SR), WIRED(background_inf_repeat_SR),
            WIRED(background_sup_SR), WIRED(background_sup_repeat_SR)
        });
    // Two bars, the cloud and the effect objects. Each kind of impact (bullet, flames, laser,
    // slash) has its own entry, so a new kind needs one as well.
    if (auto* m = Placed<SpriteFactory>())
        Require("SpriteFactory", {
            WIRED(uiBarPanel), WIRED(bonusBarPanel), WIRED(nuageGlidy), WIRED(fumeeMoucheAbattue),
            WIRED(fumeeToxique), WIRED(bulletDeMouche), WIRED(impactDeBalle), WIRED(impactDeFlammes),
            WIRED(impactDeLaser), WIRED(impactDeSlash), WIRED(mortDeBoss)
        });
    // A single reference, still written as a table so that the message has the same form as the
    // others.
    if (auto* m = Placed<LocalizationManager>())
        Require("LocalizationManager", {
            WIRED(controlMapper)
        });
    // Apart from uiBtnCustomize and the three shared cart entries (uiShoppingCartPanel,
    // uiImgObjectToBuy, uiTxtShoppingCart), these names match the fields of StuffScene. The left
    // and right gloves are separate renderers and are both required. StarsManager checks the same
    // three cart names on its own side.
    if (auto* m = Placed<StuffManager>())
        Require("StuffManager", {
            WIRED(characterSR), WIRED(seatSR), WIRED(glassesSR), WIRED(hatSR), WIRED(tatooSR), WIRED(wingsSR),
            WIRED(glovesSR), WIRED(glovesMirrorSR), WIRED(pantsSR), WIRED(colorSlider), WIRED(uiBtnCustomize),
            WIRED(uiStuffCategoriesPanel), WIRED(uiStuffCategoriesPanelContent), WIRED(uiBtnCloseStuffCategoriesPanel),
            WIRED(uiStuffListPanel), WIRED(uiStuffListPanelContent), WIRED(uiTxtStuffChoosePiece),
            WIRED(uiBtnCloseStuffListPanel), WIRED(uiConfirmEquipStuffPanel), WIRED(uiTxtConfirmEquipStuff),
            WIRED(uiImgStuffToEquipVisual), WIRED(uiBtnOKConfirmEquipStuff), WIRED(uiBtnCancelConfirmEquipStuff),
            WIRED(uiShoppingCartPanel), WIRED(uiImgObjectToBuy), WIRED(uiTxtShoppingCart),
            WIRED(BuyAccessoryButtonsLayout), WIRED(uiBtnOKBuyAccessory), WIRED(uiBtnCancelBuyAccessory)
        });
    // The diagram images listed as optional above stay out of this table, or a pad without one of
    // those elements would be reported as a wiring failure.
    if (auto* m = Placed<ControllerMapperFaceManager>())
        Require("ControllerMapperFaceManager", {
            WIRED(controlsTemplateUI), WIRED(controlMapper), WIRED(uiUnknownControllerPanel)
        });
    // The message panel and text, the top bar and the life and fury containers are also entries of
    // UIManager. The goal and boss bars each need their panel, fill and text, and each of the two
    // hints needs its own text as well.
    if (auto* m = Placed<LevelGuide>())
        Require("LevelGuide", {
            WIRED(uiMessagePanel), WIRED(uiTxtMessage), WIRED(uiBarPanel), WIRED(uiLevelRulePanel),
            WIRED(uiTxtLevelRule), WIRED(uiGoalPanel), WIRED(uiGoalFill), WIRED(uiTxtGoal), WIRED(uiBossBarPanel),
            WIRED(uiBossBarFill), WIRED(uiTxtBossBar), WIRED(barreDeVieContainer), WIRED(barreDeFureurContainer),
            WIRED(uiLifeHint), WIRED(uiFuryHint), WIRED(uiTxtLifeHint), WIRED(uiTxtFuryHint)
        });
}
#undef WIRED
// clang-format on

}  // namespace Korvane::Tessalon
