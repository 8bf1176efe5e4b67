/*
 * Lays out the end-of-level result as one card hung from the message panel and hands its parts to
 * the managers that animate and fill it. Build makes the card first, then gives it as the parent
 * to each of the other steps, which store what they make in a single ScoreScene. The steps share
 * the geometry in ScoreTuning: the bar's position and size also place both rows of stars, so
 * moving the bar moves them along. Nearly all the parts are made inactive, and a parent and its
 * child are often hidden separately, so code that shows one has to show the other too. Wire comes
 * after Build and copies the references out.
 */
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
#include "game/scene/RowLayout.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneTheme.h"
#include "game/scene/ScoreTuning.h"
#include "game/ui/FitInParent.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;

namespace {

using T = ScoreTuning;
using A = S::Anchor;

// A dark card under the ribbon, so the bar, its stars and the figures read on every background; it shrinks to the
// width of a narrow screen.
SceneObject* BuildCard(ScoreScene& score, SceneObject* message) {
    // With the anchor on the message's bottom edge and the pivot on the card's top edge, the card
    // lies wholly outside its parent: its top is 14 units below the ribbon, and a taller card
    // grows downwards.
    engine::RectTransform* card =
        S::Rect("uiResultPanel", message,
                {.anchor = A::bottom, .pivot = A::top, .position = {0, -T::cardDrop}, .size = T::card});
    S::AddImage(card->sceneObject(), "scene_panel", T::back, true)->raycastTarget = false;
    // Only the width is fitted, since the card hangs below its parent and the parent's height says
    // nothing about the room it has.
    auto* fit = card->sceneObject()->AddComponent<FitInParent>();
    fit->size = T::card;
    fit->margin = T::cardFitMargin;
    fit->widthOnly = true;
    score.uiResultPanel = card->sceneObject();
    card->sceneObject()->SetActive(false);
    return card->sceneObject();
}

// The level's figures: score, flies destroyed, flies lost, stars earned; the code writes the values.
void BuildFigures(ScoreScene& score, SceneObject* card) {
    // Entry k of the three arrays describes the same figure, so they have to be reordered
    // together. The stars have to stay last, because the gold colour is chosen by k == 3.
    const char* captions[4] = {"LBL_RESULT_SCORE", "LBL_RESULT_FLIES_DESTROYED", "LBL_RESULT_FLIES_LOST",
                               "LBL_RESULT_STARS_EARNED"};
    const char* names[4] = {"uiTxtResultScore", "uiTxtResultFliesDestroyed", "uiTxtResultFliesLost",
                            "uiTxtResultStarsEarned"};
    // Pointers to the fields of score, so the loop stores each new text straight into the struct.
    engine::Ref<engine::Text>* values[4] = {&score.uiTxtResultScore, &score.uiTxtResultFliesDestroyed,
                                            &score.uiTxtResultFliesLost, &score.uiTxtResultStarsEarned};
    // The card's width less an inset on both sides, shared by four: (1120 - 2 * 24) / 4 = 268
    // units.
    const float cell = (T::card.x - 2 * T::figuresInset) / 4;
    for (int k = 0; k < 4; ++k) {
        // The centre of cell k, measured from the card's middle as the anchor is bottom centre.
        // The first cell gives -560 + 24 + 134 = -402 and the last gives 402, so the row is
        // symmetrical.
        const float x = -T::card.x / 2 + T::figuresInset + cell * (k + 0.5f);
        // The box is 8 units narrower than its cell, which keeps neighbouring figures apart: 260
        // of 268 units.
        engine::RectTransform* value = S::Rect(names[k], card,
                                               {.anchor = A::bottom,
                                                .pivot = A::bottom,
                                                .position = {x, T::figuresBottom},
                                                .size = {cell - 8, T::valueHeight}});
        *values[k] = S::AddText(value->sceneObject(), {.font = SceneTheme::titleFont,
                                                       .size = T::valueFontSize,
                                                       .color = k == 3 ? SceneTheme::gold : Color::white()});
        (*values[k])->wrap = false;
        // The caption starts where the value ends, at 16 + 58 = 74 units above the card's bottom,
        // and reaches 144. The bar's lower edge is at 150 + 34 - 28 = 156, so 12 units stay free
        // for a caption that fills its box. The text is aligned to the bottom, so a short caption
        // rests on its value.
        engine::RectTransform* caption = S::Rect(std::string(names[k]) + "Caption", card,
                                                 {.anchor = A::bottom,
                                                  .pivot = A::bottom,
                                                  .position = {x, T::figuresBottom + T::valueHeight},
                                                  .size = {cell - 8, T::captionHeight}});
        S::AddText(caption->sceneObject(), {.key = captions[k],
                                            .font = SceneTheme::bodyFont,
                                            .size = T::captionFontSize,
                                            .color = Color(1, 1, 1, 0.8f),
                                            .alignment = engine::TextAnchor::LowerCenter});
    }
}

// The parts are created in the order they are drawn: track, label, fill. Creating the label after
// the fill would put it on top of the bar.
void BuildBar(ScoreScene& score, SceneObject* safe) {
    engine::RectTransform* rt =
        S::Rect("uiScoreSlider", safe, {.anchor = A::centre, .position = T::bar, .size = T::barSize});
    S::AddImage(S::Fill("uiScoreTrack", rt->sceneObject())->sceneObject(), "scene_bar_track", Color::white(), true)
        ->raycastTarget = false;

    // The label lies in the track, under the fill. The code pins it 5 units from its parent's top-left corner,
    // so its parent is the inside of the track. Its highlighted copy is a child offset by a unit.
    engine::RectTransform* area = S::Fill("uiScoreLabelArea", rt->sceneObject(), T::trackInset);
    engine::RectTransform* labelRt =
        S::Rect("uiTextHardcoreScoreBehindSlider", area->sceneObject(),
                {.anchor = A::topLeft, .pivot = A::topLeft, .position = {5, 5}, .size = T::label});
    score.uiTextHardcoreScoreBehindSlider_RT = labelRt;
    score.uiTextHardcoreScoreBehindSlider =
        S::AddText(labelRt->sceneObject(), {.font = SceneTheme::titleFont,
                                            .size = T::labelFontSize,
                                            .color = SceneTheme::outline,
                                            .alignment = engine::TextAnchor::UpperLeft});
    // The copy is stretched over the label, then its left edge is moved out by 1 and its top edge
    // up by 1. As the text is aligned to the upper left, the white letters land one unit left of
    // and above the dark ones, which show as a rim.
    engine::RectTransform* copyRt = S::Rect("uiTextHardcoreScoreBehindSlider_surligne", labelRt->sceneObject(),
                                            {.anchorMin = A::bottomLeft, .anchorMax = A::topRight});
    copyRt->SetOffsetMin({-1, 0});
    copyRt->SetOffsetMax({0, 1});
    score.uiTextHardcoreScoreBehindSlider_surligne_RT = copyRt;
    score.uiTextHardcoreScoreBehindSlider_surligne =
        S::AddText(copyRt->sceneObject(), {.font = SceneTheme::titleFont,
                                           .size = T::labelFontSize,
                                           .color = Color::white(),
                                           .alignment = engine::TextAnchor::UpperLeft});
    // The label and its copy are hidden one by one, so showing the label alone leaves the white
    // copy off.
    labelRt->sceneObject()->SetActive(false);
    copyRt->sceneObject()->SetActive(false);

    engine::RectTransform* fillArea = S::Fill("Fill Area", rt->sceneObject(), T::fillInset);
    // Both anchors lie on the left edge, so the fill has no width from its anchors and covers the
    // area's full height. The slider receives it as fillRect and extends it from there.
    engine::RectTransform* fill = S::Rect("Fill", fillArea->sceneObject(),
                                          {.anchorMin = A::bottomLeft, .anchorMax = A::topLeft, .pivot = A::left});
    // A little see-through, so the label still reads once the bar has passed over it.
    S::AddImage(fill->sceneObject(), "scene_bar_fill",
                Color(SceneTheme::gold.r, SceneTheme::gold.g, SceneTheme::gold.b, 0.7f), true)
        ->raycastTarget = false;
    // The slider serves as a display only: it takes no input, and without navigation a pad or the
    // keys pass over it.
    auto* slider = rt->sceneObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->SetInteractable(false);
    slider->navigation.mode = engine::Navigation::Mode::None;
    // The range is the scale of ScoreTuning::thresholds, which BuildScoreStars divides by 100.
    // Another maximum would part the stars from the point the fill reaches.
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->SetValue(0);
    score.uiScoreSlider = slider;
    rt->sceneObject()->SetActive(false);
}

// Makes one hidden star whose TwinklingStar works on the image of the same object. Returns the
// object and not the image, as the callers keep it to switch the star on.
engine::SceneObject* Star(const std::string& name, SceneObject* parent, const S::IconSpec& at) {
    engine::Image* image = S::Icon(name, parent, at);
    SceneObject* obj = image->sceneObject();
    obj->AddComponent<TwinklingStar>()->star = image;
    obj->SetActive(false);
    return obj;
}

// The panel has the same position and size as the bar, so a fraction of its width is a value of
// the bar. A threshold of 62.5 gives an anchor of 0.625, or 437.5 of the 700 units from the left
// end. The vertical anchor of 1 is the bar's top edge, from which starRise lifts the star.
void BuildScoreStars(ScoreScene& score, SceneObject* safe) {
    engine::RectTransform* panel =
        S::Rect("uiScoreStarsPanel", safe, {.anchor = A::centre, .position = T::bar, .size = T::barSize});
    for (int k = 0; k < 5; ++k)
        score.uiScoreEtoile[k] = Star("uiScoreEtoile" + std::to_string(k + 1), panel->sceneObject(),
                                      {.picture = "etoile",
                                       .anchor = {T::thresholds[k] / 100, 1},
                                       .position = {0, T::starRise},
                                       .side = T::starSide});
    // Stars 6 and 7 beyond the bar's right end.
    RowLayout beyond = RowLayout::FromStart(T::extraStarGap, T::extraStarSpacing);
    // These stars are anchored to the middle of the right edge, so starRise does not apply to them
    // and they get a small lift of their own. Next moves the row on with each call, so it has to
    // be called once per star and in order.
    for (int k = 5; k < 7; ++k)
        score.uiScoreEtoile[k] = Star("uiScoreEtoile" + std::to_string(k + 1), panel->sceneObject(),
                                      {.picture = "etoile",
                                       .anchor = A::right,
                                       .position = {beyond.Next(T::extraStarSide).centre, T::extraStarLift},
                                       .side = T::extraStarSide});
    score.uiScoreStarsPanel = panel->sceneObject();
    panel->sceneObject()->SetActive(false);
}

void BuildAreaStars(ScoreScene& score, SceneObject* safe) {
    // Over the left half of the bar, before the first score star: the globe, then one star per area reached.
    const float width = 0.5f * T::barSize.x - T::starSide / 2 - 8;
    // The panel starts at the bar's left end, x = -100 - 350 = -450, on the line of the score
    // stars' centres, y = 34 + 28 + 36 = 98. Its width is 350 - 44 - 8 = 298, so it ends at -152,
    // 8 units before the left edge of the star at 50.
    engine::RectTransform* panel =
        S::Rect("uiAdditionalStarsPanel", safe,
                {.anchor = A::centre,
                 .pivot = A::left,
                 .position = {T::bar.x - T::barSize.x / 2, T::bar.y + T::barSize.y / 2 + T::starRise},
                 .size = {width, T::areaStarSide}});
    // The globe is 44 units wide with its centre at 21, so it ends at 43. The factor 1.7 below
    // puts the first star's centre at 64.6 and its left edge at 45.6, just clear of the globe.
    S::Icon(
        "uiAdditionalStarsGlobe", panel->sceneObject(),
        {.picture = "globe", .anchor = A::left, .position = {T::areaStarSide / 2 + 2, 0}, .side = T::areaStarSide + 6});
    for (int k = 0; k < 8; ++k) {
        // Made with S::Icon and not with Star, so these small stars have no TwinklingStar.
        engine::Image* image = S::Icon("uiAdditionalEtoile" + std::to_string(k + 1), panel->sceneObject(),
                                       {.picture = "etoile",
                                        .anchor = A::left,
                                        .position = {T::areaStarSide * (k + 1.7f), 0},
                                        .side = T::areaStarSide});
        // Each star is hidden as well as the panel, so showing the panel brings up the globe alone
        // until stars are switched on.
        image->sceneObject()->SetActive(false);
        score.uiAdditionalEtoile[k] = image->sceneObject();
    }
    score.uiAdditionalStarsPanel = panel->sceneObject();
    panel->sceneObject()->SetActive(false);
}

void BuildBossBurst(ScoreScene& score, SceneObject* safe) {
    // The burst grows from the centre of this frame to its full size.
    engine::RectTransform* frame =
        S::Rect("bossStarsX3Frame", safe, {.anchor = A::centre, .position = T::bossBurstCentre, .size = T::bossBurst});
    // No size is given here, as BossStarsX3 sets the growth. The frame around it stays active;
    // only this inner object is hidden and handed out. The frame's centre, (560, 150), is half the
    // card's size and has to follow if the card is resized.
    engine::RectTransform* rt = S::Rect("bossStarsX3", frame->sceneObject(), {.anchor = A::centre});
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

// The order of the calls is the drawing order within the card: the stars come after the bar they
// overlap, and the burst comes last so that it covers the rest. BuildCard has to run first, since
// the others need its object as their parent.
ScoreScene ScoreSceneBuilder::Build(SceneObject* message) {
    ScoreScene score;
    SceneObject* card = BuildCard(score, message);
    BuildBar(score, card);
    BuildAreaStars(score, card);
    BuildScoreStars(score, card);
    BuildFigures(score, card);
    BuildBossBurst(score, card);
    return score;
}

// flow receives all the parts, while ui receives only the panels and the burst. The chained
// assignments give both the same object.
void ScoreSceneBuilder::Wire(const ScoreScene& score, Deroulement& flow, UIManager& ui) {
    flow.uiScoreSlider = score.uiScoreSlider;
    flow.uiScoreStarsPanel = ui.uiScoreStarsPanel = score.uiScoreStarsPanel;
    flow.uiAdditionalStarsPanel = ui.uiAdditionalStarsPanel = score.uiAdditionalStarsPanel;
    flow.bossStarsX3 = ui.bossStarsX3 = score.bossStarsX3;
    // The tables hold pointers to members of Deroulement, and the index is applied before the .*
    // operator, so each turn assigns one named field of flow. The tables have to list the stars in
    // the order of the arrays here, with at least 7 and 8 entries.
    for (size_t k = 0; k < 7; ++k) flow.*Deroulement::ScoreStars()[k] = score.uiScoreEtoile[k];
    for (size_t k = 0; k < 8; ++k) flow.*Deroulement::AdditionalStars()[k] = score.uiAdditionalEtoile[k];
    flow.uiTextHardcoreScoreBehindSlider = score.uiTextHardcoreScoreBehindSlider;
    flow.uiTextHardcoreScoreBehindSlider_surligne = score.uiTextHardcoreScoreBehindSlider_surligne;
    flow.uiTextHardcoreScoreBehindSlider_RT = score.uiTextHardcoreScoreBehindSlider_RT;
    flow.uiTextHardcoreScoreBehindSlider_surligne_RT = score.uiTextHardcoreScoreBehindSlider_surligne_RT;
    flow.uiResultPanel = ui.uiResultPanel = score.uiResultPanel;
    flow.uiTxtResultScore = score.uiTxtResultScore;
    flow.uiTxtResultFliesDestroyed = score.uiTxtResultFliesDestroyed;
    flow.uiTxtResultFliesLost = score.uiTxtResultFliesLost;
    flow.uiTxtResultStarsEarned = score.uiTxtResultStarsEarned;
}

}  // namespace Korvane::Tessalon
