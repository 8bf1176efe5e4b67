#pragma once
// Hands the laid-out scene's references to the managers that use them, name for name.
#include "game/scene/HudSceneBuilder.h"
#include "game/scene/MenuSceneBuilder.h"

namespace Korvane::Tessalon {

class Deroulement;
class UIManager;
class BulleBDManager;
class RobotFrog;
class SavedGameManager;

class SceneWiring {
public:
    static void Wire(const MenuScene& menu, const HudScene& hud, Deroulement& flow, UIManager& ui,
                     BulleBDManager& bubbles, RobotFrog& frog, SavedGameManager& saved);
};

}  // namespace Korvane::Tessalon
