#pragma once
// Lays out the main menu and its panels on their own canvas, over the in-level
// screens: the title, resume, world tour and game modes, the round option
// buttons, and the game-modes, tutorial, options, info and erase-data panels.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class CanvasGroup;
class ContentSizeFitter;
class Image;
class RectTransform;
class SceneObject;
class Scrollbar;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace Korvane::Tessalon {

// The references the managers are given, named as they name them.
struct MenuScene {
    engine::Ref<engine::SceneObject> canvas;      // the menu's canvas
    engine::Ref<engine::CanvasGroup> canvasMenu;  // switches the whole menu's interaction at once
    engine::Ref<engine::SceneObject> uiMenuPanel;
    engine::Ref<engine::SceneObject> uiPauseDim;  // under the menu while a level is paused
    engine::Ref<engine::SceneObject> titleLayout;

    engine::Ref<engine::Button> uiBtnReprendre;
    engine::Ref<engine::Image> uiBtnReprendreIcone;
    engine::Ref<engine::Button> uiBtnCurrentWorldTour;
    engine::Ref<engine::Button> uiBtnNouvellePartie;
    engine::Ref<engine::Button> uiBtnStopPractice;  // in the game modes' place over a paused practice mode
    engine::Ref<engine::Button> uiBtnOptions;
    engine::Ref<engine::Button> uiBtnInfo;
    engine::Ref<engine::Button> uiBtnQuitter;
    engine::Ref<engine::Button> uiBtnKorvane;
    engine::Ref<engine::Button> uiBtnArsenalPanel;
    engine::Ref<engine::Button> uiBtnCustomize;
    engine::Ref<engine::RectTransform> uiMenuFrogSpot;  // where the frog stands on the menu

    engine::Ref<engine::SceneObject> uiGameModesPanel;
    engine::Ref<engine::Button> uiBtnTraining;
    engine::Ref<engine::Button> uiBtnTutorial;
    engine::Ref<engine::Button> uiBtnCloseGameModesPanel;

    engine::Ref<engine::SceneObject> uiTutorialSelectionPanel;
    engine::Ref<engine::Button> uiBtnCommonBasicsTutorial;
    engine::Ref<engine::Button> uiBtnBonusesTutorial;
    engine::Ref<engine::Button> uiBtnCloseTutorialSelectionPanel;

    engine::Ref<engine::SceneObject> uiOptionsPanel;
    engine::Ref<engine::Button> uiBtnSound;
    engine::Ref<engine::Image> soundIcon;
    engine::Ref<engine::Toggle> uiBtnToggleVibration;
    engine::Ref<engine::Slider> uiSliderMusicVolume, uiSliderEffectsVolume;
    engine::Ref<engine::Toggle> uiBtnToggleScreenShake;
    engine::Ref<engine::Button> uiBtnLanguage;
    engine::Ref<engine::Text> uiTxtLanguage;
    engine::Ref<engine::SceneObject> uiConfirmQuitPanel;
    engine::Ref<engine::Button> uiBtnOKConfirmQuit, uiBtnCancelConfirmQuit;
    engine::Ref<engine::Button> uiBtnKeymapRemapper;
    engine::Ref<engine::Button> uiBtnCleanData;
    engine::Ref<engine::Button> uiBtnCloseOptionsPanel;
    engine::Ref<engine::Text> uiTxtVersion;
    engine::Ref<engine::Image> uiBtnOKOptionsPanelImg;
    engine::Ref<engine::Image> uiBtnCloseOptionsPanelImg;

    engine::Ref<engine::SceneObject> uiInfoPanel;
    engine::Ref<engine::Text> uiTxtInfo;             // the manual; links "manual" and "home"
    engine::Ref<engine::Scrollbar> uiInfoScrollbar;  // the first scrollbar among the panel's children
    engine::Ref<engine::Button> uiBtnReadManual;
    engine::Ref<engine::Button> uiBtnCloseInfoPanel;

    engine::Ref<engine::SceneObject> uiWipeDataPanel;
    engine::Ref<engine::SceneObject> uiWipeDataPanelLayout;
    engine::Ref<engine::Button> uiBtnWipeSettings;
    engine::Ref<engine::Button> uiBtnWipeSavedGame;
    engine::Ref<engine::Button> uiBtnCloseWipeDataPanel;
    engine::Ref<engine::Image> uiBtnOKWipeDataPanelImg;
    engine::Ref<engine::Image> uiBtnCloseWipeDataPanelImg;

    engine::Ref<engine::SceneObject> uiConfirmWipeDataPanel;
    engine::Ref<engine::Text> uiTxtConfirmWipeDataPanel;
    engine::Ref<engine::Image> whatToWipeImg;
    engine::Ref<engine::Button> uiBtnOKConfirmWipeData;
    engine::Ref<engine::Button> uiBtnCancelConfirmWipeData;
    engine::Ref<engine::Image> uiBtnOKConfirmWipeDataImg;
    engine::Ref<engine::Image> uiBtnCancelConfirmWipeDataImg;
    std::shared_ptr<engine::Sprite> globeIcon,
        cogIcon;  // what the confirmation shows it erases
};

class MenuSceneBuilder {
public:
    // Builds the menu canvas (and an event system when there is none). The menu
    // panel is shown, its sub-panels hidden, as the game finds them at start-up.
    static MenuScene Build();
};

}  // namespace Korvane::Tessalon
