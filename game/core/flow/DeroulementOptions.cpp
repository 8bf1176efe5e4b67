// The option handlers of the game flow controller, its settings file and its automation state.
#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/automation/Automation.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/controllers/ControllerMapperFaceManager.h"
#include "game/core/base/EnumNames.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/StarsManager.h"
#include "game/economy/StuffState.h"
#include "game/level/Mouche.h"
#include "game/persistence/PlayerOptions.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/CameraShake.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/FrogState.h"
#include "game/player/MiniFrog.h"
#include "game/player/MunitionsState.h"
#include "game/player/RobotFrog.h"
#include "game/resources/LocalizationManager.h"
#include "game/resources/LocalizedText.h"

namespace Korvane::Tessalon {

namespace {
// Written at once: a choice the player just made must outlive a crash, and nothing saves at quit.
void SaveSettingNow() {
    if (SavedGameManager* saved = SavedGameManager::Instance()) saved->StartSave();
}

// A failed write is logged and nothing is rolled back: the handlers below have already changed the
// current options, and these stay in force.
void SaveOptionsNow(const PlayerOptions& options) {
    if (!options.Save()) engine::Log::Error("Deroulement", "Error writing the options to the preferences");
}

// The language button's turn: the device's, French, English, and round again.
LanguageChoice NextLanguage(LanguageChoice now) { return LanguageChoice((int(now) + 1) % 3); }

// The enum's value is the index, so the keys must keep the order of LanguageChoice: value 2 gives
// BTN_LANGUAGE_EN. A fourth choice needs both a key here and a new modulus in NextLanguage.
const char* LanguageKey(LanguageChoice choice) {
    static constexpr const char* keys[] = {"BTN_LANGUAGE_DEVICE", "BTN_LANGUAGE_FR", "BTN_LANGUAGE_EN"};
    return keys[int(choice)];
}
}  // namespace

void Deroulement::LoadSettings() {
    // The links are settings of the data folder; only web addresses come out of it.
    const UIManager::WebLinks links = UIManager::LoadWebLinks();
    homePageUrl = links.homePageUrl;
    manualUrl = links.manualUrl;
}

// Muting works on the global volume and leaves the music and effects volumes of PlayerOptions
// alone, so the sliders keep their settings through a mute.
void Deroulement::ApplySoundChoice() { engine::Audio::SetGlobalVolume(isMute ? 0.0f : 1.0f); }

// The flag is flipped first because ApplySoundChoice reads it; the save comes last so that it
// starts with the new value in place.
void Deroulement::uiBtnSound_onClick() {
    isMute = !isMute;
    ApplySoundChoice();
    if (UIManager* ui = UIManager::Instance()) ui->SetCorrectSoundIcon();
    SaveSettingNow();
}

// This flag goes through SaveSettingNow to the saved game, whereas the screen shake, the volumes
// and the language belong to PlayerOptions and go to the preferences.
void Deroulement::uiBtnToggleVibration_onValueChanged(bool value) {
    isVibrationAllowed = value;
    SaveSettingNow();
}

// The slider counts in tenths: 7 becomes 0.7, and 14 would be held at 1. The volume is applied
// before the save, so it takes effect even if writing fails. ShowPlayerOptions converts back and
// must keep the same factor of ten.
void Deroulement::uiSliderMusicVolume_onValueChanged(float tenths) {
    PlayerOptions& options = PlayerOptions::Current();
    options.musicVolume = std::clamp(tenths / 10, 0.0f, 1.0f);
    options.ApplyVolumes();
    SaveOptionsNow(options);
}

void Deroulement::uiSliderEffectsVolume_onValueChanged(float tenths) {
    PlayerOptions& options = PlayerOptions::Current();
    options.effectsVolume = std::clamp(tenths / 10, 0.0f, 1.0f);
    options.ApplyVolumes();
    SaveOptionsNow(options);
}

void Deroulement::uiBtnToggleScreenShake_onValueChanged(bool value) {
    PlayerOptions& options = PlayerOptions::Current();
    options.isScreenShakeAllowed = value;
    // Switching the option off also clears the duration of a shake already running; switching it
    // on leaves shakeDuration as it is.
    if (CameraShake* shake = CameraShake::Instance(); shake && !value) shake->shakeDuration = 0;
    SaveOptionsNow(options);
}

// The new choice is stored and saved first, then ShowPlayerOptions rewrites the button's label and
// starts the change of texts if the language in use differs.
void Deroulement::uiBtnLanguage_onClick() {
    PlayerOptions& options = PlayerOptions::Current();
    options.language = NextLanguage(options.language);
    SaveOptionsNow(options);
    ShowPlayerOptions();
}

// Copies the current options onto the controls, any of which may be missing. The WithoutNotify
// setters matter: ordinary ones would set off the value-changed handlers above, which save the
// options again.
void Deroulement::ShowPlayerOptions() {
    const PlayerOptions& options = PlayerOptions::Current();
    // Rounding puts the handle on a whole tenth whatever the stored fraction: 0.64 gives 6.4 and
    // shows as 6. The stored volume itself is not altered.
    if (uiSliderMusicVolume) uiSliderMusicVolume->SetValueWithoutNotify(std::round(options.musicVolume * 10));
    if (uiSliderEffectsVolume) uiSliderEffectsVolume->SetValueWithoutNotify(std::round(options.effectsVolume * 10));
    if (uiBtnToggleScreenShake) uiBtnToggleScreenShake->SetIsOnWithoutNotify(options.isScreenShakeAllowed);
    // The label keeps the choice's key, so a change of language writes it again too.
    if (uiTxtLanguage) {
        uiTxtLanguage->text = LocalizationManager::Localized(LanguageKey(options.language));
        if (auto* localized = uiTxtLanguage->sceneObject()->GetComponent<LocalizedText>())
            localized->key = LanguageKey(options.language);
    }
    // The switch runs as a routine, so the texts can still be in the old language when this method
    // returns. It starts only if the localization is ready and the chosen language is not the
    // current one, so refreshing the controls alone reloads nothing.
    LocalizationManager* texts = LocalizationManager::Instance();
    if (texts && texts->GetIsReady() && LocalizationManager::ChosenLanguage() != texts->currentLanguage)
        texts->StartRoutine("SwitchLanguage", texts->SwitchLanguage(LocalizationManager::ChosenLanguage()));
    // Records which revision of the options the controls now show; once the two numbers differ,
    // the controls are out of date.
    playerOptionsShown = options.revision;
}

// A paused level still counts as in play, since jeuEnPause is not tested. Training and tutorials
// do not count even while they run.
bool Deroulement::LevelInPlay() const { return isLevelReady && !niveauTermine && !trainingMode && !tutorialMode; }

void Deroulement::uiBtnOKConfirmQuit_onClick() {
    Ui::Show(uiConfirmQuitPanel, false);
    Quitter();
}

void Deroulement::uiBtnCancelConfirmQuit_onClick() {
    Ui::Show(uiConfirmQuitPanel, false);
    Ui::Select(uiBtnQuitter);
}

void Deroulement::uiBtnOptions_onClick() {
    Ui::Show(uiOptionsPanel, true);
    Ui::Select(uiBtnSound);
}

void Deroulement::uiBtnCloseOptionsPanel_onClick() {
    Ui::Show(uiOptionsPanel, false);
    Ui::ClearSelection();
}

void Deroulement::uiBtnInfo_onClick() {
    Ui::Show(uiInfoPanel, true);
    // Cleared first so that nothing stays selected behind the panel if it has no scrollbar; with
    // one, the selection goes straight to it.
    Ui::ClearSelection();
    if (auto* bar = uiInfoPanel->GetComponentInChildren<engine::Scrollbar>(true)) Ui::Select(bar->sceneObject());
}

void Deroulement::uiBtnCloseInfoPanel_onClick() { Ui::Show(uiInfoPanel, false); }

void Deroulement::uiBtnReadManual_onClick() {
    if (UIManager* ui = UIManager::Instance(); ui && !manualUrl.empty()) ui->OpenLink(manualUrl);
}

void Deroulement::uiBtnKorvane_onClick() {
    if (UIManager* ui = UIManager::Instance(); ui && !homePageUrl.empty()) ui->OpenLink(homePageUrl);
}

void Deroulement::uiBtnCloseGameModesPanel_onClick() { Ui::Show(uiGameModesPanel, false); }
void Deroulement::uiBtnTutorial_onClick() { Ui::Show(uiTutorialSelectionPanel, true); }
void Deroulement::uiBtnCloseTutorialSelectionPanel_onClick() { Ui::Show(uiTutorialSelectionPanel, false); }

// One button both opens and closes the panel. The panel's own visibility is the state, so the
// toggle stays right when something else has hidden it.
void Deroulement::uiBtnControlMapMentionInUIBar_onClick() { Ui::Show(uiGamePadPanel, !Ui::Shown(uiGamePadPanel)); }

// Gathers a snapshot of the flow and of the singletons around it. A missing singleton either
// leaves its key out ("loading", "vieCounter", "controller", "savedGame") or gives a neutral value
// (nbStars 0, isMenuOpen false), so a reader must test for the first kind. Automation commands
// rely on the key names.
std::string Deroulement::StateJson() const {
    engine::OrderedJson j;
    j["level"] = level;
    j["isInitialized"] = isInitialized;
    j["bossLevel"] = bossLevel;
    j["isMoulonLevel"] = isMoulonLevel;
    j["isDegagezLesMouchesStage"] = isDegagezLesMouchesStage;
    j["isBombLevel"] = isBombLevel;
    j["trainingMode"] = trainingMode;
    j["tutorialMode"] = tutorialMode;
    j["jeuEnPause"] = jeuEnPause;
    j["timeScale"] = engine::Time::timeScale;
    j["currentTimeScale"] = currentTimeScale;
    j["isLevelReady"] = isLevelReady;
    j["niveauTermine"] = niveauTermine;
    j["gagne"] = gagne;
    j["score"] = score;
    j["hasBeenBombed"] = hasBeenBombed;
    j["isJumping"] = detecteur && detecteur->isJumping;
    j["hasDringPlayed"] = hasDringPlayed;
    j["killedOpponents"] = killedOpponents;
    j["munitions"] = MunitionsStateJson();
    j["frog"] = FrogStateJson();
    // These two are lifted from the nested object, so "frog" has to be filled first; if it lacks
    // them they read as false and 0.
    j["isBerserk"] = j["frog"].value("isBerserk", false);
    j["angerDestructionPhase"] = j["frog"].value("angerDestructionPhase", 0);
    j["stuff"] = StuffStateJson();
    if (LoadingScreen* loading = LoadingScreen::Instance())
        j["loading"] = {{"value", loading->barValue}, {"maximum", loading->barMaximum}};
    StarsManager* wallet = StarsManager::Instance();
    j["nbStars"] = wallet ? wallet->nbStars : 0;
    j["currentTargetFrameRate"] = currentTargetFrameRate;
    j["targetFrameRate"] = engine::Application::targetFrameRate;
    j["isMute"] = isMute;
    j["isVibrationAllowed"] = isVibrationAllowed;
    const PlayerOptions& options = PlayerOptions::Current();
    // The plain volumes are the chosen values and the heard pair is what the audio mix reports, so
    // a script can check that a choice reached the mix.
    j["options"] = {{"musicVolume", options.musicVolume},
                    {"effectsVolume", options.effectsVolume},
                    {"isScreenShakeAllowed", options.isScreenShakeAllowed},
                    {"language", PlayerOptions::LanguageName(options.language)},
                    {"heardMusicVolume", engine::Audio::GetMixVolume(engine::AudioMix::Music)},
                    {"heardEffectsVolume", engine::Audio::GetMixVolume(engine::AudioMix::Effects)}};
    // This is the language the texts are in now, as opposed to the choice in "options"; the two
    // can disagree while SwitchLanguage is still running.
    if (LocalizationManager* texts = LocalizationManager::Instance())
        j["language"] = LocalizationManager::LanguageName(texts->currentLanguage);
    j["bonuses"] = {nbBonus1, nbBonus2, nbBonus3, nbBonus4};
    j["bonusesActive"] = {bonus1Active, bonus2Activebouclierantibombe, bonus3Activerouedentee, bonus4ActiveMiniFrogs};
    j["bonus1Active"] = bonus1Active;
    j["bonus2Activebouclierantibombe"] = bonus2Activebouclierantibombe;
    j["bonus3Activerouedentee"] = bonus3Activerouedentee;
    j["bonus4ActiveMiniFrogs"] = bonus4ActiveMiniFrogs;
    engine::OrderedJson minis = engine::OrderedJson::array();
    for (const engine::Ref<MiniFrog>& mini : {miniFrog1, miniFrog2}) {
        // A missing mini frog is skipped, so the position in this array does not identify it: with
        // miniFrog1 absent, miniFrog2 is entry 0.
        if (!mini) continue;
        const engine::Vector3 at = mini->transform().position();
        minis.push_back({{"shown", mini->sceneObject()->activeSelf()},
                         {"position", {at.x, at.y}},
                         {"isTourelle", mini->isTourelle}});
    }
    j["miniFrogs"] = std::move(minis);
    if (RobotFrog* frog = RobotFrog::Instance()) j["vieCounter"] = frog->vieCounter;
    engine::OrderedJson flies = engine::OrderedJson::array();
    for (const auto& fly : Opponents) {
        // Unlike the mini frogs, an empty slot is written as null, so that entry i here stays slot
        // i of Opponents.
        if (!fly) {
            flies.push_back(nullptr);
            continue;
        }
        flies.push_back({{"kind", std::string(EnumName(fly->TypeMouche))},
                         {"resistance", fly->ResistanceActuelle},
                         {"activated", fly->isActivated},
                         {"eaten", fly->isEaten},
                         {"lost", fly->isLost}});
    }
    j["Opponents"] = std::move(flies);
    j["keptOpponents"] = keptOpponents.size();
    UIManager* ui = UIManager::Instance();
    j["isMenuOpen"] = ui && ui->isMenuOpen;
    const engine::Image* resumeIcon = ui ? ui->uiBtnReprendreIcone.get() : nullptr;
    if (RobotFrog* frog = RobotFrog::Instance()) {
        const engine::Vector3 at = Helpers::WorldToScreenPosition2D(frog->transform().position());
        // The extents are offsets from the frog's screen position. With the frog at (400, 300) and
        // extents from (-20, -10) to (20, 30), frogBox is 380, 290, 420, 330.
        const engine::Rect body = frog->BodyScreenExtents();
        j["frogBox"] = {at.x + body.xMin(), at.y + body.yMin(), at.x + body.xMax(), at.y + body.yMax()};
    }
    if (ui) j["field"] = {ui->uiFieldScreenPointMinX, ui->uiFieldScreenPointMaxX, ui->uiFieldScreenPointMaxY};
    j["resumeIcon"] = resumeIcon && resumeIcon->sprite ? resumeIcon->sprite->name : std::string();
    engine::OrderedJson panels = engine::OrderedJson::array();
    // The table holds the addresses of the members, so no reference is copied. A panel that is not
    // entered here does not appear in "shown", whatever its state.
    const std::pair<const char*, const engine::Ref<engine::SceneObject>*> named[] = {
        {"uiMenuPanel", &uiMenuPanel},
        {"uiInfoPanel", &uiInfoPanel},
        {"uiGameModesPanel", &uiGameModesPanel},
        {"uiTutorialSelectionPanel", &uiTutorialSelectionPanel},
        {"uiOptionsPanel", &uiOptionsPanel},
        {"uiArsenalPanel", &uiArsenalPanel},
        {"uiShoppingCartPanel", &uiShoppingCartPanel},
        {"uiStuffListPanel", &uiStuffListPanel},
        {"uiSelectLevelPanel", &uiSelectLevelPanel},
        {"uiWipeDataPanel", &uiWipeDataPanel},
        {"uiConfirmWipeDataPanel", &uiConfirmWipeDataPanel},
        {"uiConfirmQuitPanel", &uiConfirmQuitPanel},
        {"uiMessagePanel", &uiMessagePanel},
        {"uiGamePadPanel", &uiGamePadPanel},
        {"uiEndLevelButtons", &uiEndLevelButtons},
        {"uiKorvaneLoadingPanel", &uiKorvaneLoadingPanel},
        {"warningDeBombe", &warningDeBombe}};
    // activeInHierarchy takes the parents into account: a panel switched on under a hidden parent
    // is not listed.
    for (const auto& [name, ref] : named)
        if (*ref && (*ref)->activeInHierarchy()) panels.push_back(name);
    const std::pair<const char*, const engine::Ref<engine::Button>*> buttons[] = {
        {"uiBtnReprendre", &uiBtnReprendre},
        {"uiBtnStopPractice", &uiBtnStopPractice},
        {"uiBtnNouvellePartie", &uiBtnNouvellePartie},
        {"uiBtnNextOrReload", &uiBtnNextOrReload},
        {"uiBtnEndStageSelectLevel", &uiBtnEndStageSelectLevel}};
    for (const auto& [name, ref] : buttons)
        if (*ref && (*ref)->sceneObject()->activeInHierarchy()) panels.push_back(name);
    j["shown"] = std::move(panels);
    // A hidden training text is reported as empty, while "message" and "levelTitle" below give
    // their text whether or not it is on screen.
    j["trainingMessage"] = uiTxtTrainingMessage && uiTxtTrainingMessage->sceneObject()->activeInHierarchy()
                               ? uiTxtTrainingMessage->text
                               : "";
    std::string message;
    if (ui && ui->uiTxtMessage) message = ui->uiTxtMessage->text;
    j["message"] = message;
    std::string title;
    if (uiTextNiveau) title = uiTextNiveau->text;
    j["levelTitle"] = title;
    if (ControllerMapperFaceManager* faces = ControllerMapperFaceManager::Instance())
        j["controller"] = faces->StateJson();
    if (SavedGameManager* saved = SavedGameManager::Instance())
        j["savedGame"] = {{"writeCount", saved->writeCount},
                          {"anotherCopyRunning", saved->anotherCopyRunning},
                          {"saveProblem", saved->saveProblemKey},
                          {"noticeShown", saved->uiSaveProblemPanel && saved->uiSaveProblemPanel->activeInHierarchy()},
                          {"noticeText", saved->uiTxtSaveProblem ? saved->uiTxtSaveProblem->text : std::string()}};
    return j.dump();
}

// The handlers look up Deroulement when a command arrives and keep no pointer to it, so they can
// be registered before the flow exists.
void RegisterGameAutomation() {
    engine::Automation::Get().AddModule([](engine::Automation& a) {
        a.Register("state", [](const engine::Json&) {
            Deroulement* flow = Deroulement::Instance();
            if (!flow) throw engine::AutomationError("the game flow is not running");
            return engine::ParseJson(flow->StateJson());
        });
        // Plays level N as the resume button plays a saved level N (what --level does at start-up).
        a.Register("level", [](const engine::Json& c) {
            Deroulement* flow = Deroulement::Instance();
            if (!flow || !flow->isInitialized) throw engine::AutomationError("the game flow is not running");
            // A missing "n" and one that JsonInt turns down both end as nullopt and get the same
            // error, before the flow is touched. The bound of 80 matches kLastLevel in
            // LevelToResume.
            std::optional<int> n = c.contains("n") ? engine::JsonInt(c["n"], 1, 80) : std::nullopt;
            if (!n) throw engine::AutomationError("\"n\" is a level from 1 to 80");
            // These fields are set before the resume handler is called, so that it finds the game
            // unpaused, started and at the requested level.
            flow->jeuEnPause = false;
            flow->level = *n;
            flow->hasGameStarted = true;
            flow->uiBtnReprendre_onClick();
            if (UIManager* ui = UIManager::Instance()) ui->CacherMessageEtBouton();  // an ended level's message
            return engine::Json{{"level", flow->level}};
        });
    });
}

}  // namespace Korvane::Tessalon
