#include "game/scene/HudSceneBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/scene/ControlsPanelBuilder.h"
#include "game/scene/SceneStyle.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;

namespace {

constexpr int kLeft = int(engine::TextAnchor::MiddleLeft);
constexpr int kCentre = int(engine::TextAnchor::MiddleCenter);
constexpr int kRight = int(engine::TextAnchor::MiddleRight);
constexpr Color kLife{0.42f, 0.88f, 0.36f, 1};
constexpr Color kFury{1.0f, 0.45f, 0.16f, 1};
constexpr Color kProgress{1.0f, 0.84f, 0.25f, 1};
constexpr Color kSlotSkin{0.96f, 0.97f, 1.0f, 1};
constexpr float kColumnsBottom = 152;  // above the life and fury gauges in the corners

void BuildTopBar(HudScene& hud, SceneObject* safe) {
    engine::RectTransform* bar =
        S::Rect("uiBarPanel", safe, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-24, HudSceneBuilder::kTopRowHeight});
    hud.uiBarPanel = bar->sceneObject();
    S::DropShadow(bar->sceneObject(), 12, {0, -8});
    S::Skin(bar->sceneObject(), "scene_button", S::hudBar, true);
    // Everything but the progress bar sits in the top row; on a narrow screen the
    // progress bar takes a second row under it.
    SceneObject* row = S::Rect("uiBarTopRow", bar->sceneObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                               {0, HudSceneBuilder::kTopRowHeight})
                           ->sceneObject();

    hud.uiBtnPause = S::RoundButton("uiBtnPause", row, {0, 0.5f}, {14 + 54, 4}, 108, S::info, "icon_pause").button;

    // The level panel is placed by code at (21, 0) from its anchor, just right of
    // the pause button.
    engine::RectTransform* slot = S::Rect("uiBarNiveauSlot", row, {0, 0}, {0, 1}, {0, 0.5f}, {128, 0}, {520, 0});
    engine::RectTransform* level =
        S::Rect("uiBarNiveauPanel", slot->sceneObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {21, 0}, {500, 104});
    hud.uiBarNiveauPanel = level->sceneObject();
    hud.uiBarModeIconImage = S::Icon("uiBarModeIconImage", level->sceneObject(), "globe", {0, 0.5f}, {46, 2}, 88);
    engine::RectTransform* shadowRt =
        S::Rect("uiTextNiveau_surligne", level->sceneObject(), {0, 0}, {1, 1}, {0, 0.5f}, {106 + 3, -5}, {-106, 0});
    hud.uiTextNiveau_surligne = S::AddText(shadowRt->sceneObject(), "", S::titleFont, 72, S::outline, kLeft);
    engine::RectTransform* textRt =
        S::Rect("uiTextNiveau", level->sceneObject(), {0, 0}, {1, 1}, {0, 0.5f}, {106, 0}, {-106, 0});
    hud.uiTextNiveau = S::AddText(textRt->sceneObject(), "", S::titleFont, 72, Color::white(), kLeft);

