#pragma once
// Lays out the level screen's guide on the in-level canvas and places its manager: the rule line under the
// get-ready ribbon, the goal's bar and the boss's bar under the top bar, the first-time hints beside the life and
// fury rings, and the tutorial's coach.
#include "game/scene/HudSceneBuilder.h"

namespace engine {
class SceneObject;
}

namespace Korvane::Tessalon {

class GuideSceneBuilder {
public:
    // `managers` holds the guide's and the coach's objects.
    static void Build(const HudScene& hud, engine::SceneObject* managers);
};

}  // namespace Korvane::Tessalon
