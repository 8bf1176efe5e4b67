/*
 * Runs the game's flow: starting, pausing, replaying and advancing levels, the button handlers and
 * the per-frame input. A level is entered through PrepareLevel, which releases the old flies and
 * bonuses, builds the new flies and resets the level's state; the caller then starts a timeline
 * where the mode needs one. The end-of-level button only raises mustReload or mustNextLevel, and
 * Update carries the request out once the game is neither paused nor under the menu. isLevelReady
 * is false while one level replaces another.
 */
#include "game/core/flow/Deroulement.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/remap/ControlMapper.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/LevelKind.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/BulleBDManager.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/LevelSelector.h"
#include "game/level/Bonus.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/level/TwinklingStar.h"
#include "game/persistence/PlayerOptions.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

// The features reach this manager as FlowState::Instance().
[[maybe_unused]] const bool kFlowStateReachable = (
    FlowState::reach = []() -> FlowState* { return Deroulement::Instance(); }, true);

namespace {

// Keyboard from the engine, actions from the input player once the input module runs.
struct DeviceInput : Deroulement::InputSource {
    int playerId = 0;
    // Looks the player up on every call instead of holding a pointer. Null until the input manager
    // is ready, or when no player has this id; the callers then report an action as not pressed
    // and the motor level as 0.
    engine::Player* PlayerOrNull() const {
        engine::InputManager& im = engine::InputManager::Get();
        if (!im.isReady()) return nullptr;
        for (const auto& p : im.players())
            if (p->id == playerId) return p.get();
        return nullptr;
    }
    // Read straight from the keyboard, so Escape still answers while PlayerOrNull gives null.
    bool EscapeDown() override { return engine::Input::GetKeyDown(engine::Keys::Escape); }
    bool ActionDown(const std::string& action) override {
        engine::Player* p = PlayerOrNull();
        return p && p->GetButtonDown(action);
    }
    bool Action(const std::string& action) override {
        engine::Player* p = PlayerOrNull();
        return p && p->GetButton(action);
    }
    bool LeftMouseDown() override { return engine::Input::GetMouseButtonDown(0); }
    bool LeftMouse() override { return engine::Input::GetMouseButton(0); }
    float FirstMotorLevel() override {
        engine::Player* p = PlayerOrNull();
        return p ? p->GetVibration(0) : 0.0f;
    }
};

}  // namespace

// Recursive because locked methods call one another: Update holds it when Escape leads to Pause or
// Reprendre, and Reprendre holds it when it calls NouvellePartie. A plain mutex would deadlock
// there.
std::recursive_mutex& Deroulement::syncLock() {
    static std::recursive_mutex lock;
    return lock;
}

// Seeded once, on the first call; callers share the reference and so draw from one sequence.
std::mt19937& Deroulement::_randomizer() {
    static std::mt19937 generator(uint32_t(engine::Application::SeedFor({.multiplier = 1})));
    return generator;
}

int Deroulement::GetInitialLoadingEventsNumber() const { return 15; }

void Deroulement::AddFlags(engine::Options& options) {
    options.Add({"--level", "N", "start the world tour's level N at once (1 to 80), as resuming a saved level N"});
}

// True also when the flag is absent, with startLevel untouched. The range is checked on the double
// before the cast: 12 gives level 12, while 2.5, 0 and 81 fill error and give false.
bool Deroulement::ApplyFlags(const engine::Options& options, std::string& error) {
    if (!options.Has("--level")) return true;
    std::optional<double> n = options.GetNumber("--level");
    if (!n || *n != std::floor(*n) || *n < 1 || *n > 80) {
        error = "--level wants a level number from 1 to 80, not \"" + options.Get("--level") + "\"";
        return false;
    }
    startLevel = int32_t(*n);
    return true;
}

void Deroulement::Start() {
    // A source set beforehand is kept. Otherwise the device source copies playerId now, so a later
    // change of the id does not reach it.
    if (!input) {
        auto device = std::make_shared<DeviceInput>();
        device->playerId = playerId;
        input = device;
    }
    StartRoutine("StartUp", StartUp());
}

// The largest divisor of the refresh rate from 79 down to 24, so that a frame lasts a whole number
// of screen refreshes: 60 gives 60, 144 gives 72 (two refreshes) and 165 gives 55 (three). Empty
// when no divisor falls in the range, as for 83.
std::optional<int> Deroulement::FrameRateFor(int refreshRate) {
    for (int n = 79; n >= 24; --n)
        if (refreshRate % n == 0) return n;
    return std::nullopt;
}

