// The game flow's start-up: it waits for the other managers, shows the saved game, binds the buttons, loads its
// sounds, places the bomb and opens the menu (or the saved level asked for on the command line).
#include "engine/assets/AssetBundle.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/LevelSelector.h"
#include "game/economy/StuffManager.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/persistence/SavedGameManager.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

// Runs the start-up as one coroutine, in an order the later steps depend on. The guard is a local
// of the coroutine, so syncLock() stays held across every wait below until the routine ends, not
// just until the first co_await.
engine::Routine Deroulement::StartUp() {
    std::lock_guard lock(syncLock());
    // Until the game is up, frames are not paced: one-frame waits must not stretch the loading.
    engine::Application::uncapped = true;
    // Must come first: the steps below use LoadingScreen::Instance() and
    // AssetsLoadingHelper::Instance() without a null check, and this wait is what guarantees that
    // both exist.
    co_await WaitForTheOtherManagers();
    LoadingScreen* loading = LoadingScreen::Instance();
    loading->ProgressOnLoad(1);
    ShowTheSavedGame();
    loading->ProgressOnLoad(2);
    BindHandlers();
    loading->ProgressOnLoad(1);
    // Reports 11 steps of its own, 4 for the named sounds and 7 for the stars. With the 1 + 2 + 1
    // reported here, the start-up moves the bar by 15, so adding or dropping a sound changes that
    // sum.
    co_await LoadSounds(*loading);
    PlaceTheBomb();
    OpenTheMenu();

    // Done after OpenTheMenu, so the settings are loaded, the buttons bound and the menu open,
    // just as when a player presses the button.
    if (startLevel > 0) {
        // As the main menu's resume button with a saved level.
        level = startLevel;
        // Cleared once copied into level, so the request is honoured a single time.
        startLevel = 0;
        hasGameStarted = true;
        uiBtnReprendre_onClick();
    }
}

// Waits in two stages, testing once a frame: first for the saved game alone, then for everything
// else. A manager that never becomes ready holds the start-up here, as there is no timeout.
engine::Routine Deroulement::WaitForTheOtherManagers() {
    while (!SavedGameManager::Instance() || !SavedGameManager::Instance()->isInitialized) co_await engine::NextFrame();
    // Set between the two waits, once the saved game is initialized, so a muted game is already
    // silent while the remaining managers load.
    engine::Audio::SetGlobalVolume(isMute ? 0.0f : 1.0f);
    // Looks every instance up again on each call, because a manager may not exist yet on the first
    // frames.
    auto othersReady = [] {
        LocalizationManager* texts = LocalizationManager::Instance();
        AssetsLoadingHelper* assets = AssetsLoadingHelper::Instance();
        SpriteFactory* factory = SpriteFactory::Instance();
        SceneManager* builder = SceneManager::Instance();
        LevelSelector* selector = LevelSelector::Instance();
        LoadingScreen* loading = LoadingScreen::Instance();
        // The customisation too: its screens open from the menu, and its loading is part of the bar.
        StuffManager* stuff = StuffManager::Instance();
        // Each pointer is tested before its flag is read; the short circuit keeps a missing
        // manager from being dereferenced.
        return texts && texts->GetIsReady() && assets && assets->isInitialized && factory && factory->isInitialized &&
               builder && builder->isInitialized && selector && selector->isInitialized && loading &&
               loading->isInitialized && stuff && stuff->isInitialized;
    };
    while (!othersReady()) co_await engine::NextFrame();
}

void Deroulement::ShowTheSavedGame() {
    // Level 0 means that no tour level has been reached, so there is nothing to resume and the
    // button is hidden. Leaving a practice mode applies the same rule.
    Ui::Show(uiBtnReprendre, level > 0);
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetCorrectSoundIcon();
        ui->SetCorrectIconeReprendre();
        ui->SetCorrectUIBarModeIcon();
    }
}

