#include "game/scene/ScoreSceneBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/level/BossStarsX3.h"
#include "game/level/TwinklingStar.h"
#include "game/scene/SceneStyle.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;

namespace {

// The band between the top bar and the message ribbon, in canvas units from the safe area's centre.
constexpr Vector2 kBar{-140, 278};  // the backing, which reaches out for stars 6 and 7, is centred
constexpr Vector2 kBarSize{820, 60};
constexpr float kStarSide = 88;
constexpr float kStarRise = 36;        // from the bar's top edge to the stars' centres
constexpr float kExtraStarSide = 112;  // stars 6 and 7 reward more than a full bar
constexpr float kAreaStarSide = 38;
constexpr Color kBack{0.12f, 0.15f, 0.26f, 0.78f};
// Stars 1 to 5 stand over the bar where the count makes them appear.
constexpr float kThresholds[5] = {50, 62.5f, 75, 87.5f, 100};

void BuildBar(ScoreScene& score, SceneObject* safe) {
    engine::RectTransform* rt = S::Place("uiScoreSlider", safe, {0.5f, 0.5f}, kBar, kBarSize);
    // A dark backing under the bar and its stars, so they read on every background.
    engine::RectTransform* back = S::Rect("uiScoreBack", rt->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    back->SetOffsetMin({-22, -16});
    back->SetOffsetMax({kExtraStarSide * 2 + 80, kStarRise + kStarSide / 2 + 10});
    S::AddImage(back->sceneObject(), "scene_panel", kBack, true)->raycastTarget = false;
    S::AddImage(S::Fill("uiScoreTrack", rt->sceneObject())->sceneObject(), "scene_bar_track", Color::white(), true)
        ->raycastTarget = false;

    // The label lies in the track, under the fill. The code pins it 5 units from its parent's top-left corner,
    // so its parent is the inside of the track. Its highlighted copy is a child offset by a unit.
    engine::RectTransform* area = S::Fill("uiScoreLabelArea", rt->sceneObject(), 10);
    engine::RectTransform* labelRt =
        S::Rect("uiTextHardcoreScoreBehindSlider", area->sceneObject(), {0, 1}, {0, 1}, {0, 1}, {5, 5}, {700, 44});
    score.uiTextHardcoreScoreBehindSlider_RT = labelRt;
    score.uiTextHardcoreScoreBehindSlider =
        S::AddText(labelRt->sceneObject(), "", S::titleFont, 40, S::outline, int(engine::TextAnchor::UpperLeft));
    engine::RectTransform* copyRt = S::Rect("uiTextHardcoreScoreBehindSlider_surligne", labelRt->sceneObject(), {0, 0},
                                            {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    copyRt->SetOffsetMin({-1, 0});
    copyRt->SetOffsetMax({0, 1});
    score.uiTextHardcoreScoreBehindSlider_surligne_RT = copyRt;
    score.uiTextHardcoreScoreBehindSlider_surligne =
        S::AddText(copyRt->sceneObject(), "", S::titleFont, 40, Color::white(), int(engine::TextAnchor::UpperLeft));
    labelRt->sceneObject()->SetActive(false);
    copyRt->sceneObject()->SetActive(false);

    engine::RectTransform* fillArea = S::Fill("Fill Area", rt->sceneObject(), 7);
    engine::RectTransform* fill = S::Rect("Fill", fillArea->sceneObject(), {0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0});
    // A little see-through, so the label still reads once the bar has passed over it.
    S::AddImage(fill->sceneObject(), "scene_bar_fill", Color(S::gold.r, S::gold.g, S::gold.b, 0.7f), true)
        ->raycastTarget = false;
    auto* slider = rt->sceneObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->SetInteractable(false);
    slider->navigation.mode = engine::Navigation::Mode::None;
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->SetValue(0);
    score.uiScoreSlider = slider;
    rt->sceneObject()->SetActive(false);
}

engine::SceneObject* Star(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position, float side) {
    engine::Image* image = S::Icon(name, parent, "etoile", anchor, position, side);
    SceneObject* obj = image->sceneObject();
    obj->AddComponent<TwinklingStar>()->star = image;
    obj->SetActive(false);
    return obj;
}

void BuildScoreStars(ScoreScene& score, SceneObject* safe) {
    engine::RectTransform* panel = S::Place("uiScoreStarsPanel", safe, {0.5f, 0.5f}, kBar, kBarSize);
    for (int k = 0; k < 5; ++k)
        score.uiScoreEtoile[k] = Star("uiScoreEtoile" + std::to_string(k + 1), panel->sceneObject(),
                                      {kThresholds[k] / 100, 1}, {0, kStarRise}, kStarSide);
    score.uiScoreEtoile[5] =
        Star("uiScoreEtoile6", panel->sceneObject(), {1, 0.5f}, {kExtraStarSide / 2 + 24, 8}, kExtraStarSide);
    score.uiScoreEtoile[6] =
        Star("uiScoreEtoile7", panel->sceneObject(), {1, 0.5f}, {1.5f * kExtraStarSide + 34, 8}, kExtraStarSide);
    score.uiScoreStarsPanel = panel->sceneObject();
    panel->sceneObject()->SetActive(false);
}

void BuildAreaStars(ScoreScene& score, SceneObject* safe) {
    // Over the left half of the bar, before the first score star: the globe, then one star per area reached.
    const float width = 0.5f * kBarSize.x - kStarSide / 2 - 8;
    engine::RectTransform* panel =
        S::Rect("uiAdditionalStarsPanel", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f},
                {kBar.x - kBarSize.x / 2, kBar.y + kBarSize.y / 2 + kStarRise}, {width, kAreaStarSide});
    S::Icon("uiAdditionalStarsGlobe", panel->sceneObject(), "globe", {0, 0.5f}, {kAreaStarSide / 2 + 2, 0},
            kAreaStarSide + 6);
    for (int k = 0; k < 8; ++k) {
        engine::Image* image = S::Icon("uiAdditionalEtoile" + std::to_string(k + 1), panel->sceneObject(), "etoile",
                                       {0, 0.5f}, {kAreaStarSide * (k + 1.7f), 0}, kAreaStarSide);
        image->sceneObject()->SetActive(false);
        score.uiAdditionalEtoile[k] = image->sceneObject();
    }
    score.uiAdditionalStarsPanel = panel->sceneObject();
    panel->sceneObject()->SetActive(false);
}

void BuildBossBurst(ScoreScene& score, SceneObject* safe) {
    // The burst grows from the centre of this frame to its full size.
    engine::RectTransform* frame =
        S::Place("bossStarsX3Frame", safe, {0.5f, 0.5f},
                 {kBar.x + kBarSize.x / 2 + 2 * kExtraStarSide + 210, kBar.y + 20}, {200, 200});
    engine::RectTransform* rt =
        S::Rect("bossStarsX3", frame->sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Image* image = S::AddImage(rt->sceneObject(), "scene_boss_stars_x3");
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* burst = rt->sceneObject()->AddComponent<BossStarsX3>();
    burst->rt = rt;
    burst->img = image;
    score.bossStarsX3 = rt->sceneObject();
    rt->sceneObject()->SetActive(false);
}

}  // namespace

ScoreScene ScoreSceneBuilder::Build(SceneObject* safe) {
    ScoreScene score;
    BuildBar(score, safe);
    BuildAreaStars(score, safe);
    BuildScoreStars(score, safe);
    BuildBossBurst(score, safe);
    return score;
}

void ScoreSceneBuilder::Wire(const ScoreScene& score, Deroulement& flow, UIManager& ui) {
    flow.uiScoreSlider = score.uiScoreSlider;
    flow.uiScoreStarsPanel = ui.uiScoreStarsPanel = score.uiScoreStarsPanel;
    flow.uiAdditionalStarsPanel = ui.uiAdditionalStarsPanel = score.uiAdditionalStarsPanel;
    flow.bossStarsX3 = ui.bossStarsX3 = score.bossStarsX3;
    engine::Ref<engine::SceneObject>* stars[] = {&flow.uiScoreEtoile1, &flow.uiScoreEtoile2, &flow.uiScoreEtoile3,
                                                 &flow.uiScoreEtoile4, &flow.uiScoreEtoile5, &flow.uiScoreEtoile6,
                                                 &flow.uiScoreEtoile7};
    for (int k = 0; k < 7; ++k) *stars[k] = score.uiScoreEtoile[k];
    engine::Ref<engine::SceneObject>* extra[] = {
        &flow.uiAdditionalEtoile1, &flow.uiAdditionalEtoile2, &flow.uiAdditionalEtoile3, &flow.uiAdditionalEtoile4,
        &flow.uiAdditionalEtoile5, &flow.uiAdditionalEtoile6, &flow.uiAdditionalEtoile7, &flow.uiAdditionalEtoile8};
    for (int k = 0; k < 8; ++k) *extra[k] = score.uiAdditionalEtoile[k];
    flow.uiTextHardcoreScoreBehindSlider = score.uiTextHardcoreScoreBehindSlider;
    flow.uiTextHardcoreScoreBehindSlider_surligne = score.uiTextHardcoreScoreBehindSlider_surligne;
    flow.uiTextHardcoreScoreBehindSlider_RT = score.uiTextHardcoreScoreBehindSlider_RT;
    flow.uiTextHardcoreScoreBehindSlider_surligne_RT = score.uiTextHardcoreScoreBehindSlider_surligne_RT;
}

}  // namespace Korvane::Tessalon