void Deroulement::SetTargetFrameRate() {
    if (std::optional<int> rate = FrameRateFor(engine::Screen::currentResolution.refreshRate)) {
        engine::Application::targetFrameRate = *rate;
        currentTargetFrameRate = *rate;
    }
    // Recorded even when no divisor was found, because Update compares against it to notice a
    // change of refresh rate.
    chosenForRefreshRate = engine::Screen::currentResolution.refreshRate;
}

// The kinds belong to the world tour alone, so training and tutorial clear all four flags whatever
// the level number. It reads level and both modes, which must be set before the call.
void Deroulement::ComputeLevelKind() {
    const bool tour = !trainingMode && !tutorialMode;
    bossLevel = tour && level > 0 && LevelKind::Boss(level);
    isMoulonLevel = tour && LevelKind::Quiet(level);
    isDegagezLesMouchesStage = tour && LevelKind::ClearTheFlies(level);
    isBombLevel = tour && LevelKind::Bomb(level);
}

// Needs the new level's kind flags and Opponents. On a boss level the bar counts resistance, each
// fly's truncated before it is added: 10.7 and 5.6 give 15. Elsewhere it counts flies, except on a
// bomb level, which has a fixed maximum.
int Deroulement::ProgressMaximum() const {
    if (bossLevel) {
        int total = 0;
        for (const auto& fly : Opponents)
            if (fly) total += int(fly->ResistanceActuelle);
        return total;
    }
    if (isBombLevel) return 12;
    return int(Opponents.size());
}

void Deroulement::ResetProgressBar() {
    if (UIManager* ui = UIManager::Instance()) ui->ResetUiProgressionSlider(ProgressMaximum(), std::nullopt);
}

// The order matters. LiberateOpponents decides by the kind flags of the level being left, so
// ComputeLevelKind must come after it, and the progress bar needs both the new flags and the new
// flies. The caller sets level and the modes first. Stopping all routines after this call also
// stops the bonus display that ResetLevelValues starts.
void Deroulement::PrepareLevel(const LevelPreparation& preparation) {
    using Flies = LevelPreparation::Flies;
    LiberateOpponents(preparation.letAllFliesGo);
    LiberateBonuses();
    // This branch builds from the preparation's own level and training choice, and does so in
    // tutorial mode too; RebuildOpponents goes by level and trainingMode.
    if (preparation.flies == Flies::OfLevel) {
        Opponents.clear();
        if (SceneManager* builder = SceneManager::Instance())
            Opponents = builder->InitializeScene(preparation.fliesLevel, false, preparation.trainingFlies, false);
    } else {
        RebuildOpponents(preparation.flies == Flies::ForTheModeAgain);
    }
    if (preparation.kindAndProgress) {
        ComputeLevelKind();
        ResetProgressBar();
    }
    ResetLevelValues();
}

// A tutorial returns before the clear, so its list stays as LiberateOpponents left it. Without a
// SceneManager the level is left with no flies.
void Deroulement::RebuildOpponents(bool reloading) {
    if (tutorialMode) return;
    Opponents.clear();
    if (SceneManager* builder = SceneManager::Instance())
        Opponents = builder->InitializeScene(level, false, trainingMode, reloading);
}

// Training wins when both modes are set; a tutorial gets no timeline from here.
void Deroulement::StartLevelRoutine() {
    if (trainingMode)
        StartRoutine(Constantes::DeroulerLeNiveauTraining, DeroulerLeNiveauTraining());
    else if (!tutorialMode)
        StartRoutine(Constantes::DeroulerLeNiveau, DeroulerLeNiveau());
}