    // The level's progress: the frog flies along the road towards the flies.
    // It takes the room between the level title and the right end, so it shrinks
    // on narrow safe areas.
    engine::RectTransform* sliderRt =
        S::Rect("uiProgressionSlider", bar->sceneObject(), {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 48});
    auto* layout = bar->sceneObject()->AddComponent<HudSceneBuilder::TopBarLayout>();
    layout->bar = bar;
    layout->slider = sliderRt;
    S::AddImage(sliderRt->sceneObject(), "scene_bar_track", Color::white(), true)->raycastTarget = false;
    engine::RectTransform* fillArea = S::Fill("Fill Area", sliderRt->sceneObject(), 7);
    engine::RectTransform* fill = S::Rect("Fill", fillArea->sceneObject(), {0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0});
    S::AddImage(fill->sceneObject(), "scene_bar_fill", kProgress, true)->raycastTarget = false;
    engine::RectTransform* handleArea = S::Fill("Handle Slide Area", sliderRt->sceneObject(), 0);
    engine::RectTransform* handle =
        S::Rect("Handle", handleArea->sceneObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 8}, {104, 56});
    engine::Image* frog = S::AddImage(handle->sceneObject(), "flyingfrog");
    frog->preserveAspect = true;
    frog->raycastTarget = false;
    S::Icon("uiProgressionGoal", sliderRt->sceneObject(), "mouche_001", {1, 0.5f}, {38, 4}, 84);
    auto* slider = sliderRt->sceneObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetInteractable(false);  // it shows progress; touches go to the game
    slider->navigation.mode = engine::Navigation::Mode::None;
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetWholeNumbers(true);
    hud.uiProgressionSlider = slider;

    engine::RectTransform* score =
        S::Rect("uiBarScorePanel", row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-25, 0}, {320, 104});
    S::Icon("uiBarScoreIcon", score->sceneObject(), "hardcore_icon", {1, 0.5f}, {-52, 2}, 88);
    hud.uiBarScorePanel = score->sceneObject();
    score->sceneObject()->SetActive(false);

    // The right end holds what the mode needs: the controls button in training,
    // reload and stop in a tutorial, the star count on the world tour.
    auto controls =
        S::RoundButton("uiBtnControlMapMentionInUIBar", row, {1, 0.5f}, {-14 - 54, 4}, 108, S::info, "icon_gamepad");
    hud.uiBtnControlMapMentionInUIBar = controls.button;
    controls.obj->SetActive(false);
    auto stop = S::RoundButton("uiBtnStopTraining", row, {1, 0.5f}, {-14 - 54, 4}, 108, S::danger, "icon_close");
    hud.uiBtnStopTraining = stop.button;
    stop.obj->SetActive(false);
    auto reload = S::RoundButton("uiBtnReloadTraining", row, {1, 0.5f}, {-14 - 54 - 124, 4}, 108, S::info, "reload");
    hud.uiBtnReloadTraining = reload.button;
    reload.obj->SetActive(false);
}

void BuildStars(HudScene& hud, SceneObject* safe) {
    engine::RectTransform* panel =
        S::Rect("uiNbTotalEtoilesPanel", safe, {1, 1}, {1, 1}, {1, 1}, {-36, -24}, {300, 112});
    hud.uiNbTotalEtoilesPanel = panel->sceneObject();
    engine::RectTransform* pill =
        S::Rect("uiNbTotalEtoilesBack", panel->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 0}, {-40, -16});
    S::DropShadow(pill->sceneObject(), 10, {0, -8});
    S::Skin(pill->sceneObject(), "scene_button", Color(0.24f, 0.29f, 0.45f, 1), true)->raycastTarget = false;
    S::Icon("uiNbTotalEtoilesIcon", panel->sceneObject(), "etoile", {0, 0.5f}, {52, 4}, 112);
    engine::RectTransform* back = S::Rect("uiTxtNbTotalEtoiles_surligne", panel->sceneObject(), {0, 0.5f}, {0, 0.5f},
                                          {0, 0.5f}, {122 + 3, -3}, {160, 96});
    hud.uiTxtNbTotalEtoiles_surligne = S::AddText(back->sceneObject(), "", S::titleFont, 76, S::outline, kLeft, "0");
    engine::RectTransform* front =
        S::Rect("uiTxtNbTotalEtoiles", panel->sceneObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {122, 2}, {160, 96});
    hud.uiTxtNbTotalEtoiles = S::AddText(front->sceneObject(), "", S::titleFont, 76, S::gold, kLeft, "0");
    auto* fitter = front->sceneObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    hud.uiTxtNbTotalEtoilesFitter = fitter;
}

