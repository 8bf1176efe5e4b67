#pragma once
// Lays out what is on screen during a level, on the in-level canvas: the top
// bar (pause, level title, mode icon, progress, controls button), the star
// count, the bonus and weapon columns, the life and fury bars, the sliding
// message with the end-of-level buttons, the training bar, the controls panel
// and the speech bubble; and, in the world, the bomb warning sign and the
// falling-bomb template.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ContentSizeFitter;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

// The references the managers are given, named as they name them.
struct HudScene {
    engine::Ref<engine::SceneObject> canvas;

    engine::Ref<engine::SceneObject> uiBarPanel;
    engine::Ref<engine::Button> uiBtnPause;
    engine::Ref<engine::SceneObject> uiBarNiveauPanel;
    engine::Ref<engine::Image> uiBarModeIconImage;
    engine::Ref<engine::Text> uiTextNiveau;
    engine::Ref<engine::Text> uiTextNiveau_surligne;
    engine::Ref<engine::Slider> uiProgressionSlider;
    engine::Ref<engine::SceneObject> uiBarScorePanel;
    engine::Ref<engine::Button> uiBtnControlMapMentionInUIBar;

    engine::Ref<engine::SceneObject> uiNbTotalEtoilesPanel;
    engine::Ref<engine::Text> uiTxtNbTotalEtoiles;
    engine::Ref<engine::Text> uiTxtNbTotalEtoiles_surligne;
    engine::Ref<engine::ContentSizeFitter> uiTxtNbTotalEtoilesFitter;

    engine::Ref<engine::SceneObject> uiBonusBarPanel;
    engine::Ref<engine::Button> uiBtnBonus1, uiBtnBonus2, uiBtnBonus3, uiBtnBonus4;
    engine::Ref<engine::Text> uiTextBtnBonus1, uiTextBtnBonus2, uiTextBtnBonus3, uiTextBtnBonus4;
    engine::Ref<engine::Image> iconBtnBonus1, iconBtnBonus2, iconBtnBonus3, iconBtnBonus4;
    engine::Ref<engine::Image> timerBtnBonus1, timerBtnBonus2, timerBtnBonus3, timerBtnBonus4;

    engine::Ref<engine::SceneObject> uiArmesBarPanel;
    engine::Ref<engine::Button> uiBtnArme001, uiBtnArme002, uiBtnArme003, uiBtnArme004, uiBtnArme005;
    engine::Ref<engine::Image> uiIconBtnArme001, uiIconBtnArme002, uiIconBtnArme003, uiIconBtnArme004, uiIconBtnArme005;
    engine::Ref<engine::Text> uiTxtBtnArme001, uiTxtBtnArme002, uiTxtBtnArme003, uiTxtBtnArme004, uiTxtBtnArme005;

    engine::Ref<engine::SceneObject> barreDeVieContainer;
    engine::Ref<engine::Image> BarreDeVie;
    engine::Ref<engine::SceneObject> barreDeFureurContainer;
    engine::Ref<engine::Image> BarreDeFureur;
    engine::Ref<engine::Button> uiBtnBarreFureur;

    engine::Ref<engine::SceneObject> uiMessagePanel;
    engine::Ref<engine::Image> uiMessagePanelImage;  // tinted red, green or yellow by the messages
    engine::Ref<engine::RectTransform> uiMessagePanelRectTransform;
    engine::Ref<engine::Text> uiTxtMessage;
    engine::Ref<engine::Text> uiTxtMessage_surligne;
    engine::Ref<engine::SceneObject> uiEndLevelButtons;
    engine::Ref<engine::Button> uiBtnNextOrReload;
    engine::Ref<engine::Text> uiTxtBtnNextOrReload;
    engine::Ref<engine::Image> btnNextOrReloadIcon;
    engine::Ref<engine::Button> uiBtnEndStageSelectLevel;
    engine::Ref<engine::Button> uiBtnEndLevelArsenal;
    engine::Ref<engine::Button> uiBtnEndLevelArsenalPanel;  // the same button, by its other name

    engine::Ref<engine::Button> uiBtnReloadTraining;
    engine::Ref<engine::Button> uiBtnStopTraining;
    engine::Ref<engine::Button> uiBtnTrainingPreviousStep;
    engine::Ref<engine::Button> uiBtnTrainingNextStep;
    engine::Ref<engine::SceneObject> uiBtnTrainingMessagePanel;
    engine::Ref<engine::Text> uiTxtTrainingMessage;

    engine::Ref<engine::SceneObject> uiGamePadPanel;
    engine::Ref<engine::SceneObject> uiGamePadPanelGamepadSubPanel;
    engine::Ref<engine::SceneObject> uiGamePadPanelKeyboardMouseSubPanel;
    engine::Ref<engine::Button> uiBtnToGamepadLayout;
    engine::Ref<engine::Button> uiBtnToKeyboardMouseLayout;
    engine::Ref<engine::Button> uiBtnKeymapRemapperFromTraining;
    engine::Ref<engine::Image> uiBtnOpenCloseControllerMapImg1;
    engine::Ref<engine::Image> uiBtnOpenCloseControllerMapImg2;

    engine::Ref<engine::SceneObject> bulleBD;  // anchored at the screen's bottom-left, pivot at its own
    engine::Ref<engine::Text> bulleBDTxt;

    engine::Ref<engine::SceneObject> warningDeBombe;  // world sprite, hidden
    engine::Ref<engine::SceneObject> bombe;           // template, inactive: sprite, rigid body, trigger circle

    // The slot families, slot by slot.
    struct BonusSlot {
        engine::Ref<engine::Button> HudScene::*button;
        engine::Ref<engine::Image> HudScene::*icon;
        engine::Ref<engine::Text> HudScene::*count;
        engine::Ref<engine::Image> HudScene::*ring;
    };
    static const std::array<BonusSlot, 4>& BonusSlots();
    struct WeaponSlot {
        engine::Ref<engine::Button> HudScene::*button;
        engine::Ref<engine::Image> HudScene::*icon;
        engine::Ref<engine::Text> HudScene::*count;
    };
    static const std::array<WeaponSlot, 5>& WeaponSlots();
};

class HudSceneBuilder {
public:
    // Builds the in-level canvas and the two world objects. Everything that only
    // shows in a level is hidden.
    static HudScene Build();

    // Puts the level's progress bar beside the level title, or on a second row of
    // the top bar when the screen is too narrow for both.
    class TopBarLayout : public engine::Cloneable<TopBarLayout> {
    public:
        engine::Ref<engine::RectTransform> bar, slider;
        void Apply();
        void Awake() override { Apply(); }
        void LateUpdate() override { Apply(); }
        bool narrow() const { return narrow_; }

    private:
        bool narrow_ = false;
        bool applied_ = false;
    };
};

}  // namespace Korvane::Tessalon
