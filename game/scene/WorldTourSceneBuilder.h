#pragma once
// Lays out the world tour on the menu's canvas: a card per area in a sideways scroll view (its picture, number,
// name and padlock, the price tag while it is locked, the buy sub-panel), the scrollbar, the star count and the
// close button; then hands the references to the level selection.
#include <array>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Scrollbar;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class LevelSelector;

struct WorldTourScene {
    struct Area {
        engine::Ref<engine::Button> select, cost, unlock, cancel;
        engine::Ref<engine::Image> image, padlock;
        engine::Ref<engine::Text> costLabel, cancelLabel;
        engine::Ref<engine::SceneObject> buyPanel;
    };
    engine::Ref<engine::SceneObject> uiSelectLevelPanel;
    engine::Ref<engine::Button> uiBtnCloseSelectLevelPanel;
    engine::Ref<engine::Scrollbar> scrbar;
    engine::Ref<engine::Image> uiBtnOKSelectLevelImg, uiBtnCloseSelectLevelPanelImg;  // controller prompt slots
    std::array<Area, 8> areas;
};

class WorldTourSceneBuilder {
public:
    // Builds the panel, hidden, over the menu's other panels.
    static WorldTourScene Build(engine::SceneObject* menuCanvas);
    static void Wire(const WorldTourScene& tour, LevelSelector& selector);
};

}  // namespace Korvane::Tessalon
