#pragma once
// The end-of-level result card under the message ribbon: the counting bar with its label, the seven score stars above
// it, the area-bonus stars beside it, the level's figures and the boss burst. Everything starts hidden; the level
// reset hides it again.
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
    engine::Ref<engine::SceneObject> uiResultPanel;
    engine::Ref<engine::Text> uiTxtResultScore, uiTxtResultFliesDestroyed, uiTxtResultFliesLost, uiTxtResultStarsEarned;
};

class ScoreSceneBuilder {
public:
    // Builds the card under the message panel, so it slides and hides with the ribbon.
    static ScoreScene Build(engine::SceneObject* message);
    static void Wire(const ScoreScene& score, Deroulement& flow, UIManager& ui);
};

}  // namespace Korvane::Tessalon