// Routines are stopped before PrepareLevel, because a later stop would end the bonus display
// routine that it starts. The frog's own routines stop too, except its start-up.
void Deroulement::NouvellePartie(bool tutorial, bool training) {
    std::lock_guard lock(syncLock());
    isLevelReady = false;
    StopAllRoutines();
    RobotFrog* frog = RobotFrog::Instance();
    if (frog) frog->StopRoutinesButStartUp();
    level = 1;
    score = 0;
    tutorialMode = tutorial;
    trainingMode = training;
    // Set before PrepareLevel, which builds the training's flies.
    if (trainingMode)
        if (SceneManager* builder = SceneManager::Instance()) builder->MAJTrainingSpeedCoef(5);
    PrepareLevel({.letAllFliesGo = true});
    Ui::Show(uiBtnReprendre, true);
    hasGameStarted = true;
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetCorrectIconeReprendre();
        ui->SetCorrectUIBarModeIcon();
    }
    StartLevelRoutine();
    jeuEnPause = false;
    // Set outright, because ResetLevelValues leaves the time scale alone while the frog is malade.
    engine::Time::timeScale = 1;
    currentTimeScale = 1;
    if (frog) frog->ReinitFrog();
    isLevelReady = true;
    SpeechBubble::Say(Constantes::BULLE_BD_THOU_SHALL_NOT_PASS);
}

void Deroulement::NextLevel(bool tutorial, bool training) {
    isLevelReady = false;
    // The modes given are the ended level's (the end-of-level button passes them), so its flies go by its rules.
    if (training) {
        tutorialMode = tutorial;
        trainingMode = true;
        // Any level above 1 makes ResetLevelValues keep score and killedOpponents, so they add up
        // over the training's rounds. This path stops no routine and starts no timeline.
        level = 9;
    } else {
        // The ended level's timeline must not run on beside the one started below. The level then
        // rises by one, from 4 to 5 for instance.
        StopAllRoutines();
        tutorialMode = tutorial;
        trainingMode = false;
        level += 1;
    }
    PrepareLevel({});
    // The save reads the game at the end of the frame, after the preparation.
    if (!tutorialMode && !trainingMode)
        if (SavedGameManager* saved = SavedGameManager::Instance()) saved->StartSave();
    if (RobotFrog* frog = RobotFrog::Instance()) frog->ReinitFrog();
    if (!tutorialMode && !trainingMode) StartRoutine(Constantes::DeroulerLeNiveau, DeroulerLeNiveau());
    isLevelReady = true;
}

// Replays the current level in the current mode, whatever the arguments say. The level number
// stays, and InitializeScene is told that this is a reload.
void Deroulement::ReloadLevel(bool tutorial, bool training) {
    (void)tutorial;
    (void)training;
    isLevelReady = false;
    PrepareLevel({.flies = LevelPreparation::Flies::ForTheModeAgain});
    StopAllRoutines();
    // The reset's bonus display routine was stopped with the others: the stocks still need showing.
    StartRoutine(Constantes::MajBonusesButtons, MajBonusesButtons(false));
    StartLevelRoutine();
    if (RobotFrog* frog = RobotFrog::Instance()) frog->ReinitFrog();
    isLevelReady = true;
    SpeechBubble::Say(Constantes::BULLE_BD_THOU_SHALL_NOT_PASS);
}

// Covers three cases. When paused, it keeps the level and lets time run again. When not paused
// with level 0, it hands over to a new world tour. When not paused with a level already set, it
// builds that level afresh and starts its timeline.
void Deroulement::Reprendre() {
    std::lock_guard lock(syncLock());
    if (!jeuEnPause) {
        if (level == 0) {
            NouvellePartie(false, false);
            return;
        }
        isLevelReady = false;
        PrepareLevel({.letAllFliesGo = true, .flies = LevelPreparation::Flies::OfLevel, .fliesLevel = level});
        // A timeline of the level this one replaces must not go on beside the new one.
        StopRoutine(Constantes::DeroulerLeNiveau);
        StopRoutine(Constantes::DeroulerLeNiveauTraining);
        StartLevelRoutine();
        isLevelReady = true;
        hasGameStarted = true;
        SpeechBubble::Say(Constantes::BULLE_BD_THOU_SHALL_NOT_PASS);
    }
    Ui::Show(uiBtnReprendre, true);
    if (UIManager* ui = UIManager::Instance()) ui->SetCorrectIconeReprendre();
    if (RobotFrog* frog = RobotFrog::Instance()) frog->ReinitFrog();
    jeuEnPause = false;
    // Pause stops time without touching currentTimeScale, so a game slowed to 0.5 resumes at 0.5
    // and not at full speed.
    engine::Time::timeScale = currentTimeScale;
    Ui::ClearSelection();
}

void Deroulement::Pause() {
    std::lock_guard lock(syncLock());
    engine::Time::timeScale = 0;
    jeuEnPause = true;
}

void Deroulement::Quitter() { engine::Application::Quit(); }

