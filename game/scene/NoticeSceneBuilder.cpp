#include "game/scene/NoticeSceneBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/NoticeTuning.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneTheme.h"
#include "game/ui/FitInParent.h"

namespace Korvane::Tessalon {

using S = SceneStyle;

NoticeScene NoticeSceneBuilder::Build() {
    using T = NoticeTuning;
    using A = S::Anchor;
    NoticeScene scene;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* safe = S::MakeCanvas("uiCanvasNotice", T::sortingOrder, &root);
    engine::SceneObject* panel =
        S::Rect("uiSaveProblemPanel", safe,
                {.anchor = A::top, .position = {0, -T::topMargin - T::card.y / 2}, .size = T::card})
            ->sceneObject();
    scene.uiSaveProblemPanel = panel;
    auto* fit = panel->AddComponent<FitInParent>();
    fit->size = {T::card.x + 60, T::card.y + 60};
    fit->margin = T::fitMargin;
    S::DropShadow(panel, 20, {0, -12});
    // Touches go through the card to what it covers (a close button, the frog's finger); only its own close
    // button takes them.
    S::Skin(panel, "scene_panel", engine::Color::white(), true)->raycastTarget = false;

    engine::RectTransform* badge =
        S::Rect("uiSaveProblemBadge", panel,
                {.anchor = A::left, .position = {T::badgeCentre, 0}, .size = {T::badgeSide, T::badgeSide}});
    S::AddImage(badge->sceneObject(), "scene_button_round", SceneTheme::danger)->raycastTarget = false;
    S::Icon("uiSaveProblemIcon", badge->sceneObject(),
            {.picture = "icon_warning", .position = {0, 2}, .side = T::iconSide});

    engine::RectTransform* title = S::Rect("uiSaveProblemTitle", panel,
                                           {.anchorMin = A::topLeft,
                                            .anchorMax = A::topRight,
                                            .pivot = A::topLeft,
                                            .position = {T::textLeft, -T::titleTop},
                                            .size = {-(T::textLeft + T::textRightMargin), T::titleHeight}});
    S::AddText(title->sceneObject(), {.key = "LBL_SAVE_PROBLEM",
                                      .font = SceneTheme::titleFont,
                                      .size = T::titleFontSize,
                                      .color = SceneTheme::danger,
                                      .alignment = engine::TextAnchor::MiddleLeft});
    engine::RectTransform* text =
        S::Rect("uiTxtSaveProblem", panel,
                {.anchorMin = A::bottomLeft,
                 .anchorMax = A::topRight,
                 .pivot = A::bottomLeft,
                 .position = {T::textLeft, T::textBottom},
                 .size = {-(T::textLeft + T::textRightMargin), -(T::textBottom + T::textTopMargin)}});
    scene.uiTxtSaveProblem = S::AddText(text->sceneObject(), {.font = SceneTheme::bodyFont,
                                                              .size = T::textFontSize,
                                                              .color = SceneTheme::ink,
                                                              .alignment = engine::TextAnchor::UpperLeft});

    scene.uiBtnCloseSaveProblemPanel = S::RoundButton("uiBtnCloseSaveProblemPanel", panel,
                                                      {.anchor = A::topRight,
                                                       .position = {-T::closeInset, -T::closeInset},
                                                       .side = T::closeSide,
                                                       .role = SceneTheme::danger,
                                                       .icon = "icon_close"})
                                           .button;
    panel->SetActive(false);
    return scene;
}

}  // namespace Korvane::Tessalon
