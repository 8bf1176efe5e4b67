#pragma once
// The game flow controller: owns a run of the game and the running level. It finishes the start-up, builds and
// restarts levels, pauses and resumes, reads the cancel and pause inputs every frame, plays the level timeline
// ("DeroulerLeNiveau"), and holds the in-level bonuses and the score of the level.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Options.h"
#include "game/core/base/BonusEnum.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/LevelEnum.h"
#include "game/core/base/Singleton.h"
#include "game/core/base/TutorialEnum.h"

namespace engine {
class Button;
class ControlMapper;
class Image;
class Player;
class RectTransform;
class Slider;
class SpriteRenderer;
class Text;
class Toggle;
}  // namespace engine

namespace Korvane::Tessalon {

class Mouche;
class DetecteurBombe;
class LoadingScreen;

// What the features read and ask of it is FlowState.
class Deroulement : public Singleton<Deroulement, FlowState> {
public:
    static std::recursive_mutex& syncLock();
    // Random waits and speech choices; seeded by --seed when given, else from the clock.
    static std::mt19937& _randomizer();

    int32_t playerId = 0;  // the input player whose actions are read

    // The flies of an ended level left flying until the next release (the level's own are FlowState's).
    std::vector<engine::Ref<Mouche>> keptOpponents;

    float score = 0;
    bool gagne = false;
    bool mustReload = false;  // the end-of-level button's request, carried out on the next frame
    bool mustNextLevel = false;
    bool hasDringPlayed = false;
    int32_t currentTargetFrameRate = -1;

    // Live copies of the falling bomb.
    engine::Ref<engine::SceneObject> newBombe, newBombe01, newBombe02, newBombe03, newBombe04, newBombe05, newBombe06,
        newBombe07, newBombe08, newBombe09;

    // In-level bonuses (their stocks and flags are FlowState's).
    float timeScaleDuBonus001 = 0.5f;

    // Score of the level.
    int32_t resistanceTotale = 0;
    int32_t resistanceMouchesBattues = 0;

    // Sounds, added to this object at start-up.
    engine::Ref<engine::AudioSource> dringaudioSource, victoryaudioSource, bonusDingAudioSource, getreadyAudioSource,
        bossbonusx3_audiosrc, starsAudioSource;
    std::shared_ptr<engine::AudioClip> star1AudioClip, star2AudioClip, star3AudioClip, star4AudioClip, star5AudioClip,
        star6AudioClip, star7AudioClip;

    // Scene references: panels.
    engine::Ref<engine::SceneObject> uiInfoPanel, uiGameModesPanel, uiTutorialSelectionPanel, uiOptionsPanel,
        uiArsenalPanel, uiShoppingCartPanel, uiStuffListPanel, uiSelectLevelPanel, uiWipeDataPanel,
        uiConfirmWipeDataPanel, uiMessagePanel, uiGamePadPanel, uiGamePadPanelGamepadSubPanel,
        uiGamePadPanelKeyboardMouseSubPanel, uiEndLevelButtons, uiKorvaneLoadingPanel;
    engine::Ref<engine::Button> uiBtnToGamepadLayout, uiBtnToKeyboardMouseLayout, uiBtnArsenalPanel,
        uiBtnEndLevelArsenalPanel, uiBtnKeymapRemapper, uiBtnKeymapRemapperFromTraining;
    engine::Ref<engine::ControlMapper> controlmapper;
    engine::Ref<engine::Text> uiTextNiveau, uiTextNiveau_surligne;
    engine::Ref<engine::SceneObject> bombe;           // the falling bomb's template (inactive)
    engine::Ref<engine::SceneObject> warningDeBombe;  // the bomb warning sign
    engine::Ref<DetecteurBombe> detecteur;
    engine::Ref<engine::SceneObject> bossStarsX3;

    // Buttons wired at start-up to the handler of the same name + "_onClick".
    engine::Ref<engine::Button> uiBtnPause, uiBtnReprendre, uiBtnCurrentWorldTour, uiBtnNouvellePartie, uiBtnQuitter,
        uiBtnBonus1, uiBtnBonus2, uiBtnBonus3, uiBtnBonus4, uiBtnTraining, uiBtnTutorial, uiBtnReloadTraining,
        uiBtnStopTraining, uiBtnCloseTutorialSelectionPanel, uiBtnCommonBasicsTutorial, uiBtnBonusesTutorial,
        uiBtnCloseGameModesPanel, uiBtnCloseInfoPanel, uiBtnKorvane, uiBtnReadManual, uiBtnInfo, uiBtnSound,
        uiBtnEndStageSelectLevel, uiBtnOptions, uiBtnCloseOptionsPanel, uiBtnControlMapMentionInUIBar;