// Clears what one level leaves behind, tolerating scene references that are empty. In the tour the
// score and the kills start again at each level; in the other modes only at level 1 or below.
void Deroulement::ResetLevelValues() {
    jeuEnPause = false;
    hasBeenBombed = false;
    Ui::Show(warningDeBombe, false);
    if (newBombe) engine::Scene::Destroy(newBombe.get());
    RobotFrog* frog = RobotFrog::Instance();
    // A malade frog keeps the time scale now in force.
    if (!frog || !frog->malade) engine::Time::timeScale = 1;
    currentTimeScale = 1;
    const bool tour = !trainingMode && !tutorialMode;
    if (tour || level <= 1) killedOpponents = 0;
    if (tour) gagne = false;
    niveauTermine = false;
    // Worked out here as well as in ComputeLevelKind, since PrepareLevel skips that one when
    // kindAndProgress is off.
    bossLevel = level > 0 && LevelKind::Boss(level) && tour;
    resistanceTotale = 0;
    resistanceMouchesBattues = 0;
    if (tour || level <= 1) score = 0;

    // The score display from the last level.
    for (StarField field : ScoreStars()) {
        engine::SceneObject* star = (this->*field).get();
        if (!star) continue;
        if (auto* twinkling = star->GetComponent<TwinklingStar>()) twinkling->Inanimate();
        star->SetActive(false);
    }
    if (uiScoreSlider) {  // a bare flow (the saved game's and the shop's tests) has no score panel
        uiScoreSlider->SetValue(0);
        uiScoreSlider->sceneObject()->SetActive(false);
    }
    for (auto* text : {uiTextHardcoreScoreBehindSlider.get(), uiTextHardcoreScoreBehindSlider_surligne.get()}) {
        if (!text) continue;
        text->text.clear();
        text->sceneObject()->SetActive(false);
    }
    Ui::Show(uiScoreStarsPanel, false);
    Ui::Show(uiAdditionalStarsPanel, false);
    Ui::Show(uiMessagePanel, false);
    Ui::Show(uiResultPanel, false);
    for (StarField field : AdditionalStars()) Ui::Show(this->*field, false);

    bonus1Active = false;
    bonus2Activebouclierantibombe = false;
    bonus3Activerouedentee = false;
    bonus4ActiveMiniFrogs = false;
    if (frog) frog->transform().SetLocalScale({1, 1, 1});
    if (dringaudioSource && dringaudioSource->isPlaying()) dringaudioSource->Stop();
    // Lets Update play the losing sound again, once, in the next lost level.
    hasDringPlayed = false;
    StopBonus(BonusEnum::Bonus_001);
    StopBonus(BonusEnum::Bonus_002);
    StopBonus(BonusEnum::Bonus_003);
    StopBonus(BonusEnum::Bonus_004);
    if (MunitionsManager* munitions = MunitionsManager::Instance()) {
        munitions->uiBtnArme001_onClick();
        munitions->SetCurrentWeapon(ArmeEnum::Arme_001);
    }
    if (frog) {
        frog->isBerserk = false;
        frog->transform().SetLocalScale({1, 1, 1});
        frog->SetFrogTrueColor();
    }
    if (MunitionsManager* munitions = MunitionsManager::Instance()) munitions->StopFlammes();
    // Fury carries over from level to level: the counters stay and the bar is redrawn from their
    // sum, so 20 + 15 + 10 + 5 fills half of it and 100 or more all of it. Life is refilled.
    // Training leaves both as they stand.
    if (frog && !trainingMode) {
        const float fury =
            frog->fureurArme2Counter + frog->fureurArme3Counter + frog->fureurArme4Counter + frog->fureurbonusCounter;
        if (frog->BarreDeFureur) frog->BarreDeFureur->fillAmount = std::clamp(fury / 100.0f, 0.0f, 1.0f);
        frog->vieCounter = 1;
        if (frog->BarreDeVie) frog->BarreDeVie->fillAmount = 1;
    }
    StartRoutine(Constantes::MajBonusesButtons, MajBonusesButtons(false));
}

