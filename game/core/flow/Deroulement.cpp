#include "game/core/flow/Deroulement.h"

#include <chrono>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/remap/ControlMapper.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/Helpers.h"
#include "game/core/flow/BulleBDManager.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/LevelSelector.h"
#include "game/level/Bonus.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/level/TwinklingStar.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

// The features reach this manager as FlowState::Instance().
[[maybe_unused]] const bool kFlowStateReachable =
    (FlowState::reach = []() -> FlowState* { return Deroulement::Instance(); }, true);

namespace {

// Keyboard from the engine, actions from the input player once the input module runs.
struct DeviceInput : Deroulement::InputSource {
    int playerId = 0;
    engine::Player* PlayerOrNull() const {
        engine::InputManager& im = engine::InputManager::Get();
        if (!im.isReady()) return nullptr;
        for (const auto& p : im.players())
            if (p->id == playerId) return p.get();
        return nullptr;
    }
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

bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj && obj->activeSelf(); }
template <class C>
bool Shown(const engine::Ref<C>& c) {
    return c && c->sceneObject()->activeSelf();
}
void Show(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
template <class C>
void Show(const engine::Ref<C>& c, bool shown) {
    if (c) c->sceneObject()->SetActive(shown);
}

bool EndsWith(int32_t level, char digit) {
    const std::string text = std::to_string(level);
    return !text.empty() && text.back() == digit;
}

void Say(const char* key) {
    if (BulleBDManager* bulle = BulleBDManager::Instance())
        bulle->StartRoutine(Constantes::SaySomething, bulle->SaySomething(key));
}

std::string Localized(const char* key) {
    LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

}  // namespace

std::recursive_mutex& Deroulement::syncLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::mt19937& Deroulement::_randomizer() {
    static std::mt19937 generator(engine::Application::seed
                                      ? uint32_t(*engine::Application::seed)
                                      : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

int Deroulement::GetInitialLoadingEventsNumber() const {
    return 15;
}

void Deroulement::AddFlags(engine::Options& options) {
    options.Add({"--level", "N", "start the world tour's level N at once (1 to 80), as resuming a saved level N"});
}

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
    if (!input) {
        auto device = std::make_shared<DeviceInput>();
        device->playerId = playerId;
        input = device;
    }
    StartRoutine("StartUp", StartUp());
}

engine::Routine Deroulement::StartUp() {
    std::lock_guard lock(syncLock());
    // Until the game is up, frames are not paced: one-frame waits must not stretch the loading.
    engine::Application::uncapped = true;
    while (!SavedGameManager::Instance() || !SavedGameManager::Instance()->isInitialized)
        co_await engine::NextFrame();
    engine::Audio::SetGlobalVolume(isMute ? 0.0f : 1.0f);
    auto othersReady = [] {
        LocalizationManager* texts = LocalizationManager::Instance();
        AssetsLoadingHelper* assets = AssetsLoadingHelper::Instance();
        SpriteFactory* factory = SpriteFactory::Instance();
        SceneManager* builder = SceneManager::Instance();
        LevelSelector* selector = LevelSelector::Instance();
        LoadingScreen* loading = LoadingScreen::Instance();
        return texts && texts->GetIsReady() && assets && assets->isInitialized && factory && factory->isInitialized &&
               builder && builder->isInitialized && selector && selector->isInitialized && loading &&
               loading->isInitialized;
    };
    while (!othersReady()) co_await engine::NextFrame();
    LoadingScreen* loading = LoadingScreen::Instance();
    loading->ProgressOnLoad(1);
    Show(uiBtnReprendre, level > 0);
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetCorrectSoundIcon();
        ui->SetCorrectIconeReprendre();
        ui->SetCorrectUIBarModeIcon();
    }
    loading->ProgressOnLoad(2);

    auto wire = [](const engine::Ref<engine::Button>& button, void (Deroulement::*handler)()) {
        if (button) button->onClick.AddListener([handler] {
                if (Deroulement* flow = Deroulement::Instance()) (flow->*handler)();
            });
    };
    wire(uiBtnPause, &Deroulement::uiBtnPause_onClick);
    wire(uiBtnReprendre, &Deroulement::uiBtnReprendre_onClick);
    wire(uiBtnCurrentWorldTour, &Deroulement::uiBtnCurrentWorldTour_onClick);
    wire(uiBtnNouvellePartie, &Deroulement::uiBtnNouvellePartie_onClick);
    wire(uiBtnQuitter, &Deroulement::uiBtnQuitter_onClick);
    wire(uiBtnNextOrReload, &Deroulement::uiBtnNextOrReload_onClick);
    wire(uiBtnBonus1, &Deroulement::uiBtnBonus1_onClick);
    wire(uiBtnBonus2, &Deroulement::uiBtnBonus2_onClick);
    wire(uiBtnBonus3, &Deroulement::uiBtnBonus3_onClick);
    wire(uiBtnBonus4, &Deroulement::uiBtnBonus4_onClick);
    wire(uiBtnTraining, &Deroulement::uiBtnTraining_onClick);
    wire(uiBtnTutorial, &Deroulement::uiBtnTutorial_onClick);
    wire(uiBtnReloadTraining, &Deroulement::uiBtnReloadTraining_onClick);
    wire(uiBtnStopTraining, &Deroulement::uiBtnStopTraining_onClick);
    wire(uiBtnCommonBasicsTutorial, &Deroulement::uiBtnCommonBasicsTutorial_onClick);
    wire(uiBtnBonusesTutorial, &Deroulement::uiBtnBonusesTutorial_onClick);
    wire(uiBtnTrainingPreviousStep, &Deroulement::uiBtnTrainingPreviousStep_onClick);
    wire(uiBtnTrainingNextStep, &Deroulement::uiBtnTrainingNextStep_onClick);
    wire(uiBtnCloseTutorialSelectionPanel, &Deroulement::uiBtnCloseTutorialSelectionPanel_onClick);
    wire(uiBtnCloseGameModesPanel, &Deroulement::uiBtnCloseGameModesPanel_onClick);
    wire(uiBtnCloseInfoPanel, &Deroulement::uiBtnCloseInfoPanel_onClick);
    wire(uiBtnKorvane, &Deroulement::uiBtnKorvane_onClick);
    wire(uiBtnReadManual, &Deroulement::uiBtnReadManual_onClick);
    wire(uiBtnInfo, &Deroulement::uiBtnInfo_onClick);
    wire(uiBtnSound, &Deroulement::uiBtnSound_onClick);
    wire(uiBtnEndStageSelectLevel, &Deroulement::uiBtnEndStageSelectLevel_onClick);
    wire(uiBtnOptions, &Deroulement::uiBtnOptions_onClick);
    wire(uiBtnCloseOptionsPanel, &Deroulement::uiBtnCloseOptionsPanel_onClick);
    wire(uiBtnControlMapMentionInUIBar, &Deroulement::uiBtnControlMapMentionInUIBar_onClick);
    if (uiBtnToggleVibration) {
        uiBtnToggleVibration->onValueChanged.AddListener([](bool value) {
            if (Deroulement* flow = Deroulement::Instance()) flow->uiBtnToggleVibration_onValueChanged(value);
        });
    }
    loading->ProgressOnLoad(1);

    // The controller's own sounds.
    std::shared_ptr<engine::AssetBundle> sounds =
        AssetsLoadingHelper::Instance()->GetLoadedAssetBundle(AssetsBundlesEnum::sounds);
    struct Named {
        const char* clip;
        engine::Ref<engine::AudioSource>* source;
        bool preload;
        bool reports;
    };
    const Named named[] = {{"reveil-mecanique", &dringaudioSource, true, true},
                           {"victory", &victoryaudioSource, true, true},
                           {"ding", &bonusDingAudioSource, true, true},
                           {"getready", &getreadyAudioSource, false, false},
                           {"bossbonusx3", &bossbonusx3_audiosrc, false, true}};
    auto addSource = [this] {
        auto* source = sceneObject()->AddComponent<engine::AudioSource>();
        source->priority = 1;
        source->volume = 1;
        source->loop = false;
        source->playOnAwake = false;
        return source;
    };
    for (const Named& n : named) {
        *n.source = addSource();
        if (sounds) {
            std::shared_ptr<engine::AssetRequest> request = sounds->LoadAssetAsync<engine::AudioClip>(n.clip);
            while (!request->isDone()) co_await engine::NextFrame();
            if (auto clip = request->asset<engine::AudioClip>()) {
                if (n.preload) clip->LoadAudioData();
                if (*n.source) (*n.source)->clip = clip;
            }
        }
        if (n.reports) loading->ProgressOnLoad(1);
    }
    starsAudioSource = addSource();
    std::shared_ptr<engine::AudioClip>* stars[] = {&star1AudioClip, &star2AudioClip, &star3AudioClip, &star4AudioClip,
                                                   &star5AudioClip, &star6AudioClip, &star7AudioClip};
    const char* starNames[] = {"star1_do1", "star2_mi1", "star3_sol1", "star4_si1",
                               "star5_do2", "star6_add1", "star7_add2"};
    for (int i = 0; i < 7; ++i) {
        if (sounds) {
            std::shared_ptr<engine::AssetRequest> request = sounds->LoadAssetAsync<engine::AudioClip>(starNames[i]);
            while (!request->isDone()) co_await engine::NextFrame();
            *stars[i] = request->asset<engine::AudioClip>();
        }
        loading->ProgressOnLoad(1);
    }

    const engine::Rect safe = engine::Screen::safeArea();
    if (warningDeBombe) {
        const engine::Vector3 at =
            Helpers::ScreenToWorldPosition2D(engine::Vector3{0.5f * safe.xMax(), 0.75f * safe.yMax(), 0});
        warningDeBombe->transform().SetPosition(at);
    }
    if (bombe) bombe->transform().SetPosition({0, safe.yMax(), 0});

    LoadSettings();
    engine::Time::timeScale = 1;
    currentTimeScale = engine::Time::timeScale;
    Opponents.clear();
    keptOpponents.clear();
    Show(uiKorvaneLoadingPanel, false);
    if (UIManager* ui = UIManager::Instance()) ui->AfficherMenu();
    Show(uiBtnToGamepadLayout, false);
    Show(uiBtnToKeyboardMouseLayout, false);
    engine::Application::uncapped = false;
    SetTargetFrameRate();
    StartRoutine(Constantes::MajBonusesButtons, MajBonusesButtons(false));
    isInitialized = true;

    if (startLevel > 0) {
        // As the main menu's resume button with a saved level.
        level = startLevel;
        startLevel = 0;
        hasGameStarted = true;
        uiBtnReprendre_onClick();
    }
}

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
    chosenForRefreshRate = engine::Screen::currentResolution.refreshRate;
}

void Deroulement::ComputeLevelKind() {
    const bool tour = !trainingMode && !tutorialMode;
    bossLevel = tour && level > 0 && EndsWith(level, '0');
    isMoulonLevel = tour && EndsWith(level, '3');
    isDegagezLesMouchesStage = tour && EndsWith(level, '4');
    isBombLevel = tour && EndsWith(level, '7');
}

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

void Deroulement::RebuildOpponents(bool reloading) {
    if (tutorialMode) return;
    Opponents.clear();
    if (SceneManager* builder = SceneManager::Instance())
        Opponents = builder->InitializeScene(level, false, trainingMode, reloading);
}

void Deroulement::StartLevelRoutine() {
    if (trainingMode) StartRoutine(Constantes::DeroulerLeNiveauTraining, DeroulerLeNiveauTraining());
    else if (!tutorialMode) StartRoutine(Constantes::DeroulerLeNiveau, DeroulerLeNiveau());
}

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
    LiberateOpponents(true);
    LiberateBonuses();
    if (trainingMode)
        if (SceneManager* builder = SceneManager::Instance()) builder->MAJTrainingSpeedCoef(5);
    RebuildOpponents(false);
    ComputeLevelKind();
    ResetProgressBar();
    ResetLevelValues();
    Show(uiBtnReprendre, true);
    hasGameStarted = true;
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetCorrectIconeReprendre();
        ui->SetCorrectUIBarModeIcon();
    }
    StartLevelRoutine();
    jeuEnPause = false;
    engine::Time::timeScale = 1;
    currentTimeScale = 1;
    if (frog) frog->ReinitFrog();
    isLevelReady = true;
    Say(Constantes::BULLE_BD_THOU_SHALL_NOT_PASS);
}

