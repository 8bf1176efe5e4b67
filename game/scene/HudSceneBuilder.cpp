/*
 * Builds the in-level interface on one canvas and returns a HudScene of references for other
 * builders to wire up. Build calls one function per area; each creates its objects, stores them in
 * the shared HudScene and hides what has to wait. Inside the safe area later objects are drawn
 * over earlier ones, so the order of those calls matters. TopBarLayout::Apply fits the progress
 * slider to the bar's width, on one row or two. The bomb and its warning sign are world objects,
 * created outside the canvas.
 */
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
#include "game/scene/HudTuning.h"
#include "game/scene/RowLayout.h"
#include "game/scene/ScenePictures.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneTheme.h"
#include "game/ui/FitInParent.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;

namespace {

using T = HudTuning;
using A = S::Anchor;
constexpr engine::TextAnchor kLeft = engine::TextAnchor::MiddleLeft;

// A stretch over the whole parent, moved and grown by `position` and `size`.
S::Box Stretch(engine::Vector2 pivot = A::centre, engine::Vector2 position = {}, engine::Vector2 size = {}) {
    // Since the anchors span the parent, `size` is added to the parent's own size and negative
    // values shrink the box. With a left pivot, a position of {60, 0} and a size of {-60, 0} in a
    // parent 400 wide, the box is 340 wide and runs from 60 to 400: the left edge moves in and the
    // right edge stays.
    return {.anchorMin = A::bottomLeft, .anchorMax = A::topRight, .pivot = pivot, .position = position, .size = size};
}

void BuildTopBar(HudScene& hud, SceneObject* safe) {
    // The pivot is at the top, so when TopBarLayout::Apply raises the height the bar grows
    // downwards and its top row stays where it is. The width follows the safe area, less one
    // margin on either side.
    engine::RectTransform* bar = S::Rect("uiBarPanel", safe,
                                         {.anchorMin = A::topLeft,
                                          .anchorMax = A::topRight,
                                          .pivot = A::top,
                                          .position = {0, -T::barMargin},
                                          .size = {-2 * T::barMargin, T::topRowHeight}});
    hud.uiBarPanel = bar->sceneObject();
    S::DropShadow(bar->sceneObject(), 12, {0, -8});
    S::Skin(bar->sceneObject(), "scene_button", SceneTheme::hudBar, true);
    // Everything but the progress bar sits in the top row; on a narrow screen the
    // progress bar takes a second row under it.
    SceneObject* row =
        S::Rect("uiBarTopRow", bar->sceneObject(),
                {.anchorMin = A::topLeft, .anchorMax = A::topRight, .pivot = A::top, .size = {0, T::topRowHeight}})
            ->sceneObject();

    // From the left: the pause button, then the level's title.
    RowLayout left = RowLayout::FromStart(T::rowMargin, T::pauseToTitle);
    // RowLayout hands out places in the order of the Next calls, so the pause button has to ask
    // before the title slot does. Swapping the two calls would swap their places.
    hud.uiBtnPause = S::RoundButton("uiBtnPause", row,
                                    {.anchor = A::left,
                                     .position = {left.Next(T::barButtonSide).centre, T::barButtonLift},
                                     .side = T::barButtonSide,
                                     .role = SceneTheme::info,
                                     .icon = "icon_pause"})
                         .button;
    // The slot is stretched over the row's height, so levelSlot.y is added to that height, while
    // levelSlot.x is a plain width.
    engine::RectTransform* slot = S::Rect("uiBarNiveauSlot", row,
                                          {.anchorMin = A::bottomLeft,
                                           .anchorMax = A::topLeft,
                                           .pivot = A::left,
                                           .position = {left.Next(T::levelSlot.x).start, 0},
                                           .size = T::levelSlot});
    engine::RectTransform* level =
        S::Rect("uiBarNiveauPanel", slot->sceneObject(),
                {.anchor = A::left, .pivot = A::left, .position = T::levelPanelOffset, .size = T::levelPanel});
    hud.uiBarNiveauPanel = level->sceneObject();
    hud.uiBarModeIconImage =
        S::Icon("uiBarModeIconImage", level->sceneObject(),
                {.picture = "globe", .anchor = A::left, .position = T::modeIconCentre, .side = T::modeIconSide});
    // The title is drawn twice. This dark copy is created first, so it lies behind the white one,
    // and is shifted by titleOutline to show as an edge. Nothing here links the two texts, so a
    // new title has to be written to both.
    engine::RectTransform* shadowRt =
        S::Rect("uiTextNiveau_surligne", level->sceneObject(),
                Stretch(A::left, engine::Vector2{T::titleLeft, 0} + T::titleOutline, {-T::titleLeft, 0}));
    hud.uiTextNiveau_surligne = S::AddText(
        shadowRt->sceneObject(),
        {.font = SceneTheme::titleFont, .size = T::titleFontSize, .color = SceneTheme::outline, .alignment = kLeft});
    engine::RectTransform* textRt =
        S::Rect("uiTextNiveau", level->sceneObject(), Stretch(A::left, {T::titleLeft, 0}, {-T::titleLeft, 0}));
    hud.uiTextNiveau = S::AddText(
        textRt->sceneObject(),
        {.font = SceneTheme::titleFont, .size = T::titleFontSize, .color = Color::white(), .alignment = kLeft});

    // The level's progress: the frog flies along the road towards the flies.
    // It takes the room between the level title and the right end, so it shrinks
    // on narrow safe areas.
    engine::RectTransform* sliderRt =
        S::Rect("uiProgressionSlider", bar->sceneObject(),
                {.anchorMin = A::topLeft, .anchorMax = A::topRight, .size = {0, T::sliderHeight}});
    // Until Apply runs, the slider is as wide as the whole bar and centred on its top edge. Apply
    // needs both references and returns without doing anything if one is missing.
    auto* layout = bar->sceneObject()->AddComponent<HudSceneBuilder::TopBarLayout>();
    layout->bar = bar;
    layout->slider = sliderRt;
    S::AddImage(sliderRt->sceneObject(), "scene_bar_track", Color::white(), true)->raycastTarget = false;
    engine::RectTransform* fillArea = S::Fill("Fill Area", sliderRt->sceneObject(), T::sliderFillInset);
    // The fill starts with no width at the left end of its area; the slider takes it below as its
    // fillRect. It is created before the handle, so the frog is drawn over the coloured road.
    engine::RectTransform* fill = S::Rect("Fill", fillArea->sceneObject(),
                                          {.anchorMin = A::bottomLeft, .anchorMax = A::topLeft, .pivot = A::left});
    S::AddImage(fill->sceneObject(), "scene_bar_fill", T::progress, true)->raycastTarget = false;
    engine::RectTransform* handleArea = S::Fill("Handle Slide Area", sliderRt->sceneObject(), 0);
    engine::RectTransform* handle = S::Rect("Handle", handleArea->sceneObject(),
                                            {.anchorMin = A::bottomLeft,
                                             .anchorMax = A::topLeft,
                                             .position = {0, T::sliderHandleLift},
                                             .size = T::sliderHandle});
    engine::Image* frog = S::AddImage(handle->sceneObject(), "frog_portrait");
    frog->preserveAspect = true;
    frog->raycastTarget = false;
    S::Icon("uiProgressionGoal", sliderRt->sceneObject(),
            {.picture = "mouche_001", .anchor = A::right, .position = T::goalFlyCentre, .side = T::goalFlySide});
    auto* slider = sliderRt->sceneObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetInteractable(false);  // it shows progress; touches go to the game
    slider->navigation.mode = engine::Navigation::Mode::None;
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetWholeNumbers(true);
    hud.uiProgressionSlider = slider;

    // It hangs from the row and not from the bar, so it keeps its height beside the title when the
    // bar gets a second row.
    engine::RectTransform* score =
        S::Rect("uiBarScorePanel", row,
                {.anchor = A::right, .pivot = A::right, .position = T::scorePanelOffset, .size = T::scorePanel});
    S::Icon("uiBarScoreIcon", score->sceneObject(),
            {.picture = "hardcore_icon", .anchor = A::right, .position = T::scoreIconCentre, .side = T::modeIconSide});
    hud.uiBarScorePanel = score->sceneObject();
    score->sceneObject()->SetActive(false);

    // The right end holds what the mode needs: the controls button in training,
    // reload and stop in a tutorial, the star count on the world tour. The
    // controls and stop buttons never show together, so they share the end.
    RowLayout right = RowLayout::FromEnd(T::rowMargin, T::rightButtonsSpacing);
    // Two separate statements fix the order of the Next calls: the first gives the outermost
    // place, the second the one further in. The places are measured from the row's right edge,
    // which is why barButton anchors there.
    const engine::Vector2 end{right.Next(T::barButtonSide).centre, T::barButtonLift};
    const engine::Vector2 nextToEnd{right.Next(T::barButtonSide).centre, T::barButtonLift};
    // Makes a button at the given place and hides it at once. The mode that needs it has to switch
    // it on, and must not switch on two that share a place.
    auto barButton = [&](const std::string& name, engine::Vector2 at, Color role, const std::string& icon) {
        S::ButtonParts parts = S::RoundButton(
            name, row, {.anchor = A::right, .position = at, .side = T::barButtonSide, .role = role, .icon = icon});
        parts.obj->SetActive(false);
        return parts.button;
    };
    hud.uiBtnControlMapMentionInUIBar =
        barButton("uiBtnControlMapMentionInUIBar", end, SceneTheme::info, "icon_gamepad");
    hud.uiBtnStopTraining = barButton("uiBtnStopTraining", end, SceneTheme::danger, "icon_close");
    hud.uiBtnReloadTraining = barButton("uiBtnReloadTraining", nextToEnd, SceneTheme::info, "reload");
}

void BuildStars(HudScene& hud, SceneObject* safe) {
    // The star count hangs from the safe area and not from the top bar, so it stays visible when
    // Build hides the bar for the menu.
    engine::RectTransform* panel =
        S::Rect("uiNbTotalEtoilesPanel", safe,
                {.anchor = A::topRight, .pivot = A::topRight, .position = T::starsPanelOffset, .size = T::starsPanel});
    hud.uiNbTotalEtoilesPanel = panel->sceneObject();
    // The pill behind the count starts under the star's middle.
    engine::RectTransform* pill =
        S::Rect("uiNbTotalEtoilesBack", panel->sceneObject(), Stretch(A::centre, {20, 0}, {-40, -16}));
    // The pill is 40 units narrower than the panel and its centre is moved 20 to the right. In a
    // panel 200 wide it runs from 40 to 200, so its right end meets the panel's and the star
    // sticks out on the left. It also loses 8 units at the top and 8 at the bottom.
    S::DropShadow(pill->sceneObject(), 10, {0, -8});
    S::Skin(pill->sceneObject(), "scene_button", T::starsPill, true)->raycastTarget = false;
    S::Icon("uiNbTotalEtoilesIcon", panel->sceneObject(),
            {.picture = "etoile", .anchor = A::left, .position = T::starsIconCentre, .side = T::starsIconSide});
    // The dark copy of the count lies 3 units to the right of the gold one and 5 below it (-3
    // against 2). As with the level's title, both texts need the new number.
    engine::RectTransform* back =
        S::Rect("uiTxtNbTotalEtoiles_surligne", panel->sceneObject(),
                {.anchor = A::left, .pivot = A::left, .position = {T::starsTextLeft + 3, -3}, .size = T::starsText});
    hud.uiTxtNbTotalEtoiles_surligne = S::AddText(back->sceneObject(), {.font = SceneTheme::titleFont,
                                                                        .size = T::starsFontSize,
                                                                        .color = SceneTheme::outline,
                                                                        .alignment = kLeft,
                                                                        .initial = "0"});
    engine::RectTransform* front =
        S::Rect("uiTxtNbTotalEtoiles", panel->sceneObject(),
                {.anchor = A::left, .pivot = A::left, .position = {T::starsTextLeft, 2}, .size = T::starsText});
    hud.uiTxtNbTotalEtoiles = S::AddText(front->sceneObject(), {.font = SceneTheme::titleFont,
                                                                .size = T::starsFontSize,
                                                                .color = SceneTheme::gold,
                                                                .alignment = kLeft,
                                                                .initial = "0"});
    // The gold text's rect takes the width of its number. Its pivot is on the left, so the rect
    // grows to the right and the first digit stays beside the star. The dark copy has no fitter
    // and keeps its set width.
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
    // Null when the spec names no ring, as for the weapons.
    engine::Image* ring;
};
// What MakeSlot needs for one slot. The callers fill it with designated initialisers, which must
// follow the order of these fields, so moving a field means reordering both calls.
struct SlotSpec {
    std::string button, icon, counter, ring;  // object names; no ring when empty
    std::string picture;
    float side = 0;
    Color skin = Color::white();
    std::string counterFont;
    std::string counterText;
};
Slot MakeSlot(SceneObject* column, const SlotSpec& spec) {
    // The braces set the four pointers to null, so a slot without a ring returns a null one and
    // not a random address.
    Slot slot{};
    auto parts = S::RoundButton(spec.button, column, {.side = spec.side, .role = spec.skin});
    slot.button = parts.button;
    // The ring is created before the icon and the badge so that they are drawn over it. It shares
    // the button's centre, and its side is the button's plus slotRingGrowth, so it follows a
    // change in slot size.
    if (!spec.ring.empty()) {
        const float ringSide = spec.side + T::slotRingGrowth;
        engine::RectTransform* ringRt =
            S::Rect(spec.ring, parts.obj, {.anchor = A::centre, .size = {ringSide, ringSide}});
        slot.ring = S::AddImage(ringRt->sceneObject(), "scene_ring", SceneTheme::gold);
        slot.ring->type = engine::Image::Type::Filled;
        slot.ring->fillMethod = engine::Image::FillMethod::Radial360;
        slot.ring->fillOrigin = 2;  // drains from the top
        slot.ring->fillClockwise = false;
        // An empty ring is invisible, so the slot looks plain until code raises fillAmount.
        slot.ring->fillAmount = 0;
        slot.ring->raycastTarget = false;
    }
    // The icon's side is a share of the slot's, which lets one share serve the bonus and the
    // weapon slots alike. It sits 4 units above the button's centre.
    slot.icon = S::Icon(spec.icon, parts.obj,
                        {.picture = spec.picture, .position = {0, 4}, .side = spec.side * T::slotIconShare});
    // The badge is a child of the button and the counter a child of the badge, so hiding the
    // button hides both. The badge is named after its counter: "uiTextBtnBonus1" sits in
    // "uiTextBtnBonus1Badge".
    engine::RectTransform* badge = S::Rect(spec.counter + "Badge", parts.obj,
                                           {.anchor = A::bottomRight, .position = T::badgeCentre, .size = T::badge});
    S::AddImage(badge->sceneObject(), "scene_badge", Color::white(), true)->raycastTarget = false;
    engine::RectTransform* text = S::Rect(spec.counter, badge->sceneObject(), Stretch(A::centre, {0, 1}, {-10, -4}));
    slot.counter = S::AddText(
        text->sceneObject(),
        {.font = spec.counterFont, .size = T::counterFontSize, .color = Color::white(), .initial = spec.counterText});
    return slot;
}

// A column of n slots of one side, stacked from its bottom.
engine::VerticalLayoutGroup* Column(const std::string& name, SceneObject* safe, engine::Vector2 corner, float sideX,
                                    int n, float slotSide, float spacing) {
    // There is one gap fewer than there are slots: four slots of 100 with a spacing of 10 need 4 x
    // 100 + 3 x 10 = 430. The height is worked out once, so n has to match the number of slots the
    // caller then adds.
    const float height = float(n) * slotSide + float(n - 1) * spacing;
    // The corner is both anchor and pivot, so sideX counts from the screen's side to the column's
    // near edge: positive from the left, negative from the right.
    engine::RectTransform* rt = S::Rect(
        name, safe,
        {.anchor = corner, .pivot = corner, .position = {sideX, T::columnsBottom}, .size = {T::columnWidth, height}});
    auto* column = rt->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = spacing;
    column->childAlignment = engine::TextAnchor::LowerCenter;
    return column;
}

void BuildBonusBar(HudScene& hud, SceneObject* safe) {
    // The count of 4 appears here, in the loop and in the size of the BonusSlots table. A fifth
    // bonus would need the three changed together, with new fields in HudScene.
    auto* column = Column("uiBonusBarPanel", safe, A::bottomLeft, T::columnsSide, 4, T::bonusSlotSide, T::bonusSpacing);
    hud.uiBonusBarPanel = column->sceneObject();
    for (int i = 0; i < 4; ++i) {
        // Object and picture names count from 1 while the loop and the table count from 0: i = 0
        // makes "uiBtnBonus1" with the picture "bonus_001".
        const std::string n = std::to_string(i + 1);
        Slot slot = MakeSlot(column->sceneObject(), {.button = "uiBtnBonus" + n,
                                                     .icon = "iconBtnBonus" + n,
                                                     .counter = "uiTextBtnBonus" + n,
                                                     .ring = "timerBtnBonus" + n,
                                                     .picture = "bonus_00" + n,
                                                     .side = T::bonusSlotSide,
                                                     .skin = T::bonusSlotSkin,
                                                     .counterFont = SceneTheme::titleFont,
                                                     .counterText = "00"});
        // The table row holds pointers to members, and `hud.*field.button` reads as
        // hud.*(field.button). For i = 2 these four lines therefore fill uiBtnBonus3,
        // iconBtnBonus3, uiTextBtnBonus3 and timerBtnBonus3.
        const HudScene::BonusSlot& field = HudScene::BonusSlots()[size_t(i)];
        hud.*field.button = slot.button;
        hud.*field.icon = slot.icon;
        hud.*field.count = slot.counter;
        hud.*field.ring = slot.ring;
    }
}

void BuildWeaponsBar(HudScene& hud, SceneObject* safe) {
    // The column's side offset is negated because it is measured from the right corner. Otherwise
    // this bar is built like the bonus bar, without rings.
    auto* column =
        Column("uiArmesBarPanel", safe, A::bottomRight, -T::columnsSide, 5, T::weaponSlotSide, T::weaponSpacing);
    hud.uiArmesBarPanel = column->sceneObject();
    for (int i = 0; i < 5; ++i) {
        // The fixed "00" gives three digits for one-digit numbers: i = 4 makes "005". A tenth
        // weapon would come out as "0010" and miss the pattern.
        const std::string n = "00" + std::to_string(i + 1);
        // The counters show "∞", which the title font lacks.
        Slot slot = MakeSlot(column->sceneObject(), {.button = "uiBtnArme" + n,
                                                     .icon = "uiIconBtnArme" + n,
                                                     .counter = "uiTxtBtnArme" + n,
                                                     .picture = "uibtnarme_" + n,
                                                     .side = T::weaponSlotSide,
                                                     .skin = T::weaponSlotSkin,
                                                     .counterFont = SceneTheme::bodyFont,
                                                     .counterText = i == 0 ? "∞" : "000"});
        // MakeSlot gives the counters one common size; the weapons replace it afterwards with
        // their own.
        slot.counter->fontSize = T::weaponCounterFontSize;
        const HudScene::WeaponSlot& field = HudScene::WeaponSlots()[size_t(i)];
        hud.*field.button = slot.button;
        hud.*field.icon = slot.icon;
        hud.*field.count = slot.counter;
    }
}

// A round gauge in a bottom corner, under the bonus or weapon column: a dark
// disc, a ring track and a coloured ring the code drains and fills. The corners
// keep the frog's band clear where the frog starts.
engine::Image* MakeGauge(SceneObject* container, const std::string& fillName, Color colour) {
    // Three layers share one centre and are created from back to front: the disc, the dark track
    // and the coloured ring. The disc's diameter is gaugeDiscInset less than the ring's.
    const float disc = T::gauge - T::gaugeDiscInset;
    engine::RectTransform* discRt = S::Rect(fillName + "Disc", container, {.anchor = A::centre, .size = {disc, disc}});
    S::AddImage(discRt->sceneObject(), "scene_button_round", SceneTheme::hudBar)->raycastTarget = false;
    engine::RectTransform* track =
        S::Rect(fillName + "Track", container, {.anchor = A::centre, .size = {T::gauge, T::gauge}});
    S::AddImage(track->sceneObject(), "scene_ring", SceneTheme::outline)->raycastTarget = false;
    engine::RectTransform* fillRt = S::Rect(fillName, container, {.anchor = A::centre, .size = {T::gauge, T::gauge}});
    // The same picture and size as the track, so a full ring covers the track exactly, and the
    // track shows through wherever the fill is missing.
    engine::Image* fill = S::AddImage(fillRt->sceneObject(), "scene_ring", colour);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;  // from the top
    fill->fillClockwise = true;
    // The gauge comes back full, as life needs it; a caller that wants an empty one sets
    // fillAmount itself, as the fury does.
    fill->fillAmount = 1;
    fill->raycastTarget = false;
    return fill;
}

void BuildLifeAndFury(HudScene& hud, SceneObject* safe) {
    engine::RectTransform* life = S::Rect("barreDeVieContainer", safe,
                                          {.anchor = A::bottomLeft,
                                           .pivot = A::bottomLeft,
                                           .position = {T::gaugeEdge, T::gaugeBottom},
                                           .size = {T::gauge, T::gauge}});
    hud.barreDeVieContainer = life->sceneObject();
    S::DropShadow(life->sceneObject(), 8, {0, -6});
    hud.BarreDeVie = MakeGauge(life->sceneObject(), "BarreDeVie", T::life);
    S::Icon("barreDeVieIcon", life->sceneObject(), {.picture = "icon_heart", .position = {0, 2}, .side = T::heartSide});

    // The mirror image of the life gauge: right corner for left, with the horizontal offset
    // negated. Both share gaugeBottom and so stay level.
    engine::RectTransform* fury = S::Rect("barreDeFureurContainer", safe,
                                          {.anchor = A::bottomRight,
                                           .pivot = A::bottomRight,
                                           .position = {-T::gaugeEdge, T::gaugeBottom},
                                           .size = {T::gauge, T::gauge}});
    hud.barreDeFureurContainer = fury->sceneObject();
    S::DropShadow(fury->sceneObject(), 8, {0, -6});
    hud.BarreDeFureur = MakeGauge(fury->sceneObject(), "BarreDeFureur", T::fury);
    hud.BarreDeFureur->fillAmount = 0;
    // The button is centred on the gauge and created after its ring, so it is drawn on top.
    auto button = S::RoundButton("uiBtnBarreFureur", fury->sceneObject(),
                                 {.side = T::furyButtonSide, .role = T::fury, .icon = "icon_fury"});
    button.button->SetInteractable(false);  // until the bar is full
    hud.uiBtnBarreFureur = button.button;
    // The containers are hidden here, and Build does not touch them again. They hold the rings,
    // the heart and the fury button, so switching one container on brings back its whole gauge.
    life->sceneObject()->SetActive(false);
    fury->sceneObject()->SetActive(false);
}

void BuildMessage(HudScene& hud, SceneObject* safe) {
    // Anchored to the left and right edges with no extra width, the ribbon spans the safe area on
    // any screen. Its centre is messageLift from the middle, and only its height is fixed.
    engine::RectTransform* panel = S::Rect(
        "uiMessagePanel", safe,
        {.anchorMin = A::left, .anchorMax = A::right, .position = {0, T::messageLift}, .size = {0, T::messageHeight}});
    hud.uiMessagePanel = panel->sceneObject();
    hud.uiMessagePanelRectTransform = panel;
    hud.uiMessagePanelImage = S::AddImage(panel->sceneObject(), "scene_ribbon", T::messageColour, true);
    // The text gets 80 units less width and 40 less height than the ribbon, and sits 4 units above
    // its centre.
    engine::RectTransform* textArea =
        S::Rect("uiTxtMessageArea", panel->sceneObject(), Stretch(A::centre, {0, 4}, {-80, -40}));
    hud.uiTxtMessage =
        S::ShadowedLabel("uiTxtMessage", textArea->sceneObject(),
                         {.size = T::messageFontSize, .shadowSuffix = "_surligne", .shadowOffset = T::messageOutline});
    // The shadow's name is the label's name followed by the shadowSuffix passed above, so a change
    // to either one has to be repeated in this lookup.
    hud.uiTxtMessage_surligne =
        textArea->sceneObject()->FindChild("uiTxtMessage_surligne")->GetComponent<engine::Text>();

    // The row hangs below the ribbon by its top edge. As a child of the message panel it can be
    // seen only while the message is up.
    engine::RectTransform* buttons =
        S::Rect("uiEndLevelButtons", panel->sceneObject(),
                {.anchor = A::bottom, .pivot = A::top, .position = {0, -T::endButtonsDrop}, .size = T::endButtons});
    auto* row = buttons->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = T::endButtonsSpacing;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // A portrait phone is narrower than the row: it shrinks rather than cut its outer buttons.
    auto* fit = buttons->sceneObject()->AddComponent<FitInParent>();
    // The size given to the fitter is the row's own, so the two have to change together. That is
    // why both read T::endButtons.
    fit->size = T::endButtons;
    fit->margin = T::endButtonsFitMargin;
    fit->widthOnly = true;
    hud.uiEndLevelButtons = buttons->sceneObject();
    auto tour = S::PillButton("uiBtnEndStageSelectLevel", buttons->sceneObject(),
                              {.size = T::sideEndButton,
                               .role = SceneTheme::info,
                               .label = "BTN_WORLD_TOUR",
                               .icon = "globe",
                               .fontSize = T::sideEndFontSize});
    // This button is given no label here, unlike its two neighbours, because it serves for both
    // next and reload.
    auto next = S::PillButton(
        "uiBtnNextOrReload", buttons->sceneObject(),
        {.size = T::nextButton, .role = SceneTheme::play, .icon = "chevron-right", .fontSize = T::nextFontSize});
    // The icon, the label and its shadow get names of their own in place of the ones PillButton
    // gave them. The shadow is reached through the label's parent under the name "TextShadow", so
    // that lookup depends on how PillButton names and nests its parts.
    next.icon->sceneObject()->SetName("btnNextOrReloadIcon");
    next.label->sceneObject()->SetName("uiTxtBtnNextOrReload");
    next.label->sceneObject()->parent()->FindChild("TextShadow")->SetName("uiTxtBtnNextOrReloadShadow");
    auto arsenal = S::PillButton("uiBtnEndLevelArsenal", buttons->sceneObject(),
                                 {.size = T::sideEndButton,
                                  .role = SceneTheme::shop,
                                  .label = "BTN_ARSENAL",
                                  .icon = "icon_cart",
                                  .fontSize = T::sideEndFontSize});
    hud.uiBtnEndStageSelectLevel = tour.button;
    hud.uiBtnNextOrReload = next.button;
    hud.uiTxtBtnNextOrReload = next.label;
    hud.btnNextOrReloadIcon = next.icon;
    hud.uiBtnEndLevelArsenal = arsenal.button;
    // Both fields hold the same button. There is no separate panel, so hiding or showing through
    // one field also acts on the other.
    hud.uiBtnEndLevelArsenalPanel = arsenal.button;
    // The three buttons are switched off one by one as well as through the panel. Showing the
    // message alone therefore shows no button; the code has to switch on the ones that suit the
    // result.
    for (SceneObject* b : {tour.obj, next.obj, arsenal.obj}) b->SetActive(false);
    panel->sceneObject()->SetActive(false);
}

void BuildTraining(HudScene& hud, SceneObject* safe) {
    engine::RectTransform* panel =
        S::Rect("uiBtnTrainingMessagePanel", safe,
                {.anchor = A::top, .pivot = A::top, .position = {0, -T::trainingPanelTop}, .size = T::trainingPanel});
    hud.uiBtnTrainingMessagePanel = panel->sceneObject();
    S::DropShadow(panel->sceneObject(), 14, {0, -10});
    S::Skin(panel->sceneObject(), "scene_panel", Color::white(), true);
    // The text is 320 units narrower than the panel, which leaves 160 on the left and 160 on the
    // right for the step buttons. It also keeps 18 units free above and below.
    engine::RectTransform* text =
        S::Rect("uiTxtTrainingMessage", panel->sceneObject(), Stretch(A::centre, {}, {-320, -36}));
    hud.uiTxtTrainingMessage = S::AddText(
        text->sceneObject(), {.font = SceneTheme::bodyFont, .size = T::trainingFontSize, .color = SceneTheme::ink});
    auto previous = S::RoundButton("uiBtnTrainingPreviousStep", panel->sceneObject(),
                                   {.anchor = A::left,
                                    .position = {T::stepButtonInset, 2},
                                    .side = T::stepButtonSide,
                                    .role = SceneTheme::info,
                                    .icon = "icon_back"});
    auto next = S::RoundButton("uiBtnTrainingNextStep", panel->sceneObject(),
                               {.anchor = A::right,
                                .position = {-T::stepButtonInset, 2},
                                .side = T::stepButtonSide,
                                .role = SceneTheme::play,
                                .icon = "chevron-right"});
    hud.uiBtnTrainingPreviousStep = previous.button;
    hud.uiBtnTrainingNextStep = next.button;
    // The step buttons are off apart from the panel, so a training message appears without them
    // until they are switched on.
    previous.obj->SetActive(false);
    next.obj->SetActive(false);
    panel->sceneObject()->SetActive(false);
}

void BuildBubble(HudScene& hud, SceneObject* safe) {
    // Placed by code in screen pixels from its lower-left corner, clamped to the
    // safe area; drawn over the bars but under the level's message and buttons.
    engine::RectTransform* bubble = S::Rect(
        "bulleBD", safe, {.anchor = A::bottomLeft, .pivot = A::bottomLeft, .position = {300, 300}, .size = T::bubble});
    // The position (300, 300) is just a starting value. The lower-left pivot matters more, since
    // the code that moves the bubble places that corner.
    hud.bulleBD = bubble->sceneObject();
    S::AddImage(bubble->sceneObject(), "scene_bubble", Color::white(), true)->raycastTarget = false;
    // The text is kept off the bubble's right and lower sides. Its width loses 150 and its centre
    // moves 36 to the left, which leaves 75 - 36 = 39 units on the left and 111 on the right. Its
    // height loses 92 and its centre moves up 22, which leaves 24 above and 68 below.
    engine::RectTransform* text =
        S::Rect("bulleBDTxt", bubble->sceneObject(), Stretch(A::centre, {-36, 22}, {-150, -92}));
    hud.bulleBDTxt = S::AddText(text->sceneObject(),
                                {.font = SceneTheme::titleFont, .size = T::bubbleFontSize, .color = SceneTheme::ink});
    bubble->sceneObject()->SetActive(false);
}

void BuildWorldObjects(HudScene& hud) {
    // The sign and the bomb are created without a parent, outside the canvas, and drawn by sprite
    // renderers. Their sizes and sorting orders thus belong to the world and not to the interface.
    SceneObject* warning = SceneObject::Create("warningDeBombe");
    // The HudScene keeps a reference to this object, so it has to outlive a scene load; the same
    // holds for the bomb below.
    warning->DontDestroyOnLoad();
    auto* sign = warning->AddComponent<engine::SpriteRenderer>();
    sign->sprite = ScenePictures::Picture("scene_warning_bomb");
    sign->SetSortingOrder(T::warningSortingOrder);
    warning->transform().SetLocalScale({T::warningScale, T::warningScale, 1});
    warning->SetActive(false);
    hud.warningDeBombe = warning;

    SceneObject* bomb = SceneObject::Create("bombe");
    bomb->DontDestroyOnLoad();
    bomb->SetActive(false);  // a template: only its copies fall
    auto* picture = bomb->AddComponent<engine::SpriteRenderer>();
    picture->sprite = ScenePictures::Picture("scene_bomb_falling");
    picture->SetSortingOrder(T::bombSortingOrder);
    auto* body = bomb->AddComponent<engine::Rigidbody2D>();
    // A dynamic body moves by its velocity. With gravity at zero that velocity stays as set, so
    // the fall is steady and does not speed up.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(0);  // it falls at the speed the code gives it, so a jump can be timed
    // Keeps the picture upright during the fall.
    body->SetFreezeRotation(true);
    auto* circle = bomb->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(T::bombRadius);
    circle->SetOffset(T::bombOffset);
    // A trigger reports what the bomb touches without pushing it or being pushed, so a hit does
    // not knock the frog or the bomb off course.
    circle->SetIsTrigger(true);
    hud.bombe = bomb;
}

}  // namespace

