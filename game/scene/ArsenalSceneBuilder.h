#pragma once
// Lays out the arsenal shop and the shopping cart on the menu's canvas: the card with its three category tabs and
// the wallet, the side-scrolling lists of ammunition and bonus items (picture, name, stock, quantity stepper,
// price, buy button), the lab's stock overview, and the cart that confirms one item.
#include <map>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Scrollbar;
class SceneObject;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class ArsenalToggleButtonsGroup;
class Deroulement;
class StarsManager;
class UIManager;
struct HudScene;
struct MenuScene;

// The references the managers are given, named as they name them.
struct ArsenalScene {
    engine::Ref<engine::SceneObject> uiArsenalPanel;
    engine::Ref<engine::Button> uiBtnCloseArsenalPanel;
    engine::Ref<ArsenalToggleButtonsGroup> togglebuttonsgroup;
    engine::Ref<engine::Text> uiTxtStarsLeft;
    engine::Ref<engine::Text> uiTxtStarsMissing;
    engine::Ref<engine::SceneObject> uiWeaponsPanel, uiBonusesPanel;
    engine::Ref<engine::Scrollbar> scrbarWeaponsPanel, scrbarBonusesPanel;

    engine::Ref<engine::SceneObject> uiShoppingCartPanel;
    engine::Ref<engine::Text> uiTxtShoppingCart;
    engine::Ref<engine::Image> uiImgObjectToBuy;

    // Per item ("Object002" … "Bonus004").
    struct Row {
        engine::Ref<engine::Text> quantity, price;
        engine::Ref<engine::Button> more, less, buy, ok, cancel;
        engine::Ref<engine::SceneObject> buttonsLayout;
    };
    std::map<std::string, Row> rows;
};

class ArsenalSceneBuilder {
public:
    // Builds both panels, hidden, on the canvas that holds the menu's panels.
    static ArsenalScene Build(engine::SceneObject* menuCanvas);
    // Hands the references to the wallet, the game flow and the menus; the arsenal's opening buttons are the main
    // menu's and the end of level's.
    static void Wire(const ArsenalScene& arsenal, const MenuScene& menu, const HudScene& hud, StarsManager& stars,
                     Deroulement& flow, UIManager& ui);
};

}  // namespace Korvane::Tessalon
