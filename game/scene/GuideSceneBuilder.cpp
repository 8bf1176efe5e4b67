/*
 * Creates the LevelGuide and TutorialCoach managers, then builds the guide's panels and hands
 * their references to the LevelGuide component. The HUD has to be built first, because the panels
 * hang from its top bar and from the parent of its message panel. MakeBar and MakeHint do the
 * layout that comes in pairs and return the pieces, which Build stores. The panels are left
 * inactive with empty fills and no text, so showing and filling them is up to the code that holds
 * the references.
 */
#include "game/scene/GuideSceneBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/flow/LevelGuide.h"
#include "game/core/flow/TutorialCoach.h"
#include "game/scene/GuideTuning.h"
#include "game/scene/HudTuning.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneTheme.h"

namespace Korvane::Tessalon {

namespace {

using engine::Color;
using engine::SceneObject;
using S = SceneStyle;
using A = S::Anchor;
using T = GuideTuning;

S::Box Inset(engine::Vector2 inset) {
    // With the anchors on opposite corners, size is the difference from the parent: an inset of
    // {16, 0} gives {-32, 0}, a box 32 units narrower and just as high.
    return {.anchorMin = A::bottomLeft, .anchorMax = A::topRight, .size = {-2 * inset.x, -2 * inset.y}};
}

// A dark bar with a fill from the left and a text over it.
struct Bar {
    SceneObject* panel;
    engine::Image* fill;
    engine::Text* text;
};
Bar MakeBar(const std::string& name, SceneObject* topBar, engine::Vector2 size, Color fillColour) {
    // Anchored to the bar's bottom edge by its own top edge, so it hangs barDrop below and moves
    // down when the top bar grows its second row.
    engine::RectTransform* panel =
        S::Rect(name, topBar, {.anchor = A::bottom, .pivot = A::top, .position = {0, -T::barDrop}, .size = size});
    S::DropShadow(panel->sceneObject(), 8, {0, -6});
    S::Skin(panel->sceneObject(), "scene_button", T::barBack, true)->raycastTarget = false;
    engine::RectTransform* fillRt = S::Fill(name + "Fill", panel->sceneObject(), T::barInset);
    engine::Image* fill = S::AddImage(fillRt->sceneObject(), "scene_bar_fill", fillColour);
    // A filled image is cut at fillAmount while its rect keeps the full width. The threshold mark,
    // a child of the goal's fill, relies on that to stay put as the score moves.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = int(engine::Image::Origin::Left);
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    // Dropping the "ui" prefix turns "uiGoalPanel" into "uiTxtGoalPanel", so a name passed here
    // must start with those two letters.
    engine::RectTransform* textRt = S::Rect("uiTxt" + name.substr(2), panel->sceneObject(), Inset({16, 0}));
    engine::Text* text = S::AddText(textRt->sceneObject(),
                                    {.font = SceneTheme::titleFont, .size = T::barFontSize, .color = Color::white()});
    panel->sceneObject()->SetActive(false);
    return {panel->sceneObject(), fill, text};
}

// A card beside a ring in a bottom corner: `corner` is the ring's, `outwards` +1 from the left corner, -1 from the
// right.
SceneObject* MakeHint(const std::string& name, SceneObject* safe, engine::Vector2 corner, float outwards,
                      engine::Text** text) {
    // The corner serves as anchor and pivot, so x runs from the screen's side to the card's near
    // edge: past the ring's margin, its width and the gap. A negative `outwards` mirrors this for
    // the right corner.
    const float x = outwards * (HudTuning::gaugeEdge + HudTuning::gauge + T::hintGap);
    engine::RectTransform* card = S::Rect(
        name, safe, {.anchor = corner, .pivot = corner, .position = {x, HudTuning::gaugeBottom}, .size = T::hint});
    S::DropShadow(card->sceneObject(), 10, {0, -8});
    S::Skin(card->sceneObject(), "scene_panel", Color::white(), true)->raycastTarget = false;
    engine::RectTransform* textRt = S::Rect("uiTxt" + name.substr(2), card->sceneObject(), Inset(T::hintTextInset));
    *text = S::AddText(textRt->sceneObject(), {.size = T::hintFontSize, .color = SceneTheme::ink});
    card->sceneObject()->SetActive(false);
    return card->sceneObject();
}

}  // namespace

void GuideSceneBuilder::Build(const HudScene& hud, SceneObject* managers) {
    auto* guide = SceneObject::Create("LevelGuide", managers)->AddComponent<LevelGuide>();
    SceneObject::Create("TutorialCoach", managers)->AddComponent<TutorialCoach>();
    SceneObject* safe = hud.uiMessagePanel ? hud.uiMessagePanel->parent() : nullptr;
    // Without these two panels the managers still exist, but the guide's references stay unset.
    if (!safe || !hud.uiBarPanel) return;

    guide->uiMessagePanel = hud.uiMessagePanel;
    guide->uiTxtMessage = hud.uiTxtMessage;
    guide->uiBarPanel = hud.uiBarPanel;
    guide->barreDeVieContainer = hud.barreDeVieContainer;
    guide->barreDeFureurContainer = hud.barreDeFureurContainer;

    engine::RectTransform* rule = S::Rect("uiLevelRulePanel", safe,
                                          {.anchorMin = A::left,
                                           .anchorMax = A::right,
                                           .pivot = A::top,
                                           .position = {0, -T::ruleTop},
                                           .size = {-2 * T::ruleSideMargin, T::ruleHeight}});
    S::DropShadow(rule->sceneObject(), 10, {0, -8});
    S::Skin(rule->sceneObject(), "scene_button", T::ruleBack, true)->raycastTarget = false;
    engine::RectTransform* ruleText = S::Rect("uiTxtLevelRule", rule->sceneObject(), Inset({30, 6}));
    guide->uiTxtLevelRule = S::AddText(ruleText->sceneObject(), {.size = T::ruleFontSize, .color = Color::white()});
    guide->uiLevelRulePanel = rule->sceneObject();
    rule->sceneObject()->SetActive(false);

    Bar goal = MakeBar("uiGoalPanel", hud.uiBarPanel.get(), T::goalBar, T::goalFill);
    // The line the fill must pass to win.
    engine::RectTransform* mark = S::Rect("uiGoalThreshold", goal.fill->sceneObject(),
                                          {.anchorMin = {LevelGuide::kWinningScore / 100, 0},
                                           .anchorMax = {LevelGuide::kWinningScore / 100, 1},
                                           .size = {T::thresholdMark, 10}});
    // Both anchors sit at the winning share of the fill's width, so a winning score of 60, say,
    // puts the line at 0.6. It is 10 units taller than the fill, to stand out from it.
    S::AddImage(mark->sceneObject(), "scene_bar_fill", T::mark)->raycastTarget = false;
    guide->uiGoalPanel = goal.panel;
    guide->uiGoalFill = goal.fill;
    guide->uiTxtGoal = goal.text;
    // It takes the same place under the top bar as the goal's bar, so showing both would overlap
    // them.
    Bar boss = MakeBar("uiBossBarPanel", hud.uiBarPanel.get(), T::bossBar, T::bossFill);
    guide->uiBossBarPanel = boss.panel;
    guide->uiBossBarFill = boss.fill;
    guide->uiTxtBossBar = boss.text;

    engine::Text* lifeText = nullptr;
    engine::Text* furyText = nullptr;
    guide->uiLifeHint = MakeHint("uiLifeHint", safe, A::bottomLeft, 1, &lifeText);
    guide->uiFuryHint = MakeHint("uiFuryHint", safe, A::bottomRight, -1, &furyText);
    guide->uiTxtLifeHint = lifeText;
    guide->uiTxtFuryHint = furyText;
}

}  // namespace Korvane::Tessalon