// With an index, only that fly leaves the list; an index out of range or an empty slot is ignored.
// Without one, the whole list is emptied: of 10 flies in an ordinary tour level, 3 of them toxic,
// 7 are destroyed and 3 move to keptOpponents and stay in the scene.
void Deroulement::LiberateOpponents(bool forceAll, std::optional<int32_t> index) {
    // Flies kept by an earlier call go now, in the index case too, so a kept fly outlives one
    // release and no more.
    for (const auto& fly : keptOpponents)
        if (fly) engine::Scene::Destroy(fly->sceneObject());
    keptOpponents.clear();
    if (index) {
        if (*index >= 0 && size_t(*index) < Opponents.size() && Opponents[size_t(*index)]) {
            // Taken before the erase, which drops the list's reference and moves the later flies
            // down one index.
            engine::SceneObject* obj = Opponents[size_t(*index)]->sceneObject();
            Opponents.erase(Opponents.begin() + *index);
            engine::Scene::Destroy(obj);
        }
        return;
    }
    for (const auto& fly : Opponents) {
        if (!fly) continue;
        // Without forceAll, training keeps its flies and the tour its toxic ones, but a boss or
        // clear-the-flies level keeps none.
        if (forceAll || (!fly->toxic && !trainingMode) || isDegagezLesMouchesStage || bossLevel)
            engine::Scene::Destroy(fly->sceneObject());
        else
            keptOpponents.push_back(fly);
    }
    Opponents.clear();
}

void Deroulement::LiberateBonuses() {
    // The name's length decides: an object with a name of 10 characters or fewer stays and one
    // with 11 goes, so renaming a bonus object can change its fate.
    for (Bonus* bonus : engine::Scene::Active().FindObjectsOfType<Bonus>(true))
        if (bonus->sceneObject()->name().size() > 10) engine::Scene::Destroy(bonus->sceneObject());
    for (engine::PointEffector2D* effector : engine::Scene::Active().FindObjectsOfType<engine::PointEffector2D>())
        engine::Scene::Destroy(effector->sceneObject());
}

// --- Button handlers -------------------------------------------------------------------------------------------

void Deroulement::uiBtnNouvellePartie_onClick() {
    std::lock_guard lock(syncLock());
    Ui::Show(uiGameModesPanel, true);
}

void Deroulement::uiBtnCurrentWorldTour_onClick() {
    Ui::Show(uiSelectLevelPanel, true);
    if (LevelSelector* selector = LevelSelector::Instance()) selector->OnSelectLevelPanelEnable();
}

void Deroulement::uiBtnEndStageSelectLevel_onClick() { uiBtnCurrentWorldTour_onClick(); }

void Deroulement::uiBtnPause_onClick() {
    // A finished level has nothing left to pause: its result panel stays.
    if (niveauTermine && !trainingMode && !tutorialMode) return;
    // The training pauses like a level; the menu's stop button leaves it.
    Pause();
    if (UIManager* ui = UIManager::Instance()) ui->AfficherMenu();
}

void Deroulement::uiBtnReprendre_onClick() {
    Reprendre();
    if (UIManager* ui = UIManager::Instance()) ui->CacherMenu();
    // Reprendre has cleared the selection. On a finished level the end buttons are still there, so
    // one of them is selected for the pad and the keys.
    if (niveauTermine && Ui::Shown(uiEndLevelButtons)) {
        if (Ui::Shown(uiBtnNextOrReload))
            Ui::Select(uiBtnNextOrReload);
        else
            Ui::Select(uiBtnEndStageSelectLevel);
    }
}

// Only records the request, and only once the level has ended; Update calls ReloadLevel or
// NextLevel and then lowers the flag.
void Deroulement::uiBtnNextOrReload_onClick() {
    std::lock_guard lock(syncLock());
    if (!niveauTermine) return;
    if (gagne)
        mustNextLevel = true;
    else
        mustReload = true;
}

void Deroulement::uiBtnQuitter_onClick() {
    // A level in play would be lost without a word: ask first.
    if (LevelInPlay() && uiConfirmQuitPanel) {
        Ui::Show(uiConfirmQuitPanel, true);
        // Ui::Select does nothing for an object already selected, so clearing first makes the
        // button receive the selection anew.
        Ui::ClearSelection();
        Ui::Select(uiBtnCancelConfirmQuit);
        return;
    }
    Quitter();
}

// --- Background and frames -------------------------------------------------------------------------------------

void Deroulement::OnApplicationPause(bool paused) {
    UIManager* ui = UIManager::Instance();
    if (paused && isInitialized && ui && !ui->isMenuOpen) {
        Pause();
        ui->AfficherMenu();
    }
}