// Maps a slot's index to the HudScene fields that hold its parts, so a loop can reach fields which
// have numbered names. Row i stands for bonus i + 1, and the rows must stay in that order because
// BuildBonusBar numbers its objects the same way.
const std::array<HudScene::BonusSlot, 4>& HudScene::BonusSlots() {
    using H = HudScene;
    // Pointers to members name a field and not an object, so one constant table serves whatever
    // HudScene it is applied to. Being static, it outlives the call and can be returned by
    // reference.
    static constexpr std::array<BonusSlot, 4> slots{{
        {&H::uiBtnBonus1, &H::iconBtnBonus1, &H::uiTextBtnBonus1, &H::timerBtnBonus1},
        {&H::uiBtnBonus2, &H::iconBtnBonus2, &H::uiTextBtnBonus2, &H::timerBtnBonus2},
        {&H::uiBtnBonus3, &H::iconBtnBonus3, &H::uiTextBtnBonus3, &H::timerBtnBonus3},
        {&H::uiBtnBonus4, &H::iconBtnBonus4, &H::uiTextBtnBonus4, &H::timerBtnBonus4},
    }};
    return slots;
}

// The same kind of table for the weapons, with row i for weapon 00(i + 1). It has three columns
// because these slots have no ring.
const std::array<HudScene::WeaponSlot, 5>& HudScene::WeaponSlots() {
    using H = HudScene;
    static constexpr std::array<WeaponSlot, 5> slots{{
        {&H::uiBtnArme001, &H::uiIconBtnArme001, &H::uiTxtBtnArme001},
        {&H::uiBtnArme002, &H::uiIconBtnArme002, &H::uiTxtBtnArme002},
        {&H::uiBtnArme003, &H::uiIconBtnArme003, &H::uiTxtBtnArme003},
        {&H::uiBtnArme004, &H::uiIconBtnArme004, &H::uiTxtBtnArme004},
        {&H::uiBtnArme005, &H::uiIconBtnArme005, &H::uiTxtBtnArme005},
    }};
    return slots;
}