void Deroulement::NextLevel(bool tutorial, bool training) {
    isLevelReady = false;
    LiberateOpponents(false);
    LiberateBonuses();
    if (training) {
        tutorialMode = tutorial;
        trainingMode = true;
        level = 9;
    } else {
        StopAllRoutines();
        tutorialMode = tutorial;
        trainingMode = false;
        level += 1;
    }
    RebuildOpponents(false);
    ComputeLevelKind();
    ResetProgressBar();
    if (!tutorialMode && !trainingMode)
        if (SavedGameManager* saved = SavedGameManager::Instance()) saved->StartSave();
    ResetLevelValues();
    if (RobotFrog* frog = RobotFrog::Instance()) frog->ReinitFrog();
    if (!tutorialMode && !trainingMode) StartRoutine(Constantes::DeroulerLeNiveau, DeroulerLeNiveau());
    isLevelReady = true;
}

void Deroulement::ReloadLevel(bool tutorial, bool training) {
    (void)tutorial;
    (void)training;
    isLevelReady = false;
    LiberateOpponents(false);
    LiberateBonuses();
    RebuildOpponents(true);
    ComputeLevelKind();
    ResetProgressBar();
    ResetLevelValues();
    StopAllRoutines();
    // The reset's bonus display routine was stopped with the others: the stocks still need showing.
    StartRoutine(Constantes::MajBonusesButtons, MajBonusesButtons(false));
    StartLevelRoutine();
    if (RobotFrog* frog = RobotFrog::Instance()) frog->ReinitFrog();
    isLevelReady = true;
    Say(Constantes::BULLE_BD_THOU_SHALL_NOT_PASS);
}