// One press closes one thing: the first panel found shown, in this order, takes it. True means the
// press was used up, also for the two screens that handle it themselves, so Update does not run
// the chain again for the cancel action. Only Escape goes on to resume or pause when no panel is
// shown; the cancel action then gives false.
bool Deroulement::CancelChain(bool escape) {
    UIManager* ui = UIManager::Instance();
    const bool menuOpen = ui && ui->isMenuOpen;
    if (Ui::Shown(uiConfirmQuitPanel)) {
        uiBtnCancelConfirmQuit_onClick();
    } else if (Ui::Shown(uiInfoPanel)) {
        Ui::Show(uiInfoPanel, false);
        Ui::Select(uiBtnInfo);
    } else if (Ui::Shown(uiGameModesPanel)) {
        Ui::Show(uiGameModesPanel, false);
    } else if (Ui::Shown(uiTutorialSelectionPanel)) {
        Ui::Show(uiTutorialSelectionPanel, false);
    } else if (Ui::Shown(uiShoppingCartPanel) && !Ui::Shown(uiStuffListPanel)) {
        Ui::Show(uiShoppingCartPanel, false);
    } else if (Ui::Shown(uiArsenalPanel)) {
        Ui::Show(uiArsenalPanel, false);
        // The arsenal opens from the menu or from the end of a level, and the selection goes back
        // to the button on that side.
        const auto& target = menuOpen ? uiBtnArsenalPanel : uiBtnEndLevelArsenalPanel;
        Ui::Select(target);
    } else if (Ui::Shown(uiConfirmWipeDataPanel)) {
        if (SavedGameManager* saved = SavedGameManager::Instance()) saved->uiBtnCancelConfirmWipeData_onClick();
    } else if (Ui::Shown(uiWipeDataPanel)) {
        if (SavedGameManager* saved = SavedGameManager::Instance()) saved->uiBtnCloseWipeDataPanel_onClick();
    } else if (Ui::Shown(uiOptionsPanel)) {
        Ui::Show(uiOptionsPanel, false);
        Ui::Select(uiBtnOptions);
    } else if (Ui::Shown(uiSelectLevelPanel)) {
        // The world tour handles its own back press: it knows which button leads back to it.
    } else if (ui && Ui::Shown(ui->uiStuffCategoriesPanel)) {
        // So do the customisation screens, one of their panels a press.
    } else if (escape && jeuEnPause) {
        uiBtnReprendre_onClick();
    } else if (escape && !menuOpen) {
        uiBtnPause_onClick();
    } else {
        return false;
    }
    return true;
}