// Chooses between one row and two for the progress slider from the bar's current width, and
// rewrites the layout when that choice changes. Calling it again at an unchanged width costs a
// comparison.
void HudSceneBuilder::TopBarLayout::Apply() {
    engine::RectTransform* barRt = bar.get();
    engine::RectTransform* sliderRt = slider.get();
    // Either object may be unset or gone, in which case nothing is changed and a later call can
    // still do the first layout.
    if (!barRt || !sliderRt) return;
    const float width = barRt->rect().width;
    // What is left between the title and the stars decides. If those take 600 and 300 and the
    // slider needs 500, a bar of 1300 leaves 400 and gets two rows, while one of 1400 leaves
    // exactly 500 and keeps one. Neither branch changes the bar's width, so the choice cannot flip
    // back and forth.
    const bool narrow = width - T::besideTitle - T::besideStars < T::minSliderWidth;
    // applied_ lets the first call through even when narrow_ already holds the right answer, since
    // the slider has not been placed yet. After that a resize which stays on the same side of the
    // limit needs no work: the anchors stretch the slider along with the bar.
    if (narrow == narrow_ && applied_) return;
    narrow_ = narrow;
    applied_ = true;
    if (narrow) {
        // Under the top row, across the bar; the bar grows so the flies stay below it.
        barRt->SetSizeDelta({barRt->sizeDelta().x, T::topRowHeight + T::secondRowHeight});
        // sliderSideMargin from the left end; the goal fly takes its side more at the right.
        sliderRt->SetAnchoredPosition(
            {-T::goalFlySide / 2, -T::topRowHeight - T::secondRowHeight / 2 + T::sliderSecondRowLift});
        // With a margin of 20 and a fly of 60, the width is the bar's less 100 and the centre is
        // 30 to the left. That leaves 50 - 30 = 20 on the left and 50 + 30 = 80 on the right,
        // where the fly sits.
        sliderRt->SetSizeDelta({-(2 * T::sliderSideMargin + T::goalFlySide), T::sliderHeight});
    } else {
        // Between the level title and the star count.
        barRt->SetSizeDelta({barRt->sizeDelta().x, T::topRowHeight});
        sliderRt->SetAnchoredPosition(
            {(T::besideTitle - T::besideStars) / 2, -T::topRowHeight / 2 + T::sliderFirstRowLift});
        // The shift and the width together leave besideTitle on the left and besideStars on the
        // right. With 600 and 300 the slider is 900 narrower than the bar and moved 150 to the
        // right: 450 + 150 = 600 and 450 - 150 = 300.
        sliderRt->SetSizeDelta({-(T::besideTitle + T::besideStars), T::sliderHeight});
    }
}