// Ties each button to its member function. It runs once, from StartUp, before the menu is opened,
// so the menu's buttons already have their handlers when the player sees them.
void Deroulement::BindHandlers() {
    Ui::OnClick(uiBtnPause, this, &Deroulement::uiBtnPause_onClick);
    Ui::OnClick(uiBtnReprendre, this, &Deroulement::uiBtnReprendre_onClick);
    // Shares its handler with uiBtnStopTraining below: both buttons leave whichever practice mode
    // is running, and a change to that handler affects both.
    Ui::OnClick(uiBtnStopPractice, this, &Deroulement::uiBtnStopTraining_onClick);
    Ui::OnClick(uiBtnCurrentWorldTour, this, &Deroulement::uiBtnCurrentWorldTour_onClick);
    Ui::OnClick(uiBtnNouvellePartie, this, &Deroulement::uiBtnNouvellePartie_onClick);
    Ui::OnClick(uiBtnQuitter, this, &Deroulement::uiBtnQuitter_onClick);
    Ui::OnClick(uiBtnNextOrReload, this, &Deroulement::uiBtnNextOrReload_onClick);
    Ui::OnClick(uiBtnBonus1, this, &Deroulement::uiBtnBonus1_onClick);
    Ui::OnClick(uiBtnBonus2, this, &Deroulement::uiBtnBonus2_onClick);
    Ui::OnClick(uiBtnBonus3, this, &Deroulement::uiBtnBonus3_onClick);
    Ui::OnClick(uiBtnBonus4, this, &Deroulement::uiBtnBonus4_onClick);
    Ui::OnClick(uiBtnTraining, this, &Deroulement::uiBtnTraining_onClick);
    Ui::OnClick(uiBtnTutorial, this, &Deroulement::uiBtnTutorial_onClick);
    Ui::OnClick(uiBtnReloadTraining, this, &Deroulement::uiBtnReloadTraining_onClick);
    Ui::OnClick(uiBtnStopTraining, this, &Deroulement::uiBtnStopTraining_onClick);
    Ui::OnClick(uiBtnCommonBasicsTutorial, this, &Deroulement::uiBtnCommonBasicsTutorial_onClick);
    Ui::OnClick(uiBtnBonusesTutorial, this, &Deroulement::uiBtnBonusesTutorial_onClick);
    Ui::OnClick(uiBtnTrainingPreviousStep, this, &Deroulement::uiBtnTrainingPreviousStep_onClick);
    Ui::OnClick(uiBtnTrainingNextStep, this, &Deroulement::uiBtnTrainingNextStep_onClick);
    Ui::OnClick(uiBtnCloseTutorialSelectionPanel, this, &Deroulement::uiBtnCloseTutorialSelectionPanel_onClick);
    Ui::OnClick(uiBtnCloseGameModesPanel, this, &Deroulement::uiBtnCloseGameModesPanel_onClick);
    Ui::OnClick(uiBtnCloseInfoPanel, this, &Deroulement::uiBtnCloseInfoPanel_onClick);
    Ui::OnClick(uiBtnKorvane, this, &Deroulement::uiBtnKorvane_onClick);
    Ui::OnClick(uiBtnReadManual, this, &Deroulement::uiBtnReadManual_onClick);
    Ui::OnClick(uiBtnInfo, this, &Deroulement::uiBtnInfo_onClick);
    Ui::OnClick(uiBtnSound, this, &Deroulement::uiBtnSound_onClick);
    Ui::OnClick(uiBtnEndStageSelectLevel, this, &Deroulement::uiBtnEndStageSelectLevel_onClick);
    Ui::OnClick(uiBtnOptions, this, &Deroulement::uiBtnOptions_onClick);
    Ui::OnClick(uiBtnCloseOptionsPanel, this, &Deroulement::uiBtnCloseOptionsPanel_onClick);
    Ui::OnClick(uiBtnControlMapMentionInUIBar, this, &Deroulement::uiBtnControlMapMentionInUIBar_onClick);
    // Toggles and sliders pass a value, so they take a listener instead of Ui::OnClick. The lambda
    // captures nothing and asks for the controller when the event comes; with no controller the
    // change is ignored.
    if (uiBtnToggleVibration) {
        uiBtnToggleVibration->onValueChanged.AddListener([](bool value) {
            if (Deroulement* flow = Deroulement::Instance()) flow->uiBtnToggleVibration_onValueChanged(value);
        });
    }
    WireOptions();
}

// Connects the options panel's widgets. A slider or toggle that isn't set is skipped, and the
// listeners look the controller up at each event as the vibration toggle's does.
void Deroulement::WireOptions() {
    if (uiSliderMusicVolume)
        uiSliderMusicVolume->onValueChanged.AddListener([](float v) {
            if (Deroulement* flow = Deroulement::Instance()) flow->uiSliderMusicVolume_onValueChanged(v);
        });
    if (uiSliderEffectsVolume)
        uiSliderEffectsVolume->onValueChanged.AddListener([](float v) {
            if (Deroulement* flow = Deroulement::Instance()) flow->uiSliderEffectsVolume_onValueChanged(v);
        });
    if (uiBtnToggleScreenShake)
        uiBtnToggleScreenShake->onValueChanged.AddListener([](bool value) {
            if (Deroulement* flow = Deroulement::Instance()) flow->uiBtnToggleScreenShake_onValueChanged(value);
        });
    Ui::OnClick(uiBtnLanguage, this, &Deroulement::uiBtnLanguage_onClick);
    Ui::OnClick(uiBtnOKConfirmQuit, this, &Deroulement::uiBtnOKConfirmQuit_onClick);
    Ui::OnClick(uiBtnCancelConfirmQuit, this, &Deroulement::uiBtnCancelConfirmQuit_onClick);
}

