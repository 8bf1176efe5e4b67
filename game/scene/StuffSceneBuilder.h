#pragma once
// The frog's equipment as a designer sets it: a renderer on the frog for every category of piece, between the
// frog's own layers, and the customisation screens on the menu's canvas (the categories, the piece list, the equip
// confirmation with its colour slider, and the purchase buttons in the shared shopping cart).
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class ColorSlider;
class Deroulement;
class StuffManager;
class UIManager;
struct ArsenalScene;
struct FrogScene;
struct MenuScene;

// The references the managers are given, named as they name them.
struct StuffScene {
    // On the frog; the seat is the frog's cloud, the right glove the left one mirrored.
    engine::Ref<engine::SpriteRenderer> characterSR, seatSR, glassesSR, hatSR, tatooSR, wingsSR, glovesSR,
        glovesMirrorSR, pantsSR;

    engine::Ref<engine::SceneObject> uiStuffCategoriesPanel, uiStuffCategoriesPanelContent;
    engine::Ref<engine::Button> uiBtnCloseStuffCategoriesPanel;
    engine::Ref<engine::SceneObject> uiStuffListPanel, uiStuffListPanelContent;
    engine::Ref<engine::Text> uiTxtStuffChoosePiece;
    engine::Ref<engine::Button> uiBtnCloseStuffListPanel;
    engine::Ref<engine::SceneObject> uiConfirmEquipStuffPanel;
    engine::Ref<engine::Text> uiTxtConfirmEquipStuff;
    engine::Ref<engine::Image> uiImgStuffToEquipVisual;
    engine::Ref<engine::Button> uiBtnOKConfirmEquipStuff, uiBtnCancelConfirmEquipStuff;
    engine::Ref<ColorSlider> colorSlider;
    engine::Ref<engine::SceneObject> BuyAccessoryButtonsLayout;
    engine::Ref<engine::Button> uiBtnOKBuyAccessory, uiBtnCancelBuyAccessory;

    // The screens' controller prompt pictures, for the prompts' manager.
    std::vector<engine::Ref<engine::Image>> submitPrompts, cancelPrompts;
};

class StuffSceneBuilder {
public:
    // Designer value: the run-time tiles and piece buttons are laid out in units this many canvas units wide.
    static constexpr float kUiUnit = 2.6f;

    // The pieces' renderers on the built frog. Those that move with the torso in a jump are children of the belly
    // (the eyes' and metal's layer with them); the gloves stay at the frog's origin.
    static void DressFrog(StuffScene& scene, const FrogScene& frog);
    // The screens, hidden, on the canvas of the menu's panels: built before the shopping cart, which opens over
    // the piece list.
    static void Build(StuffScene& scene, engine::SceneObject* menuCanvas);
    // The purchase buttons of a piece, in the shared shopping cart.
    static void AddPurchaseButtons(StuffScene& scene, const ArsenalScene& arsenal);
    static void Wire(const StuffScene& scene, const MenuScene& menu, const ArsenalScene& arsenal, StuffManager& stuff,
                     UIManager& ui, Deroulement& flow);
};

}  // namespace Korvane::Tessalon
