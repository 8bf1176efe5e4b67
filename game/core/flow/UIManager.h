#pragma once
// The menus, options and messages: switches the screen between the main menu and the in-level bars, slides the
// level's messages in and out, keeps the mode, sound and resume icons right, drives the progress bar, and
// measures the screen band the flying sprites must keep clear of the bars.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "game/core/base/MenuState.h"
#include "game/core/base/Singleton.h"

namespace engine {
class AssetBundle;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

// What the features read and ask of it is MenuState.
class UIManager : public Singleton<UIManager, MenuState> {
public:
    bool isInitialized = false;
    bool stopGetReady = false;  // a running get-ready message stops at its next step

    std::shared_ptr<engine::AssetBundle> uiBundle;
    std::shared_ptr<engine::Sprite> soundOffSprite, soundOnSprite, hardcoreIcon, nextIcon, reloadIcon, reloadLevelIcon,
        trainingIcon, tutorialIcon, globeIcon;

    // Main menu.
    engine::Ref<engine::SceneObject> uiMenuPanel;
    engine::Ref<engine::SceneObject> titleLayout;
    engine::Ref<engine::Button> uiBtnReprendre;
    engine::Ref<engine::Image> uiBtnReprendreIcone;
    engine::Ref<engine::Button> uiBtnCurrentWorldTour;
    engine::Ref<engine::Button> uiBtnKorvane;
    engine::Ref<engine::SceneObject> uiNbTotalEtoilesPanel;
    engine::Ref<engine::Image> soundIcon;

    // Menu sub-panels.
    engine::Ref<engine::SceneObject> uiInfoPanel, uiGameModesPanel, uiOptionsPanel, uiTutorialSelectionPanel,
        uiArsenalPanel, uiSelectLevelPanel, uiStuffCategoriesPanel, uiStuffListPanel, uiConfirmEquipStuffPanel,
        uiConfirmWipeDataPanel, uiWipeDataPanel, uiGamePadPanel;

    // In-level bars. The sprite limits are measured on the top bar, the weapons bar and the frog's cloud.
    engine::Ref<engine::SceneObject> uiBarPanel;  // the top bar (a layout rectangle)
    engine::Ref<engine::SceneObject> uiBarNiveauPanel;
    engine::Ref<engine::SceneObject> uiBarScorePanel;
    engine::Ref<engine::Image> uiBarModeIconImage;
    engine::Ref<engine::Slider> uiProgressionSlider;  // the level's progress bar
    engine::Ref<engine::Button> uiBtnControlMapMentionInUIBar;
    engine::Ref<engine::SceneObject> uiBonusBarPanel;
    engine::Ref<engine::SceneObject> uiArmesBarPanel;  // the weapons bar
    engine::Ref<engine::SceneObject> barreDeVieContainer, barreDeFureurContainer;
    engine::Ref<engine::SceneObject> nuageGlidyFrog;  // its sprite's height is the frog's band at the bottom

    // Training and tutorial bar.
    engine::Ref<engine::Button> uiBtnReloadTraining, uiBtnStopTraining, uiBtnTrainingPreviousStep,
        uiBtnTrainingNextStep;
    engine::Ref<engine::SceneObject> uiBtnTrainingMessagePanel;

    // The sliding message and the end-of-level buttons.
    engine::Ref<engine::SceneObject> uiMessagePanel;
    engine::Ref<engine::RectTransform> uiMessagePanelRectTransform;
    engine::Ref<engine::Text> uiTxtMessage, uiTxtMessage_surligne;
    engine::Ref<engine::Button> uiBtnNextOrReload;
    engine::Ref<engine::Text> uiTxtBtnNextOrReload;
    engine::Ref<engine::Image> btnNextOrReloadIcon;
    engine::Ref<engine::Button> uiBtnEndStageSelectLevel, uiBtnEndLevelArsenal;
    engine::Ref<engine::SceneObject> uiScoreStarsPanel, uiAdditionalStarsPanel, bossStarsX3;
    engine::Ref<engine::SceneObject> uiResultPanel;  // the level's figures under the ribbon

    // A slide in or out lasts as long as 20 frames at 60 per second, whatever the frame rate; real time.
    static constexpr float kSlideSeconds = 20.0f / 60.0f;
    static constexpr float kGetReadyHoldSeconds = 1.5f;
    static constexpr const char* kGetReadyText = "GET READY";

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;

    void AfficherMenu();
    void CacherMenu() override;
    void CacherMenuPanels();

    // Message over the level, then (when `bouton`) the end-of-level buttons `retardement` seconds later.
    void AfficherMessageGlissantEtBoutonRetarde(engine::Color color, std::string message, std::string buttonText,
                                                bool bouton, float retardement);
    void AfficherMessageEtBoutonRetarde(engine::Color color, std::string message, std::string buttonText, bool bouton,
                                        float retardement);
    // The message and buttons again over an ended level, after the menu closed.
    void AfficherMessageEtBouton();
    void AfficherBouton(std::string buttonText);
    void CacherMessageEtBouton() override;

    // Ends when the message has left the screen, or at its next step once stopGetReady is set.
    engine::Routine AfficherGetReadyGlissant();
    engine::Routine GlisseMessage();
    engine::Routine GlisseMessageRightToLeftThenLeftToRight();
    engine::Routine AfficherBoutonRetarde(float retardement);

    void SetCorrectUIBarModeIcon();
    void SetCorrectIconeReprendre();
    void SetCorrectSoundIcon();
    void SetCorrectBtnNextOrReloadIcon(bool success);

    void ResetUiProgressionSlider(std::optional<int> maxValue = std::nullopt,
                                  std::optional<int> currentValue = std::nullopt);
    void ProgressOnRoad(int progressValue) override;
    void SetUiLimitsForSprites() override;

    // The notice that a link opened no browser.
    engine::Ref<engine::SceneObject> uiLinkProblemPanel;
    engine::Ref<engine::Text> uiTxtLinkProblem;
    engine::Ref<engine::Button> uiBtnCloseLinkProblemPanel;
    static constexpr float kLinkProblemSeconds = 8;  // real time the notice stays unless closed
    void OpenLink(const std::string& url) override;
    void TellNoBrowser(const std::string& url);
    void uiBtnCloseLinkProblemPanel_onClick();
    engine::Routine HideLinkProblemLater();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Stops the routines only: the accessor stays usable until the object is destroyed.
    void OnApplicationQuit() override;

private:
    engine::Routine StartUp();
    // The end-of-level next-or-retry button, except after a won boss level (there is no next level).
    bool NextOrReloadAllowed() const;
    bool InTrainingOrTutorial() const;
    // The end-of-level buttons for the current mode; returns whether the select-level and arsenal buttons show.
    bool ShowEndLevelButtons();
    void SelectEndLevelButton();  // next-or-reload when it shows, else select-level
    void PlaceMessage(float left, float right, float pivotX);
    // The panel's colour, its text and the button's text, then the panel shown.
    void ShowMessage(engine::Color color, const std::string& message, const std::string& buttonText);
    void SetIcon(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite);
    const std::shared_ptr<engine::Sprite>& ModeIcon() const;
};

}  // namespace Korvane::Tessalon