    // Bonus bar.
    engine::Ref<engine::Text> uiTextBtnBonus1, uiTextBtnBonus2, uiTextBtnBonus3, uiTextBtnBonus4;
    engine::Ref<engine::Image> iconBtnBonus1, iconBtnBonus2, iconBtnBonus3, iconBtnBonus4;
    engine::Ref<engine::Image> timerBtnBonus1, timerBtnBonus2, timerBtnBonus3, timerBtnBonus4;
    engine::Ref<engine::SceneObject> glassShield;
    engine::Ref<engine::SpriteRenderer> glassShieldSR;
    engine::Ref<engine::SpriteRenderer> miniFrog1SR, miniFrog2SR, miniFrogBouche1SR, miniFrogBouche2SR,
        miniFrogBoucheDessus1SR, miniFrogBoucheDessus2SR;
    // The bonus bar slot by slot, indexed by BonusEnum: the stock and the slot's references.
    struct BonusSlot {
        int32_t FlowState::*stock;
        engine::Ref<engine::Button> Deroulement::*button;
        engine::Ref<engine::Image> Deroulement::*icon;
        engine::Ref<engine::Image> Deroulement::*ring;
        engine::Ref<engine::Text> Deroulement::*count;
    };
    static const std::array<BonusSlot, 4>& BonusSlots();

    // Score display.
    engine::Ref<engine::Slider> uiScoreSlider;
    engine::Ref<engine::SceneObject> uiScoreStarsPanel, uiAdditionalStarsPanel;
    engine::Ref<engine::SceneObject> uiScoreEtoile1, uiScoreEtoile2, uiScoreEtoile3, uiScoreEtoile4, uiScoreEtoile5,
        uiScoreEtoile6, uiScoreEtoile7;
    engine::Ref<engine::SceneObject> uiAdditionalEtoile1, uiAdditionalEtoile2, uiAdditionalEtoile3, uiAdditionalEtoile4,
        uiAdditionalEtoile5, uiAdditionalEtoile6, uiAdditionalEtoile7, uiAdditionalEtoile8;
    engine::Ref<engine::Text> uiTextHardcoreScoreBehindSlider, uiTextHardcoreScoreBehindSlider_surligne;
    engine::Ref<engine::RectTransform> uiTextHardcoreScoreBehindSlider_RT, uiTextHardcoreScoreBehindSlider_surligne_RT;
    using StarField = engine::Ref<engine::SceneObject> Deroulement::*;
    static const std::array<StarField, 7>& ScoreStars();       // uiScoreEtoile1 to 7
    static const std::array<StarField, 8>& AdditionalStars();  // uiAdditionalEtoile1 to 8
    // The result card under the message ribbon and its figures, written when a world-tour level ends.
    engine::Ref<engine::SceneObject> uiResultPanel;
    engine::Ref<engine::Text> uiTxtResultScore, uiTxtResultFliesDestroyed, uiTxtResultFliesLost, uiTxtResultStarsEarned;

    // Web links, read from the settings file of the data folder (http and https only).
    std::string homePageUrl;
    std::string manualUrl;

    int GetInitialLoadingEventsNumber() const;

    // Game flow.
    void NouvellePartie(bool tutorialMode, bool trainingMode) override;
    void NextLevel(bool tutorialMode, bool trainingMode);
    int32_t LevelToResume() const override;
    void ReloadLevel(bool tutorialMode, bool trainingMode);
    void Reprendre() override;
    void Pause();
    void Quitter();
    void ResetLevelValues() override;
    void LiberateOpponents(bool forceAll, std::optional<int32_t> index = std::nullopt) override;
    void LiberateBonuses() override;
    void SetTargetFrameRate();
    // The frame rate for a refresh rate: the largest divisor from 79 down to 24, or none.
    static std::optional<int> FrameRateFor(int refreshRate);
    // Kind flags from the level number (all false in training and tutorial), then the progress bar's maximum.
    void ComputeLevelKind();
    void ResetProgressBar();
    // The number the level's progress bar counts to.
    int ProgressMaximum() const;