void Deroulement::Reprendre() {
    std::lock_guard lock(syncLock());
    if (!jeuEnPause) {
        if (level == 0) {
            NouvellePartie(false, false);
            return;
        }
        isLevelReady = false;
        LiberateOpponents(true);
        LiberateBonuses();
        Opponents.clear();
        if (SceneManager* builder = SceneManager::Instance())
            Opponents = builder->InitializeScene(level, false, false, false);
        ComputeLevelKind();
        ResetProgressBar();
        ResetLevelValues();
        // A timeline of the level this one replaces must not go on beside the new one.
        StopRoutine(Constantes::DeroulerLeNiveau);
        StopRoutine(Constantes::DeroulerLeNiveauTraining);
        StartLevelRoutine();
        isLevelReady = true;
        hasGameStarted = true;
        Say(Constantes::BULLE_BD_THOU_SHALL_NOT_PASS);
    }
    Show(uiBtnReprendre, true);
    if (UIManager* ui = UIManager::Instance()) ui->SetCorrectIconeReprendre();
    if (RobotFrog* frog = RobotFrog::Instance()) frog->ReinitFrog();
    jeuEnPause = false;
    engine::Time::timeScale = currentTimeScale;
    ClearSelection();
}

void Deroulement::Pause() {
    std::lock_guard lock(syncLock());
    engine::Time::timeScale = 0;
    jeuEnPause = true;
}