// A round inventory slot: its picture, a counter badge at the bottom right and,
// for bonuses, a draining ring.
struct Slot {
    engine::Button* button;
    engine::Image* icon;
    engine::Text* counter;
    engine::Image* ring;
};
Slot MakeSlot(SceneObject* column, const std::string& buttonName, const std::string& iconName,
              const std::string& counterName, const std::string& ringName, const std::string& picture, float side,
              Color skin, const std::string& counterFont, const std::string& counterText) {
    Slot slot{};
    auto parts = S::RoundButton(buttonName, column, {0.5f, 0.5f}, {}, side, skin, "");
    slot.button = parts.button;
    if (!ringName.empty()) {
        engine::RectTransform* ringRt = S::Place(ringName, parts.obj, {0.5f, 0.5f}, {0, 0}, {side + 12, side + 12});
        slot.ring = S::AddImage(ringRt->sceneObject(), "scene_ring", S::gold);
        slot.ring->type = engine::Image::Type::Filled;
        slot.ring->fillMethod = engine::Image::FillMethod::Radial360;
        slot.ring->fillOrigin = 2;  // drains from the top
        slot.ring->fillClockwise = false;
        slot.ring->fillAmount = 0;
        slot.ring->raycastTarget = false;
    }
    slot.icon = S::Icon(iconName, parts.obj, picture, {0.5f, 0.5f}, {0, 4}, side * 0.74f);
    engine::RectTransform* badge = S::Place(counterName + "Badge", parts.obj, {1, 0}, {-12, 14}, {84, 50});
    S::AddImage(badge->sceneObject(), "scene_badge", Color::white(), true)->raycastTarget = false;
    engine::RectTransform* text =
        S::Rect(counterName, badge->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 1}, {-10, -4});
    slot.counter = S::AddText(text->sceneObject(), "", counterFont, 34, Color::white(), kCentre, counterText);
    return slot;
}

engine::VerticalLayoutGroup* Column(const std::string& name, SceneObject* safe, Vector2 anchor, Vector2 position,
                                    Vector2 size, float spacing) {
    engine::RectTransform* rt = S::Rect(name, safe, anchor, anchor, anchor, position, size);
    auto* column = rt->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = spacing;
    column->childAlignment = engine::TextAnchor::LowerCenter;
    return column;
}

void BuildBonusBar(HudScene& hud, SceneObject* safe) {
    auto* column = Column("uiBonusBarPanel", safe, {0, 0}, {26, kColumnsBottom}, {140, 4 * 124 + 3 * 16}, 16);
    hud.uiBonusBarPanel = column->sceneObject();
    engine::Ref<engine::Button>* buttons[] = {&hud.uiBtnBonus1, &hud.uiBtnBonus2, &hud.uiBtnBonus3, &hud.uiBtnBonus4};
    engine::Ref<engine::Text>* texts[] = {&hud.uiTextBtnBonus1, &hud.uiTextBtnBonus2, &hud.uiTextBtnBonus3,
                                          &hud.uiTextBtnBonus4};
    engine::Ref<engine::Image>* icons[] = {&hud.iconBtnBonus1, &hud.iconBtnBonus2, &hud.iconBtnBonus3,
                                           &hud.iconBtnBonus4};
    engine::Ref<engine::Image>* rings[] = {&hud.timerBtnBonus1, &hud.timerBtnBonus2, &hud.timerBtnBonus3,
                                           &hud.timerBtnBonus4};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        Slot slot = MakeSlot(column->sceneObject(), "uiBtnBonus" + n, "iconBtnBonus" + n, "uiTextBtnBonus" + n,
                             "timerBtnBonus" + n, "bonus_00" + n, 124, Color(1, 0.96f, 0.86f, 1), S::titleFont, "00");
        *buttons[i] = slot.button;
        *icons[i] = slot.icon;
        *texts[i] = slot.counter;
        *rings[i] = slot.ring;
    }
}

