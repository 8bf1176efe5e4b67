/*
 * Builds a canvas with two notice cards, one for a save problem and one for a link problem, and
 * hands back the references needed to show, fill and close them. Build makes the canvas, then
 * calls BuildCard once per notice with the object names and title key that tell them apart. The
 * layout and look are shared, so a change in BuildCard reaches both cards. Each card is returned
 * hidden and without body text, so the user of the scene sets the message and activates the panel.
 */
#include "game/scene/NoticeSceneBuilder.h"

#include <string>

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

namespace {

// Carries one card's parts from BuildCard to Build, which copies them into the scene's fields; it
// owns none of them.
struct NoticeCard {
    engine::SceneObject* panel = nullptr;
    engine::Text* text = nullptr;
    engine::Button* close = nullptr;
};

// A card at the top of the safe area: a warning badge, a title, a text the code writes and a close button.
NoticeCard BuildCard(engine::SceneObject* safe, const std::string& name, const std::string& titleKey,
                     const std::string& textName, const std::string& closeName) {
    using T = NoticeTuning;
    using A = S::Anchor;
    NoticeCard card;
    // Half the card's height is added to the margin because the position is that of the card's
    // centre: with a margin of 20 and a height of 200, y is -120 and the top edge sits 20 under
    // the safe area's top.
    engine::SceneObject* panel =
        S::Rect(name, safe, {.anchor = A::top, .position = {0, -T::topMargin - T::card.y / 2}, .size = T::card})
            ->sceneObject();
    card.panel = panel;
    auto* fit = panel->AddComponent<FitInParent>();
    // The fit counts 60 units more than the card in each direction, so a border around the card is
    // allowed for as well.
    fit->size = {T::card.x + 60, T::card.y + 60};
    fit->margin = T::fitMargin;
    S::DropShadow(panel, 20, {0, -12});
    // Touches go through the card to what it covers (a close button, the frog's finger); only its own close
    // button takes them.
    S::Skin(panel, "scene_panel", engine::Color::white(), true)->raycastTarget = false;

    engine::RectTransform* badge =
        S::Rect(name + "Badge", panel,
                {.anchor = A::left, .position = {T::badgeCentre, 0}, .size = {T::badgeSide, T::badgeSide}});
    // The badge has to let touches through too, or it would block them where the card does not.
    S::AddImage(badge->sceneObject(), "scene_button_round", SceneTheme::danger)->raycastTarget = false;
    S::Icon(name + "Icon", badge->sceneObject(), {.picture = "icon_warning", .position = {0, 2}, .side = T::iconSide});

    // The anchors span the card's width, so the negative size is what is taken off it: on a card
    // 1000 wide, margins of 150 and 120 leave a title 730 wide.
    engine::RectTransform* title = S::Rect(name + "Title", panel,
                                           {.anchorMin = A::topLeft,
                                            .anchorMax = A::topRight,
                                            .pivot = A::topLeft,
                                            .position = {T::textLeft, -T::titleTop},
                                            .size = {-(T::textLeft + T::textRightMargin), T::titleHeight}});
    S::AddText(title->sceneObject(), {.key = titleKey,
                                      .font = SceneTheme::titleFont,
                                      .size = T::titleFontSize,
                                      .color = SceneTheme::danger,
                                      .alignment = engine::TextAnchor::MiddleLeft});
    // Stretched both ways, so the message area follows the card's size: a height of 220 with 30
    // kept below and 90 above leaves 100.
    engine::RectTransform* text =
        S::Rect(textName, panel,
                {.anchorMin = A::bottomLeft,
                 .anchorMax = A::topRight,
                 .pivot = A::bottomLeft,
                 .position = {T::textLeft, T::textBottom},
                 .size = {-(T::textLeft + T::textRightMargin), -(T::textBottom + T::textTopMargin)}});
    // No key is given, unlike the title, since the message is written later through this pointer.
    card.text = S::AddText(text->sceneObject(), {.font = SceneTheme::bodyFont,
                                                 .size = T::textFontSize,
                                                 .color = SceneTheme::ink,
                                                 .alignment = engine::TextAnchor::UpperLeft});
    card.close = S::RoundButton(closeName, panel,
                                {.anchor = A::topRight,
                                 .position = {-T::closeInset, -T::closeInset},
                                 .side = T::closeSide,
                                 .role = SceneTheme::danger,
                                 .icon = "icon_close"})
                     .button;
    // Hidden only once its children are in place; the pointers in the card still reach them.
    panel->SetActive(false);
    return card;
}

}  // namespace

NoticeScene NoticeSceneBuilder::Build() {
    using T = NoticeTuning;
    NoticeScene scene;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* safe = S::MakeCanvas("uiCanvasNotice", T::sortingOrder, &root);
    NoticeCard save =
        BuildCard(safe, "uiSaveProblemPanel", "LBL_SAVE_PROBLEM", "uiTxtSaveProblem", "uiBtnCloseSaveProblemPanel");
    scene.uiSaveProblemPanel = save.panel;
    scene.uiTxtSaveProblem = save.text;
    scene.uiBtnCloseSaveProblemPanel = save.close;
    // This card takes the same place as the save card, so the two overlap if both are shown.
    NoticeCard link =
        BuildCard(safe, "uiLinkProblemPanel", "LBL_NO_BROWSER", "uiTxtLinkProblem", "uiBtnCloseLinkProblemPanel");
    scene.uiLinkProblemPanel = link.panel;
    scene.uiTxtLinkProblem = link.text;
    scene.uiBtnCloseLinkProblemPanel = link.close;
    return scene;
}

}  // namespace Korvane::Tessalon