// The controller's own sounds.
engine::Routine Deroulement::LoadSounds(LoadingScreen& loading) {
    // Kept as a shared pointer for the whole routine, so the bundle outlives the waits between
    // clips. It may be null: the audio sources are then still created and the bar still advances,
    // only the clips stay empty.
    std::shared_ptr<engine::AssetBundle> sounds =
        AssetsLoadingHelper::Instance()->GetLoadedAssetBundle(AssetsBundlesEnum::sounds);
    // One row per sound: the clip's name in the bundle, the member that receives the source,
    // whether its sample data is requested during loading, and whether it moves the loading bar.
    struct Named {
        const char* clip;
        engine::Ref<engine::AudioSource>* source;
        bool preload;
        bool reports;
    };
    // The rows are loaded one after another in this order. Four of the five report progress;
    // "getready" does not, so turning its flag on would add a step to the bar.
    const Named named[] = {{"reveil-mecanique", &dringaudioSource, true, true},
                           {"victory", &victoryaudioSource, true, true},
                           {"ding", &bonusDingAudioSource, true, true},
                           {"getready", &getreadyAudioSource, false, false},
                           {"bossbonusx3", &bossbonusx3_audiosrc, false, true}};
    // Gives each caller a new source on the controller's own object, so these sounds can overlap.
    // playOnAwake is off so that nothing is heard until Play is called.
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
        // Without the bundle the source simply has no clip. Code that plays these sounds tests the
        // source and not the clip.
        if (sounds) {
            std::shared_ptr<engine::AssetRequest> request = sounds->LoadAssetAsync<engine::AudioClip>(n.clip);
            while (!request->isDone()) co_await engine::NextFrame();
            // A finished request can still yield no clip, for instance when the name isn't in the
            // bundle; the source then stays without one.
            if (auto clip = request->asset<engine::AudioClip>()) {
                if (n.preload) clip->LoadAudioData();
                // The member is tested again because frames have passed since it was filled, and
                // the source may be gone by now.
                if (*n.source) (*n.source)->clip = clip;
            }
        }
        // Counted even when the clip was not found, so the bar advances by the same amount
        // whatever the outcome.
        if (n.reports) loading.ProgressOnLoad(1);
    }
    // One source serves all seven star sounds; their clips are kept in separate members instead of
    // being attached here.
    starsAudioSource = addSource();
    std::shared_ptr<engine::AudioClip>* stars[] = {&star1AudioClip, &star2AudioClip, &star3AudioClip, &star4AudioClip,
                                                   &star5AudioClip, &star6AudioClip, &star7AudioClip};
    // Parallel to the array above: name i fills clip member i. A new star needs an entry in both
    // arrays and a higher bound in the loop.
    const char* starNames[] = {"star1_do1", "star2_mi1",  "star3_sol1", "star4_si1",
                               "star5_do2", "star6_add1", "star7_add2"};
    for (int i = 0; i < 7; ++i) {
        if (sounds) {
            std::shared_ptr<engine::AssetRequest> request = sounds->LoadAssetAsync<engine::AudioClip>(starNames[i]);
            while (!request->isDone()) co_await engine::NextFrame();
            *stars[i] = request->asset<engine::AudioClip>();
        }
        // As with the named sounds, a step is reported whether or not the clip was found.
        loading.ProgressOnLoad(1);
    }
}

// The bomb warning and the falling bomb's template, by the safe area of the start.
void Deroulement::PlaceTheBomb() {
    // xMax and yMax are the far edges of the safe area, not its size. With edges at 1920 and 1080
    // the warning is placed at screen point (960, 810), then converted to world coordinates.
    const engine::Rect safe = engine::Screen::safeArea();
    if (warningDeBombe)
        warningDeBombe->transform().SetPosition(
            Helpers::ScreenToWorldPosition2D(engine::Vector3{0.5f * safe.xMax(), 0.75f * safe.yMax(), 0}));
    if (bombe) bombe->transform().SetPosition({0, safe.yMax(), 0});
}

// Brings the game into its resting state behind the menu: settings read, normal time, no flies,
// loading panel gone. The frame pacing and the ready flag come last.
void Deroulement::OpenTheMenu() {
    LoadSettings();
    // The engine's time scale and the controller's own copy are set together; leaving a practice
    // mode resets the same pair.
    engine::Time::timeScale = 1;
    currentTimeScale = engine::Time::timeScale;
    Opponents.clear();
    keptOpponents.clear();
    Ui::Show(uiKorvaneLoadingPanel, false);
    if (UIManager* ui = UIManager::Instance()) ui->AfficherMenu();
    Ui::Show(uiBtnToGamepadLayout, false);
    Ui::Show(uiBtnToKeyboardMouseLayout, false);
    // Ends the unpaced loading begun in StartUp, then applies the target frame rate. Without this
    // line the game would go on running unpaced after the menu opens.
    engine::Application::uncapped = false;
    SetTargetFrameRate();
    StartRoutine(Constantes::MajBonusesButtons, MajBonusesButtons(false));
    // Set last, so whoever waits for this flag finds the menu open and the flow's state reset.
    isInitialized = true;
}

}  // namespace Korvane::Tessalon