    // Button handlers.
    void uiBtnPause_onClick();
    void uiBtnReprendre_onClick();
    void uiBtnNouvellePartie_onClick();
    void uiBtnQuitter_onClick();
    void uiBtnNextOrReload_onClick();
    void uiBtnCurrentWorldTour_onClick();
    void uiBtnEndStageSelectLevel_onClick();

    // Option handlers.
    void uiBtnSound_onClick();
    void uiBtnToggleVibration_onValueChanged(bool value);
    void uiBtnOptions_onClick();
    void uiBtnCloseOptionsPanel_onClick();
    void uiBtnInfo_onClick();
    void uiBtnCloseInfoPanel_onClick();
    void uiBtnReadManual_onClick();
    void uiBtnKorvane_onClick();
    void uiBtnCloseGameModesPanel_onClick();
    void uiBtnTutorial_onClick();
    void uiBtnCloseTutorialSelectionPanel_onClick();

    // The options kept in the preferences (PlayerOptions), and the quit confirmation over a level in play.
    engine::Ref<engine::Slider> uiSliderMusicVolume, uiSliderEffectsVolume;
    engine::Ref<engine::Toggle> uiBtnToggleScreenShake;
    engine::Ref<engine::Button> uiBtnLanguage;
    engine::Ref<engine::Text> uiTxtLanguage;
    engine::Ref<engine::SceneObject> uiConfirmQuitPanel;
    engine::Ref<engine::Button> uiBtnOKConfirmQuit, uiBtnCancelConfirmQuit;
    void uiSliderMusicVolume_onValueChanged(float tenths);
    void uiSliderEffectsVolume_onValueChanged(float tenths);
    void uiBtnToggleScreenShake_onValueChanged(bool value);
    void uiBtnLanguage_onClick();  // device's, French, English, in turn
    void uiBtnOKConfirmQuit_onClick();
    void uiBtnCancelConfirmQuit_onClick();
    // Puts the options' controls as the options stand (at start-up and after a settings wipe).
    void ShowPlayerOptions();
    void WireOptions();
    bool LevelInPlay() const;     // a world-tour level started and not ended: quitting loses it
    int playerOptionsShown = -1;  // the options' revision the controls show

    // The practice modes.
    void uiBtnTraining_onClick();
    void uiBtnCommonBasicsTutorial_onClick();
    void uiBtnBonusesTutorial_onClick();
    void uiBtnReloadTraining_onClick();
    void uiBtnStopTraining_onClick();
    engine::Routine DeroulerLeNiveauTraining();
    // The running tutorial's steps (TutorialCoach's): a line each in the training message panel, paged by its two
    // buttons; the next one on the last step leads back to the menu.
    void ShowTutorialStep(int step);
    bool IsLastTutorialStep() const;
    void uiBtnTrainingPreviousStep_onClick() { ShowTutorialStep(tutorialStep - 1); }
    void uiBtnTrainingNextStep_onClick();
    int tutorialStep = 0;
    // The tour's level when a practice mode began: leaving the mode brings it back, so the resume button never
    // trades the player's progress for practice's level 1.
    int32_t levelBeforePractice = 0;
    engine::Ref<engine::Button> uiBtnTrainingPreviousStep, uiBtnTrainingNextStep;
    engine::Ref<engine::Text> uiTxtTrainingMessage;
    void uiBtnControlMapMentionInUIBar_onClick();
    void ApplySoundChoice();

    // In-level bonuses.
    void uiBtnBonus1_onClick();
    void uiBtnBonus2_onClick();
    void uiBtnBonus3_onClick();
    void uiBtnBonus4_onClick();
    void StopBonus(BonusEnum bonus) override;
    void StopBonus3Immediate() override;
    void AddBonus(BonusEnum typeBonus, int qte) override;
    void SetBtnBonusInteractables(bool btnbonus1, bool btnbonus2, bool btnbonus3, bool btnbonus4);
    engine::Routine MajBonusesButtons(bool dingSound);
    engine::Routine AnimateBonusButton(engine::Ref<engine::Button> button);
    engine::Routine AnimateTimer(BonusEnum bonus);
    engine::Routine AnimateFadeIn(std::vector<engine::Ref<engine::SpriteRenderer>> renderers, engine::Color start);
    // The six mini-frog renderers: bodies, mouths, upper mouths.
    std::vector<engine::Ref<engine::SpriteRenderer>> MiniFrogRenderers() const;
    void ShowMiniFrogs(bool shown);