// Returns the HudScene by value; it carries references, while the objects themselves live in the
// scene.
HudScene HudSceneBuilder::Build() {
    S::RegisterTextFinder();
    // One known picture serves as the test for whether the pictures are already open. This has to
    // come before the first panel, because the panels look their pictures up by name as they are
    // built.
    if (ScenePictures::PictureOrNull("scene_button") == nullptr) ScenePictures::Open();
    HudScene hud;
    SceneObject* root = nullptr;
    // MakeCanvas gives two objects: the canvas root, kept as hud.canvas, and the safe area inside
    // it. The bars, gauges and messages go in the safe area, while the controls panel below is
    // given the root.
    SceneObject* safe = S::MakeCanvas("uiCanvasHUD", T::sortingOrder, &root);
    hud.canvas = root;

    BuildTopBar(hud, safe);
    BuildStars(hud, safe);
    BuildBonusBar(hud, safe);
    BuildWeaponsBar(hud, safe);
    BuildLifeAndFury(hud, safe);
    BuildTraining(hud, safe);
    BuildBubble(hud, safe);
    // Built last in the safe area, so the ribbon and its buttons are drawn over the bars, the
    // training panel and the bubble.
    BuildMessage(hud, safe);
    ControlsPanelBuilder::Build(hud, root);  // the controls panel, its diagram and the pad hints
    BuildWorldObjects(hud);

    // The menu comes first: the in-level bars wait for a level.
    hud.uiBarPanel->SetActive(false);
    // The gauges, the training panel, the bubble and the message have been hidden by their own
    // functions, which leaves the three bars to hide here. The star count stays on.
    hud.uiBonusBarPanel->SetActive(false);
    hud.uiArmesBarPanel->SetActive(false);
    return hud;
}

}  // namespace Korvane::Tessalon
