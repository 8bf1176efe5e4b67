// The two practice modes: the endless training stream and the tutorials' free level screen.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/TutorialCoach.h"
#include "game/core/flow/UIManager.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

namespace {
// The training's flies are level 9's, at training speeds.
constexpr int kTrainingLevel = 9;
}  // namespace

// Starts the endless training. The tour level is remembered only when coming from outside
// practice: from level 12, training stores 12, and going on to a tutorial keeps that 12 instead of
// storing the practice's own level.
void Deroulement::uiBtnTraining_onClick() {
    if (!trainingMode && !tutorialMode) levelBeforePractice = level;
    NouvellePartie(false, true);
    if (UIManager* ui = UIManager::Instance()) ui->CacherMenu();
    Ui::ClearSelection();
    Ui::Select(uiBtnKeymapRemapperFromTraining);
}

// Same saving rule as for training. currentTuto has to be set before ShowTutorialStep, which takes
// its list of steps from it.
void Deroulement::StartTutorial(TutorialEnum which) {
    if (!trainingMode && !tutorialMode) levelBeforePractice = level;
    currentTuto = which;
    NouvellePartie(true, false);
    if (UIManager* ui = UIManager::Instance()) ui->CacherMenu();
    ShowTutorialStep(0);
}

// Shows one step's text and sets the two navigation buttons to match. A tutorial without steps
// changes nothing on the screen.
void Deroulement::ShowTutorialStep(int step) {
    const std::vector<TutorialCoach::Step>& steps = TutorialCoach::Steps(currentTuto);
    if (steps.empty()) return;
    // Any number is accepted and brought into range: with 5 steps, 7 becomes 4 and -1 becomes 0.
    // The lines below use the stored index, not the argument.
    tutorialStep = std::clamp(step, 0, int(steps.size()) - 1);
    uiTxtTrainingMessage->text = TutorialCoach::StepText(steps[size_t(tutorialStep)]);
    uiBtnTrainingPreviousStep->SetInteractable(tutorialStep > 0);
    uiBtnTrainingNextStep->SetInteractable(true);  // on the last step it leads back to the menu
    if (TutorialCoach* coach = TutorialCoach::Instance()) coach->BeginStep(tutorialStep);
    // Selection moves to the next button so that confirming on the last step ends the tutorial.
    if (IsLastTutorialStep()) Ui::Select(uiBtnTrainingNextStep);
}

// With 5 steps, index 4 is the last. With none the test is also true for index 0, so the next
// button leads out instead of doing nothing.
bool Deroulement::IsLastTutorialStep() const {
    return tutorialStep + 1 >= int(TutorialCoach::Steps(currentTuto).size());
}

void Deroulement::uiBtnTrainingNextStep_onClick() {
    if (tutorialMode && IsLastTutorialStep())
        uiBtnStopTraining_onClick();
    else
        ShowTutorialStep(tutorialStep + 1);
}

void Deroulement::uiBtnCommonBasicsTutorial_onClick() { StartTutorial(TutorialEnum::BASICS); }
void Deroulement::uiBtnBonusesTutorial_onClick() { StartTutorial(TutorialEnum::BONUSES); }

// Restarts the mode in progress by calling NouvellePartie directly, so levelBeforePractice and
// currentTuto keep their values. Outside practice it does nothing.
void Deroulement::uiBtnReloadTraining_onClick() {
    std::lock_guard lock(syncLock());
    if (trainingMode)
        NouvellePartie(false, true);
    else if (tutorialMode)
        NouvellePartie(true, false);
}