void BuildWeaponsBar(HudScene& hud, SceneObject* safe) {
    auto* column = Column("uiArmesBarPanel", safe, {1, 0}, {-26, kColumnsBottom}, {140, 5 * 114 + 4 * 12}, 12);
    hud.uiArmesBarPanel = column->sceneObject();
    engine::Ref<engine::Button>* buttons[] = {&hud.uiBtnArme001, &hud.uiBtnArme002, &hud.uiBtnArme003,
                                              &hud.uiBtnArme004, &hud.uiBtnArme005};
    engine::Ref<engine::Image>* icons[] = {&hud.uiIconBtnArme001, &hud.uiIconBtnArme002, &hud.uiIconBtnArme003,
                                           &hud.uiIconBtnArme004, &hud.uiIconBtnArme005};
    engine::Ref<engine::Text>* texts[] = {&hud.uiTxtBtnArme001, &hud.uiTxtBtnArme002, &hud.uiTxtBtnArme003,
                                          &hud.uiTxtBtnArme004, &hud.uiTxtBtnArme005};
    for (int i = 0; i < 5; ++i) {
        const std::string n = "00" + std::to_string(i + 1);
        // The counters show "∞", which the title font lacks.
        Slot slot = MakeSlot(column->sceneObject(), "uiBtnArme" + n, "uiIconBtnArme" + n, "uiTxtBtnArme" + n, "",
                             "uibtnarme_" + n, 114, kSlotSkin, S::bodyFont, i == 0 ? "∞" : "000");
        slot.counter->fontSize = 26;
        *buttons[i] = slot.button;
        *icons[i] = slot.icon;
        *texts[i] = slot.counter;
    }
}

// A round gauge in a bottom corner, under the bonus or weapon column: a dark
// disc, a ring track and a coloured ring the code drains and fills. The corners
// keep the frog's band clear where the frog starts.
constexpr float kGauge = 136;
constexpr float kGaugeEdge = 96 - kGauge / 2;  // centred under its column

engine::Image* MakeGauge(SceneObject* container, const std::string& fillName, Color colour) {
    engine::RectTransform* disc =
        S::Place(fillName + "Disc", container, {0.5f, 0.5f}, {0, 0}, {kGauge - 10, kGauge - 10});
    S::AddImage(disc->sceneObject(), "scene_button_round", S::hudBar)->raycastTarget = false;
    engine::RectTransform* track = S::Place(fillName + "Track", container, {0.5f, 0.5f}, {0, 0}, {kGauge, kGauge});
    S::AddImage(track->sceneObject(), "scene_ring", S::outline)->raycastTarget = false;
    engine::RectTransform* fillRt = S::Place(fillName, container, {0.5f, 0.5f}, {0, 0}, {kGauge, kGauge});
    engine::Image* fill = S::AddImage(fillRt->sceneObject(), "scene_ring", colour);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;  // from the top
    fill->fillClockwise = true;
    fill->fillAmount = 1;
    fill->raycastTarget = false;
    return fill;
}

void BuildLifeAndFury(HudScene& hud, SceneObject* safe) {
    engine::RectTransform* life =
        S::Rect("barreDeVieContainer", safe, {0, 0}, {0, 0}, {0, 0}, {kGaugeEdge, 6}, {kGauge, kGauge});
    hud.barreDeVieContainer = life->sceneObject();
    S::DropShadow(life->sceneObject(), 8, {0, -6});
    hud.BarreDeVie = MakeGauge(life->sceneObject(), "BarreDeVie", kLife);
    S::Icon("barreDeVieIcon", life->sceneObject(), "icon_heart", {0.5f, 0.5f}, {0, 2}, 78);

    engine::RectTransform* fury =
        S::Rect("barreDeFureurContainer", safe, {1, 0}, {1, 0}, {1, 0}, {-kGaugeEdge, 6}, {kGauge, kGauge});
    hud.barreDeFureurContainer = fury->sceneObject();
    S::DropShadow(fury->sceneObject(), 8, {0, -6});
    hud.BarreDeFureur = MakeGauge(fury->sceneObject(), "BarreDeFureur", kFury);
    hud.BarreDeFureur->fillAmount = 0;
    auto button = S::RoundButton("uiBtnBarreFureur", fury->sceneObject(), {0.5f, 0.5f}, {0, 0}, 98, kFury, "icon_fury");
    button.button->SetInteractable(false);  // until the bar is full
    hud.uiBtnBarreFureur = button.button;
    life->sceneObject()->SetActive(false);
    fury->sceneObject()->SetActive(false);
}

