#pragma once
// The notices: cards at the top of the screen, over every other canvas, that leave the rest of the screen playable.
// One tells the player their progress is not being saved (the saved game shows it), one that a link found no
// browser (the menus show it).
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

struct NoticeScene {
    engine::Ref<engine::SceneObject> uiSaveProblemPanel;
    engine::Ref<engine::Text> uiTxtSaveProblem;
    engine::Ref<engine::Button> uiBtnCloseSaveProblemPanel;
    engine::Ref<engine::SceneObject> uiLinkProblemPanel;
    engine::Ref<engine::Text> uiTxtLinkProblem;
    engine::Ref<engine::Button> uiBtnCloseLinkProblemPanel;
};

class NoticeSceneBuilder {
public:
    static NoticeScene Build();
};

}  // namespace Korvane::Tessalon