void Deroulement::Quitter() { engine::Application::Quit(); }

void Deroulement::ResetLevelValues() {
    jeuEnPause = false;
    hasBeenBombed = false;
    Show(warningDeBombe, false);
    if (newBombe) engine::Scene::Destroy(newBombe.get());
    RobotFrog* frog = RobotFrog::Instance();
    if (!frog || !frog->malade) engine::Time::timeScale = 1;
    currentTimeScale = 1;
    const bool tour = !trainingMode && !tutorialMode;
    if (tour || level <= 1) killedOpponents = 0;
    if (tour) gagne = false;
    niveauTermine = false;
    bossLevel = level > 0 && EndsWith(level, '0') && tour;
    resistanceTotale = 0;
    resistanceMouchesBattues = 0;
    if (tour || level <= 1) score = 0;

    // The score display from the last level.
    for (auto* star : {uiScoreEtoile1.get(), uiScoreEtoile2.get(), uiScoreEtoile3.get(), uiScoreEtoile4.get(),
                       uiScoreEtoile5.get(), uiScoreEtoile6.get(), uiScoreEtoile7.get()}) {
        if (!star) continue;
        if (auto* twinkling = star->GetComponent<TwinklingStar>()) twinkling->Inanimate();
        star->SetActive(false);
    }
    if (uiScoreSlider) {
        uiScoreSlider->SetValue(0);
        uiScoreSlider->sceneObject()->SetActive(false);
    }
    for (auto* text : {uiTextHardcoreScoreBehindSlider.get(), uiTextHardcoreScoreBehindSlider_surligne.get()}) {
        if (!text) continue;
        text->text.clear();
        text->sceneObject()->SetActive(false);
    }
    Show(uiScoreStarsPanel, false);
    Show(uiAdditionalStarsPanel, false);
    Show(uiMessagePanel, false);
    for (auto* star : {uiAdditionalEtoile1.get(), uiAdditionalEtoile2.get(), uiAdditionalEtoile3.get(),
                       uiAdditionalEtoile4.get(), uiAdditionalEtoile5.get(), uiAdditionalEtoile6.get(),
                       uiAdditionalEtoile7.get(), uiAdditionalEtoile8.get()})
        if (star) star->SetActive(false);

    bonus1Active = false;
    bonus2Activebouclierantibombe = false;
    bonus3Activerouedentee = false;
    bonus4ActiveMiniFrogs = false;
    if (frog) frog->transform().SetLocalScale({1, 1, 1});
    if (dringaudioSource && dringaudioSource->isPlaying()) dringaudioSource->Stop();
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
    if (frog && !trainingMode) {
        const float fury = frog->fureurArme2Counter + frog->fureurArme3Counter + frog->fureurArme4Counter +
                           frog->fureurbonusCounter;
        if (frog->BarreDeFureur) frog->BarreDeFureur->fillAmount = std::clamp(fury / 100.0f, 0.0f, 1.0f);
        frog->vieCounter = 1;
        if (frog->BarreDeVie) frog->BarreDeVie->fillAmount = 1;
    }
    StartRoutine(Constantes::MajBonusesButtons, MajBonusesButtons(false));
}