void BuildMessage(HudScene& hud, SceneObject* safe) {
    engine::RectTransform* panel =
        S::Rect("uiMessagePanel", safe, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 180}, {0, 250});
    hud.uiMessagePanel = panel->sceneObject();
    hud.uiMessagePanelRectTransform = panel;
    hud.uiMessagePanelImage = S::AddImage(panel->sceneObject(), "scene_ribbon", Color(1, 0.92f, 0.016f, 1), true);
    engine::RectTransform* textArea =
        S::Rect("uiTxtMessageArea", panel->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {-80, -40});
    hud.uiTxtMessage =
        S::ShadowedLabel("uiTxtMessage", textArea->sceneObject(), "", 176, Color::white(), "_surligne", {6, -10});
    hud.uiTxtMessage_surligne =
        textArea->sceneObject()->FindChild("uiTxtMessage_surligne")->GetComponent<engine::Text>();

    engine::RectTransform* buttons =
        S::Rect("uiEndLevelButtons", panel->sceneObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -34}, {1300, 160});
    auto* row = buttons->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 40;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    hud.uiEndLevelButtons = buttons->sceneObject();
    auto tour = S::PillButton("uiBtnEndStageSelectLevel", buttons->sceneObject(), {0.5f, 0.5f}, {}, {360, 128}, S::info,
                              "BTN_WORLD_TOUR", "globe", 50);
    auto next = S::PillButton("uiBtnNextOrReload", buttons->sceneObject(), {0.5f, 0.5f}, {}, {420, 152}, S::play, "",
                              "chevron-right", 70);
    next.icon->sceneObject()->SetName("btnNextOrReloadIcon");
    next.label->sceneObject()->SetName("uiTxtBtnNextOrReload");
    next.label->sceneObject()->parent()->FindChild("TextShadow")->SetName("uiTxtBtnNextOrReloadShadow");
    auto arsenal = S::PillButton("uiBtnEndLevelArsenal", buttons->sceneObject(), {0.5f, 0.5f}, {}, {360, 128}, S::shop,
                                 "BTN_ARSENAL", "icon_cart", 50);
    hud.uiBtnEndStageSelectLevel = tour.button;
    hud.uiBtnNextOrReload = next.button;
    hud.uiTxtBtnNextOrReload = next.label;
    hud.btnNextOrReloadIcon = next.icon;
    hud.uiBtnEndLevelArsenal = arsenal.button;
    hud.uiBtnEndLevelArsenalPanel = arsenal.button;
    for (SceneObject* b : {tour.obj, next.obj, arsenal.obj}) b->SetActive(false);
    panel->sceneObject()->SetActive(false);
}

void BuildTraining(HudScene& hud, SceneObject* safe) {
    engine::RectTransform* panel =
        S::Rect("uiBtnTrainingMessagePanel", safe, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -156}, {1200, 170});
    hud.uiBtnTrainingMessagePanel = panel->sceneObject();
    S::DropShadow(panel->sceneObject(), 14, {0, -10});
    S::Skin(panel->sceneObject(), "scene_panel", Color::white(), true);
    engine::RectTransform* text =
        S::Rect("uiTxtTrainingMessage", panel->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-320, -36});
    hud.uiTxtTrainingMessage = S::AddText(text->sceneObject(), "", S::bodyFont, 34, S::ink, kCentre);
    auto previous = S::RoundButton("uiBtnTrainingPreviousStep", panel->sceneObject(), {0, 0.5f}, {84, 2}, 104, S::info,
                                   "icon_back");
    auto next = S::RoundButton("uiBtnTrainingNextStep", panel->sceneObject(), {1, 0.5f}, {-84, 2}, 104, S::play,
                               "chevron-right");
    hud.uiBtnTrainingPreviousStep = previous.button;
    hud.uiBtnTrainingNextStep = next.button;
    previous.obj->SetActive(false);
    next.obj->SetActive(false);
    panel->sceneObject()->SetActive(false);
}

void BuildBubble(HudScene& hud, SceneObject* safe) {
    // Placed by code in screen pixels from its lower-left corner, clamped to the
    // safe area; drawn over the bars but under the level's message and buttons.
    engine::RectTransform* bubble = S::Rect("bulleBD", safe, {0, 0}, {0, 0}, {0, 0}, {300, 300}, {560, 210});
    hud.bulleBD = bubble->sceneObject();
    S::AddImage(bubble->sceneObject(), "scene_bubble", Color::white(), true)->raycastTarget = false;
    engine::RectTransform* text =
        S::Rect("bulleBDTxt", bubble->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-36, 22}, {-150, -92});
    hud.bulleBDTxt = S::AddText(text->sceneObject(), "", S::titleFont, 52, S::ink, kCentre);
    bubble->sceneObject()->SetActive(false);
}

