#include "game/scene/NoticeSceneBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/FitInParent.h"

namespace Korvane::Tessalon {

using S = SceneStyle;

NoticeScene NoticeSceneBuilder::Build() {
    NoticeScene scene;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* safe = S::MakeCanvas("uiCanvasNotice", kSortingOrder, &root);
    constexpr engine::Vector2 kCard{1380, 250};
    engine::RectTransform* card = S::Place("uiSaveProblemPanel", safe, {0.5f, 1}, {0, -150}, kCard);
    engine::SceneObject* panel = card->sceneObject();
    scene.uiSaveProblemPanel = panel;
    auto* fit = panel->AddComponent<FitInParent>();
    fit->size = {kCard.x + 60, kCard.y + 60};
    fit->margin = 16;
    S::DropShadow(panel, 20, {0, -12});
    // Touches go through the card to what it covers (a close button, the frog's finger); only its own close
    // button takes them.
    S::Skin(panel, "scene_panel", engine::Color::white(), true)->raycastTarget = false;

    engine::RectTransform* badge = S::Place("uiSaveProblemBadge", panel, {0, 0.5f}, {120, 0}, {150, 150});
    S::AddImage(badge->sceneObject(), "scene_button_round", S::danger)->raycastTarget = false;
    S::Icon("uiSaveProblemIcon", badge->sceneObject(), "icon_warning", {0.5f, 0.5f}, {0, 2}, 96);

    engine::RectTransform* title = S::Rect("uiSaveProblemTitle", panel, {0, 1}, {1, 1}, {0, 1}, {230, -22}, {-340, 64});
    S::AddText(title->sceneObject(), "LBL_SAVE_PROBLEM", S::titleFont, 54, S::danger,
               int(engine::TextAnchor::MiddleLeft));
    engine::RectTransform* text = S::Rect("uiTxtSaveProblem", panel, {0, 0}, {1, 1}, {0, 0}, {230, 26}, {-340, -110});
    scene.uiTxtSaveProblem =
        S::AddText(text->sceneObject(), "", S::bodyFont, 34, S::ink, int(engine::TextAnchor::UpperLeft));

    scene.uiBtnCloseSaveProblemPanel =
        S::RoundButton("uiBtnCloseSaveProblemPanel", panel, {1, 1}, {-26, -26}, 104, S::danger, "icon_close").button;
    panel->SetActive(false);
    return scene;
}

}  // namespace Korvane::Tessalon