void Deroulement::LiberateOpponents(bool forceAll, std::optional<int32_t> index) {
    for (const auto& fly : keptOpponents)
        if (fly) engine::Scene::Destroy(fly->sceneObject());
    keptOpponents.clear();
    if (index) {
        if (*index >= 0 && size_t(*index) < Opponents.size() && Opponents[size_t(*index)]) {
            engine::SceneObject* obj = Opponents[size_t(*index)]->sceneObject();
            Opponents.erase(Opponents.begin() + *index);
            engine::Scene::Destroy(obj);
        }
        return;
    }
    for (const auto& fly : Opponents) {
        if (!fly) continue;
        if (forceAll || (!fly->toxic && !trainingMode) || isDegagezLesMouchesStage || bossLevel)
            engine::Scene::Destroy(fly->sceneObject());
        else
            keptOpponents.push_back(fly);
    }
    Opponents.clear();
}

void Deroulement::LiberateBonuses() {
    for (Bonus* bonus : engine::Scene::Active().FindObjectsOfType<Bonus>(true))
        if (bonus->sceneObject()->name().size() > 10) engine::Scene::Destroy(bonus->sceneObject());
    for (engine::PointEffector2D* effector : engine::Scene::Active().FindObjectsOfType<engine::PointEffector2D>())
        engine::Scene::Destroy(effector->sceneObject());
}

