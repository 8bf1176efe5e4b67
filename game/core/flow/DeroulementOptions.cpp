// The option handlers of the game flow controller, its settings file and its automation state.
#include "engine/audio/Audio.h"
#include "engine/automation/Automation.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/controllers/ControllerMapperFaceManager.h"
#include "game/core/base/EnumNames.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/StarsManager.h"
#include "game/economy/StuffState.h"
#include "game/level/Mouche.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/MunitionsState.h"

namespace Korvane::Tessalon {

namespace {
// Written at once: a choice the player just made must outlive a crash, and nothing saves at quit.
void SaveSettingNow() {
    if (SavedGameManager* saved = SavedGameManager::Instance()) saved->StartSave();
}
}  // namespace

void Deroulement::LoadSettings() {
    // The links are settings of the data folder; only web addresses come out of it.
    const UIManager::WebLinks links = UIManager::LoadWebLinks();
    homePageUrl = links.homePageUrl;
    manualUrl = links.manualUrl;
}

void Deroulement::ApplySoundChoice() { engine::Audio::SetGlobalVolume(isMute ? 0.0f : 1.0f); }

void Deroulement::uiBtnSound_onClick() {
    isMute = !isMute;
    ApplySoundChoice();
    if (UIManager* ui = UIManager::Instance()) ui->SetCorrectSoundIcon();
    SaveSettingNow();
}

void Deroulement::uiBtnToggleVibration_onValueChanged(bool value) {
    isVibrationAllowed = value;
    SaveSettingNow();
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
    Ui::ClearSelection();
    if (auto* bar = uiInfoPanel->GetComponentInChildren<engine::Scrollbar>(true)) Ui::Select(bar->sceneObject());
}

void Deroulement::uiBtnCloseInfoPanel_onClick() { Ui::Show(uiInfoPanel, false); }

void Deroulement::uiBtnReadManual_onClick() {
    if (!manualUrl.empty()) engine::Application::OpenURL(manualUrl);
}

void Deroulement::uiBtnKorvane_onClick() {
    if (!homePageUrl.empty()) engine::Application::OpenURL(homePageUrl);
}

void Deroulement::uiBtnCloseGameModesPanel_onClick() { Ui::Show(uiGameModesPanel, false); }
void Deroulement::uiBtnTutorial_onClick() { Ui::Show(uiTutorialSelectionPanel, true); }
void Deroulement::uiBtnCloseTutorialSelectionPanel_onClick() { Ui::Show(uiTutorialSelectionPanel, false); }

void Deroulement::uiBtnControlMapMentionInUIBar_onClick() { Ui::Show(uiGamePadPanel, !Ui::Shown(uiGamePadPanel)); }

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
    j["hasDringPlayed"] = hasDringPlayed;
    j["killedOpponents"] = killedOpponents;
    j["munitions"] = MunitionsStateJson();
    j["stuff"] = StuffStateJson();
    if (LoadingScreen* loading = LoadingScreen::Instance())
        j["loading"] = {{"value", loading->barValue}, {"maximum", loading->barMaximum}};
    StarsManager* wallet = StarsManager::Instance();
    j["nbStars"] = wallet ? wallet->nbStars : 0;
    j["currentTargetFrameRate"] = currentTargetFrameRate;
    j["targetFrameRate"] = engine::Application::targetFrameRate;
    j["isMute"] = isMute;
    j["isVibrationAllowed"] = isVibrationAllowed;
    j["bonuses"] = {nbBonus1, nbBonus2, nbBonus3, nbBonus4};
    j["bonusesActive"] = {bonus1Active, bonus2Activebouclierantibombe, bonus3Activerouedentee, bonus4ActiveMiniFrogs};
    engine::OrderedJson flies = engine::OrderedJson::array();
    for (const auto& fly : Opponents) {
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
    engine::OrderedJson panels = engine::OrderedJson::array();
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
        {"uiMessagePanel", &uiMessagePanel},
        {"uiGamePadPanel", &uiGamePadPanel},
        {"uiEndLevelButtons", &uiEndLevelButtons},
        {"uiKorvaneLoadingPanel", &uiKorvaneLoadingPanel},
        {"warningDeBombe", &warningDeBombe}};
    for (const auto& [name, ref] : named)
        if (*ref && (*ref)->activeInHierarchy()) panels.push_back(name);
    const std::pair<const char*, const engine::Ref<engine::Button>*> buttons[] = {
        {"uiBtnReprendre", &uiBtnReprendre},
        {"uiBtnNextOrReload", &uiBtnNextOrReload},
        {"uiBtnEndStageSelectLevel", &uiBtnEndStageSelectLevel}};
    for (const auto& [name, ref] : buttons)
        if (*ref && (*ref)->sceneObject()->activeInHierarchy()) panels.push_back(name);
    j["shown"] = std::move(panels);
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
            std::optional<int> n = c.contains("n") ? engine::JsonInt(c["n"], 1, 80) : std::nullopt;
            if (!n) throw engine::AutomationError("\"n\" is a level from 1 to 80");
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