void BuildWorldObjects(HudScene& hud) {
    SceneObject* warning = SceneObject::Create("warningDeBombe");
    warning->DontDestroyOnLoad();
    auto* sign = warning->AddComponent<engine::SpriteRenderer>();
    sign->sprite = S::Picture("scene_warning_bomb");
    sign->SetSortingOrder(HudSceneBuilder::kWarningSortingOrder);
    warning->transform().SetLocalScale({1.4f, 1.4f, 1});  // seen at a glance while dodging
    warning->SetActive(false);
    hud.warningDeBombe = warning;

    SceneObject* bomb = SceneObject::Create("bombe");
    bomb->DontDestroyOnLoad();
    bomb->SetActive(false);  // a template: only its copies fall
    auto* picture = bomb->AddComponent<engine::SpriteRenderer>();
    picture->sprite = S::Picture("scene_bomb_falling");
    picture->SetSortingOrder(HudSceneBuilder::kBombSortingOrder);
    auto* body = bomb->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(0);  // it falls at the speed the code gives it, so a jump can be timed
    body->SetFreezeRotation(true);
    auto* circle = bomb->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.48f);
    circle->SetOffset({0, -0.28f});
    circle->SetIsTrigger(true);
    hud.bombe = bomb;
}

}  // namespace

void HudSceneBuilder::TopBarLayout::Apply() {
    engine::RectTransform* barRt = bar.get();
    engine::RectTransform* sliderRt = slider.get();
    if (!barRt || !sliderRt) return;
    const float width = barRt->rect().width;
    const bool narrow = width - kBesideTitle - kBesideStars < kMinSliderWidth;
    if (narrow == narrow_ && applied_) return;
    narrow_ = narrow;
    applied_ = true;
    if (narrow) {
        // Under the top row, across the bar; the bar grows so the flies stay below it.
        barRt->SetSizeDelta({barRt->sizeDelta().x, kTopRowHeight + kSecondRowHeight});
        // 40 from the left end; the goal fly takes 84 more at the right.
        sliderRt->SetAnchoredPosition({-42, -kTopRowHeight - kSecondRowHeight / 2 + 6});
        sliderRt->SetSizeDelta({-(2 * 40 + 84), 48});
    } else {
        // Between the level title and the star count.
        barRt->SetSizeDelta({barRt->sizeDelta().x, kTopRowHeight});
        sliderRt->SetAnchoredPosition({(kBesideTitle - kBesideStars) / 2, -kTopRowHeight / 2 + 2});
        sliderRt->SetSizeDelta({-(kBesideTitle + kBesideStars), 48});
    }
}

HudScene HudSceneBuilder::Build() {
    S::RegisterTextFinder();
    if (S::PictureOrNull("scene_button") == nullptr) S::LoadPictures();
    HudScene hud;
    SceneObject* root = nullptr;
    SceneObject* safe = S::MakeCanvas("uiCanvasHUD", kSortingOrder, &root);
    hud.canvas = root;

    BuildTopBar(hud, safe);
    BuildStars(hud, safe);
    BuildBonusBar(hud, safe);
    BuildWeaponsBar(hud, safe);
    BuildLifeAndFury(hud, safe);
    BuildTraining(hud, safe);
    BuildBubble(hud, safe);
    BuildMessage(hud, safe);
    ControlsPanelBuilder::Build(hud, root);  // the controls panel, its diagram and the pad hints
    BuildWorldObjects(hud);

    // The menu comes first: the in-level bars wait for a level.
    hud.uiBarPanel->SetActive(false);
    hud.uiBonusBarPanel->SetActive(false);
    hud.uiArmesBarPanel->SetActive(false);
    return hud;
}

}  // namespace Korvane::Tessalon