void Deroulement::Select(engine::SceneObject* obj) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (events && obj && events->currentSelectedGameObject() != obj) events->SetSelectedGameObject(obj);
}

void Deroulement::ClearSelection() {
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
}

// --- Button handlers -------------------------------------------------------------------------------------------

void Deroulement::uiBtnNouvellePartie_onClick() {
    std::lock_guard lock(syncLock());
    Show(uiGameModesPanel, true);
}

void Deroulement::uiBtnCurrentWorldTour_onClick() {
    Show(uiSelectLevelPanel, true);
    if (LevelSelector* selector = LevelSelector::Instance()) selector->OnSelectLevelPanelEnable();
}

void Deroulement::uiBtnEndStageSelectLevel_onClick() { uiBtnCurrentWorldTour_onClick(); }

void Deroulement::uiBtnPause_onClick() {
    if (trainingMode) return uiBtnStopTraining_onClick();
    Pause();
    if (UIManager* ui = UIManager::Instance()) ui->AfficherMenu();
}

void Deroulement::uiBtnReprendre_onClick() {
    Reprendre();
    if (UIManager* ui = UIManager::Instance()) ui->CacherMenu();
    if (niveauTermine && Shown(uiEndLevelButtons)) {
        if (Shown(uiBtnNextOrReload))
            Select(uiBtnNextOrReload->sceneObject());
        else if (uiBtnEndStageSelectLevel)
            Select(uiBtnEndStageSelectLevel->sceneObject());
    }
}

void Deroulement::uiBtnNextOrReload_onClick() {
    std::lock_guard lock(syncLock());
    if (!niveauTermine) return;
    if (gagne)
        mustNextLevel = true;
    else
        mustReload = true;
}

void Deroulement::uiBtnQuitter_onClick() { Quitter(); }

// --- Background and frames -------------------------------------------------------------------------------------

void Deroulement::OnApplicationPause(bool paused) {
    UIManager* ui = UIManager::Instance();
    if (paused && isInitialized && ui && !ui->isMenuOpen) {
        Pause();
        ui->AfficherMenu();
    }
}

bool Deroulement::CancelChain(bool escape) {
    UIManager* ui = UIManager::Instance();
    const bool menuOpen = ui && ui->isMenuOpen;
    if (Shown(uiInfoPanel)) {
        Show(uiInfoPanel, false);
        if (uiBtnInfo) Select(uiBtnInfo->sceneObject());
    } else if (Shown(uiGameModesPanel)) {
        Show(uiGameModesPanel, false);
    } else if (Shown(uiTutorialSelectionPanel)) {
        Show(uiTutorialSelectionPanel, false);
    } else if (Shown(uiShoppingCartPanel) && !Shown(uiStuffListPanel)) {
        Show(uiShoppingCartPanel, false);
    } else if (Shown(uiArsenalPanel)) {
        Show(uiArsenalPanel, false);
        const auto& target = menuOpen ? uiBtnArsenalPanel : uiBtnEndLevelArsenalPanel;
        if (target) Select(target->sceneObject());
    } else if (Shown(uiConfirmWipeDataPanel)) {
        if (SavedGameManager* saved = SavedGameManager::Instance()) saved->uiBtnCancelConfirmWipeData_onClick();
    } else if (Shown(uiWipeDataPanel)) {
        if (SavedGameManager* saved = SavedGameManager::Instance()) saved->uiBtnCloseWipeDataPanel_onClick();
    } else if (Shown(uiOptionsPanel)) {
        Show(uiOptionsPanel, false);
        if (uiBtnOptions) Select(uiBtnOptions->sceneObject());
    } else if (Shown(uiSelectLevelPanel)) {
        // The world tour handles its own back press: it knows which button leads back to it.
    } else if (escape && jeuEnPause) {
        uiBtnReprendre_onClick();
    } else if (escape && !menuOpen) {
        uiBtnPause_onClick();
    } else {
        return false;
    }
    return true;
}

