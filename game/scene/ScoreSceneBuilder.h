#pragma once
// The end-of-level score display: the counting bar with its label, the seven score stars above it, the area-bonus
// stars beside it and the boss burst. Everything starts hidden; the level reset hides it again.
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class Deroulement;
class UIManager;

struct ScoreScene {
    engine::Ref<engine::Slider> uiScoreSlider;
    engine::Ref<engine::SceneObject> uiScoreStarsPanel, uiAdditionalStarsPanel, bossStarsX3;
    engine::Ref<engine::SceneObject> uiScoreEtoile[7];
    engine::Ref<engine::SceneObject> uiAdditionalEtoile[8];
    engine::Ref<engine::Text> uiTextHardcoreScoreBehindSlider, uiTextHardcoreScoreBehindSlider_surligne;
    engine::Ref<engine::RectTransform> uiTextHardcoreScoreBehindSlider_RT, uiTextHardcoreScoreBehindSlider_surligne_RT;
};

class ScoreSceneBuilder {
public:
    // Builds the display in the in-level canvas's safe area (the parent of the message panel).
    static ScoreScene Build(engine::SceneObject* safe);
    static void Wire(const ScoreScene& score, Deroulement& flow, UIManager& ui);
};

}  // namespace Korvane::Tessalon