// Panels and input come first and run even when paused; the end-of-level work further down needs a
// live game. An open control mapper suspends the whole method, so keys pressed while remapping do
// not act on the game.
void Deroulement::Update() {
    std::lock_guard lock(syncLock());
    if (controlmapper && controlmapper->isOpen()) return;
    if (!input) return;
    // The options changed under the screen (read at start-up, or the settings wiped).
    if (isInitialized && playerOptionsShown != PlayerOptions::Current().revision) ShowPlayerOptions();
    UIManager* ui = UIManager::Instance();
    const bool menuOpen = ui && ui->isMenuOpen;
    engine::EventSystem* events = engine::EventSystem::current();
    // False when there is no event system, so the selections below are then not attempted.
    const bool nothingSelected = events && !events->currentSelectedGameObject();

    if (!Ui::Shown(uiInfoPanel) && Ui::Shown(uiOptionsPanel) && !Ui::Shown(uiWipeDataPanel) &&
        !Ui::Shown(uiConfirmWipeDataPanel)) {
        // Gives the pad and the keys a starting point again when the options are in front and the
        // selection was lost.
        if (nothingSelected) Ui::Select(uiBtnKeymapRemapper);
    } else if (!Ui::Shown(uiInfoPanel) && !Ui::Shown(uiOptionsPanel) && Ui::Shown(uiGamePadPanel) &&
               Ui::Shown(uiGamePadPanelGamepadSubPanel) && nothingSelected && trainingMode &&
               uiBtnKeymapRemapperFromTraining) {
        Ui::Select(uiBtnKeymapRemapperFromTraining);
    }

    // One cancel per frame, even when Escape is also bound to the cancel action.
    bool cancelled = false;
    if (input->EscapeDown()) cancelled = CancelChain(true);
    // Runs only if Escape found nothing to do, so one key bound to both cannot close two panels in
    // a frame.
    if (!cancelled && input->ActionDown("UICancel")) CancelChain(false);

    if (input->ActionDown("Pause") && !jeuEnPause && !(ui && ui->isMenuOpen) && !Ui::Shown(uiSelectLevelPanel) &&
        !Ui::Shown(uiArsenalPanel))
        uiBtnPause_onClick();

    if (input->ActionDown("Bonus1")) uiBtnBonus1_onClick();
    if (input->ActionDown("Bonus2")) uiBtnBonus2_onClick();
    if (input->ActionDown("Bonus3")) uiBtnBonus3_onClick();
    if (input->ActionDown("Bonus4")) uiBtnBonus4_onClick();

    if (trainingMode) {
        const bool cancelHeld = input->Action("UICancel") || input->ActionDown("UICancel");
        const bool submitHeld =
            input->Action("UISubmit") || input->ActionDown("UISubmit") || input->LeftMouse() || input->LeftMouseDown();
        // The two buttons may come in either order, but one of them must go down in this very
        // frame: holding cancel and then pressing submit toggles the panel once, and keeping both
        // held does not toggle it again.
        const bool chord = (cancelHeld && (input->ActionDown("UISubmit") || input->LeftMouseDown())) ||
                           (input->ActionDown("UICancel") && submitHeld);
        if (chord) {
            if (Ui::Shown(uiGamePadPanel)) {
                Ui::Show(uiGamePadPanel, false);
            } else {
                Ui::Show(uiGamePadPanel, true);
                Ui::ClearSelection();
                Ui::Select(uiBtnKeymapRemapperFromTraining);
            }
        }
    }

    (void)menuOpen;
    // From here on only a running tour or training level counts. A reload or next-level request
    // raised meanwhile waits until the menu is closed and the game resumed.
    if (Ui::Shown(uiMenuPanel) || jeuEnPause || !isInitialized || tutorialMode) return;
    RobotFrog* frog = RobotFrog::Instance();
    // Started again whenever the motor has fallen to 0, so the vibration lasts as long as the
    // bonus.
    if (bonus3Activerouedentee && input->FirstMotorLevel() == 0 && frog) frog->VibrateLow(1.0f);
    if (niveauTermine) {
        if (!gagne) {
            // Once the message panel is up, the message is not asked for again.
            if (!Ui::Shown(uiMessagePanel) && ui) {
                ui->SetCorrectBtnNextOrReloadIcon(false);
                ui->AfficherMessageGlissantEtBoutonRetarde(
                    engine::Color{1, 0, 0, 1}, LocalizationManager::Localized(Constantes::MSG_LOSE),
                    LocalizationManager::Localized(Constantes::BTN_RETRY), true, 1);
            }
            // hasDringPlayed keeps the sound from starting over each time it ends.
            if (dringaudioSource && !dringaudioSource->isPlaying() && !hasDringPlayed) {
                dringaudioSource->Play();
                hasDringPlayed = true;
            }
        } else if (!Ui::Shown(uiMessagePanel) && ui) {
            ui->SetCorrectBtnNextOrReloadIcon(true);
            ui->AfficherMessageGlissantEtBoutonRetarde(engine::Color{0, 1, 0, 1},
                                                       LocalizationManager::Localized(Constantes::MSG_WIN),
                                                       LocalizationManager::Localized(Constantes::BTN_NEXT), true, 1);
        }
        // The flag is lowered after the level is rebuilt, and the message panel is hidden last, so
        // the new level starts without the old result.
        if (mustReload) {
            ReloadLevel(tutorialMode, trainingMode);
            mustReload = false;
            if (ui) ui->CacherMessageEtBouton();
        }
        if (mustNextLevel) {
            NextLevel(tutorialMode, trainingMode);
            mustNextLevel = false;
            if (ui) ui->CacherMessageEtBouton();
        }
    }
    // A new refresh rate (another screen, another mode) gets its own frame rate.
    if (currentTargetFrameRate > 2 && engine::Screen::currentResolution.refreshRate != chosenForRefreshRate) {
        // Reset first, so that a new refresh rate with no usable divisor leaves -1 and not the old
        // screen's rate: going from 60 to 83 gives -1, from 60 to 144 gives 72.
        engine::Application::targetFrameRate = -1;
        currentTargetFrameRate = -1;
        SetTargetFrameRate();
    }
}

}  // namespace Korvane::Tessalon