void Deroulement::Update() {
    std::lock_guard lock(syncLock());
    if (controlmapper && controlmapper->isOpen()) return;
    if (!input) return;
    UIManager* ui = UIManager::Instance();
    const bool menuOpen = ui && ui->isMenuOpen;
    engine::EventSystem* events = engine::EventSystem::current();
    const bool nothingSelected = events && !events->currentSelectedGameObject();

    if (!Shown(uiInfoPanel) && Shown(uiOptionsPanel) && !Shown(uiWipeDataPanel) && !Shown(uiConfirmWipeDataPanel)) {
        if (nothingSelected && uiBtnKeymapRemapper) Select(uiBtnKeymapRemapper->sceneObject());
    } else if (!Shown(uiInfoPanel) && !Shown(uiOptionsPanel) && Shown(uiGamePadPanel) &&
               Shown(uiGamePadPanelGamepadSubPanel) && nothingSelected && trainingMode &&
               uiBtnKeymapRemapperFromTraining) {
        Select(uiBtnKeymapRemapperFromTraining->sceneObject());
    }

    // One cancel per frame, even when Escape is also bound to the cancel action.
    bool cancelled = false;
    if (input->EscapeDown()) cancelled = CancelChain(true);
    if (!cancelled && input->ActionDown("UICancel")) CancelChain(false);

    if (input->ActionDown("Pause") && !jeuEnPause && !(ui && ui->isMenuOpen) && !Shown(uiSelectLevelPanel) &&
        !Shown(uiArsenalPanel))
        uiBtnPause_onClick();

    if (input->ActionDown("Bonus1")) uiBtnBonus1_onClick();
    if (input->ActionDown("Bonus2")) uiBtnBonus2_onClick();
    if (input->ActionDown("Bonus3")) uiBtnBonus3_onClick();
    if (input->ActionDown("Bonus4")) uiBtnBonus4_onClick();

    if (trainingMode) {
        const bool cancelHeld = input->Action("UICancel") || input->ActionDown("UICancel");
        const bool submitHeld = input->Action("UISubmit") || input->ActionDown("UISubmit") || input->LeftMouse() ||
                                input->LeftMouseDown();
        const bool chord = (cancelHeld && (input->ActionDown("UISubmit") || input->LeftMouseDown())) ||
                           (input->ActionDown("UICancel") && submitHeld);
        if (chord) {
            if (Shown(uiGamePadPanel)) {
                Show(uiGamePadPanel, false);
            } else if (uiGamePadPanel) {
                Show(uiGamePadPanel, true);
                ClearSelection();
                if (uiBtnKeymapRemapperFromTraining) Select(uiBtnKeymapRemapperFromTraining->sceneObject());
            }
        }
    }

    (void)menuOpen;
    if (Shown(uiMenuPanel) || jeuEnPause || !isInitialized || tutorialMode) return;
    RobotFrog* frog = RobotFrog::Instance();
    if (bonus3Activerouedentee && input->FirstMotorLevel() == 0 && frog) frog->VibrateLow(1.0f);
    if (niveauTermine) {
        if (!gagne) {
            if (!Shown(uiMessagePanel) && ui) {
                ui->SetCorrectBtnNextOrReloadIcon(false);
                ui->AfficherMessageGlissantEtBoutonRetarde(engine::Color{1, 0, 0, 1}, Localized(Constantes::MSG_LOSE),
                                                           Localized(Constantes::BTN_RETRY), true, 1);
            }
            if (dringaudioSource && !dringaudioSource->isPlaying() && !hasDringPlayed) {
                dringaudioSource->Play();
                hasDringPlayed = true;
            }
        } else if (!Shown(uiMessagePanel) && ui) {
            ui->SetCorrectBtnNextOrReloadIcon(true);
            ui->AfficherMessageGlissantEtBoutonRetarde(engine::Color{0, 1, 0, 1}, Localized(Constantes::MSG_WIN),
                                                       Localized(Constantes::BTN_NEXT), true, 1);
        }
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
        engine::Application::targetFrameRate = -1;
        currentTargetFrameRate = -1;
        SetTargetFrameRate();
    }
}

}  // namespace Korvane::Tessalon
