#pragma once
// The notice that tells the player their progress is not being saved: a card at the top of the screen, over
// every other canvas, that leaves the rest of the screen playable. Hidden until the saved game shows it.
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
};

class NoticeSceneBuilder {
public:
    static NoticeScene Build();
};

}  // namespace Korvane::Tessalon