// Leaves either practice mode and puts back the tour's state: level, bonuses, weapon, time scale,
// menu and frog. It also serves as the end of a tutorial, called by the next button.
void Deroulement::uiBtnStopTraining_onClick() {
    std::lock_guard lock(syncLock());
    // Needs the mode flags, so it must precede the block that clears them. The resume button's
    // test further down relies on the restored level.
    if (trainingMode || tutorialMode) level = levelBeforePractice;
    if (trainingMode) {
        // The training loop has no exit of its own. It must be stopped before the flies are
        // released below, or it would go on and fill Opponents again.
        StopRoutine(Constantes::DeroulerLeNiveauTraining);
        if (SceneManager* builder = SceneManager::Instance()) builder->MAJTrainingSpeedCoef(5);
        trainingMode = false;
    } else if (tutorialMode) {
        tutorialMode = false;
        currentTuto = TutorialEnum::NONE;
        SetBtnBonusInteractables(true, true, true, true);
    }
    for (BonusEnum bonus : {BonusEnum::Bonus_001, BonusEnum::Bonus_002, BonusEnum::Bonus_003, BonusEnum::Bonus_004})
        StopBonus(bonus);
    if (MunitionsManager* weapons = MunitionsManager::Instance()) {
        weapons->uiBtnArme001_onClick();
        weapons->SetCurrentWeapon(ArmeEnum::Arme_001);
    }
    // Comes after the bonuses are stopped, so normal speed is what remains whatever they had set.
    engine::Time::timeScale = 1;
    currentTimeScale = 1;
    UIManager* ui = UIManager::Instance();
    // Without a tour level to go back to, the resume button is hidden; otherwise its icon is
    // brought up to date.
    if (level <= 0 && uiBtnReprendre)
        uiBtnReprendre->sceneObject()->SetActive(false);
    else if (ui)
        ui->SetCorrectIconeReprendre();
    if (ui) ui->AfficherMenu();
    LiberateOpponents(true);
    LiberateBonuses();
    ResetLevelValues();
    // Pending requests for a reload or the next level are dropped along with the practice.
    mustReload = false;
    mustNextLevel = false;
    if (ui) ui->SetCorrectUIBarModeIcon();
    if (RobotFrog* frog = RobotFrog::Instance()) {
        frog->ReinitFrog();
        frog->isBerserk = false;
    }
}

// Releases flies wave after wave until StopRoutine ends it by name. It never computes a result,
// unlike the tour's level routine.
engine::Routine Deroulement::DeroulerLeNiveauTraining() {
    PrepareLevel({.flies = LevelPreparation::Flies::OfLevel,
                  .fliesLevel = kTrainingLevel,
                  .trainingFlies = true,
                  .kindAndProgress = false});
    if (RobotFrog* frog = RobotFrog::Instance()) {
        if (frog->BarreDeFureur) frog->BarreDeFureur->fillAmount = 1;
        if (frog->BarreDeVie) frog->BarreDeVie->fillAmount = 1;
    }
    // Without a SceneManager the step counts as 5, which gives an interval of 1 second.
    const SceneManager* builder = SceneManager::Instance();
    // Real time, read once: one fly a second at step 5, one every five seconds at step 1.
    const float interval = float(6 - (builder ? builder->currentStepCoef : 5));
    while (true) {
        SetLevelTitle(LocalizationManager::Localized(Constantes::BTN_TRAINING));
        gagne = true;
        for (size_t i = 0; i < Opponents.size(); ++i) {
            while (jeuEnPause) co_await engine::NextFrame();
            if (Mouche* fly = Opponents[i].get()) {
                fly->sceneObject()->SetActive(true);
                fly->isActivated = true;
            }
            co_await engine::WaitRealtime(interval);
            if (UIManager* ui = UIManager::Instance()) ui->ProgressOnRoad(1);
            InWaveBombs(i, Opponents.size());
        }
        // The wave's flies fly on; a fresh set follows them.
        std::lock_guard lock(syncLock());
        // Lowered while the old flies are let go and the new set is built, then raised again. The
        // lock is taken after the wave's last wait and released at the end of this turn, so it
        // isn't held while flies are being sent out.
        isLevelReady = false;
        LiberateOpponents(false);
        if (SceneManager* next = SceneManager::Instance())
            Opponents = next->InitializeScene(kTrainingLevel, false, true, false);
        isLevelReady = true;
    }
}

}  // namespace Korvane::Tessalon