    // Score.
    void PreparerScore();
    void CalculerScore();
    void GagnerDesEtoiles();
    void AnimateMaxScore();
    engine::Routine AfficherLeScore();
    // Stars a won level earns (before the wallet is asked).
    int StarsEarned() const;
    // Writes the level's figures on the result card and shows it (world tour only).
    void ShowResultFigures();
    bool IsPerfectLevel() const;

    // The level timeline.
    engine::Routine DeroulerLeNiveau();
    // After fly i of n is released: the in-wave bomb's warning two flies ahead of it, then the bomb.
    void InWaveBombs(size_t i, size_t n);

    int32_t bombesLancees = 0;  // bomb copies dropped since the level's timeline began

    // Scheduled bombs of a bomb level: when, into which copies, at which columns.
    enum class BombEventKind { Warning, Bomb, ExtraBomb };
    struct BombEvent {
        float time;
        BombEventKind kind;
        std::vector<int> slots;        // 0 = newBombe, 1..9 = newBombe01..09
        std::vector<float> fractions;  // a row: screen-width fractions, one per copy
    };
    static const std::vector<BombEvent>& BombSchedule();
    engine::Ref<engine::SceneObject>& BombSlot(int slot);

    // What the frame handler reads from the keyboard and the input player; replaceable by tests.
    struct InputSource {
        virtual ~InputSource() = default;
        virtual bool EscapeDown() = 0;
        virtual bool ActionDown(const std::string& action) = 0;
        virtual bool Action(const std::string& action) = 0;
        virtual bool LeftMouseDown() = 0;
        virtual bool LeftMouse() = 0;
        virtual float FirstMotorLevel() = 0;
    };
    std::shared_ptr<InputSource> input;

    // "--level N": once started, play the world tour's level N as the resume button would with a saved N.
    static void AddFlags(engine::Options& options);
    // False (with the reason) for a value that is not a level number.
    static bool ApplyFlags(const engine::Options& options, std::string& error);
    static inline int32_t startLevel = 0;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // The state the automation's "state" command reports.
    std::string StateJson() const;

private:
    void StartTutorial(TutorialEnum which);
    void SetLevelTitle(const std::string& title);  // the bar's title and its highlighted copy
    // The running mode's routine: the training stream, or the level timeline outside the practice modes.
    void StartLevelRoutine();
    engine::Routine StartUp();
    // The start-up's steps, in their order.
    engine::Routine WaitForTheOtherManagers();
    void ShowTheSavedGame();
    void BindHandlers();
    engine::Routine LoadSounds(LoadingScreen& loading);
    void PlaceTheBomb();
    void OpenTheMenu();
    // The one preparation of a level, wherever a level starts: the last level's flies (all of them, or all but those
    // an ended level leaves flying) and pickups let go, this level's flies built, and its values reset; a level of
    // the tour or of the practice modes also works out its kind and resets the progress bar.
    struct LevelPreparation {
        enum class Flies {
            ForTheMode,       // the current level's, as the mode builds them (none in a tutorial)
            ForTheModeAgain,  // the same, as a retry builds them
            OfLevel,          // those of `fliesLevel`, whatever the mode
        };
        bool letAllFliesGo = false;
        Flies flies = Flies::ForTheMode;
        int fliesLevel = 0;
        bool trainingFlies = false;  // with OfLevel: as the training builds them
        bool kindAndProgress = true;
    };
    void PrepareLevel(const LevelPreparation& preparation);
    void RebuildOpponents(bool reloading);
    void UseBonus(int n);
    bool CancelChain(bool escape);
    void DropBomb(engine::Ref<engine::SceneObject>& slot, bool fixed, float wantedScreenX);
    void LoadSettings();
    int chosenForRefreshRate = -1;  // the refresh rate the frame rate was chosen for
};

// The "state" automation command; call once from main.
void RegisterGameAutomation();

}  // namespace Korvane::Tessalon
