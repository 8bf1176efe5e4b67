/*
 * Builds the world tour panel under the menu canvas and hands its parts to the level selector.
 * Build lays out a strip of eight area cards inside a masked scroll view, adds the scrollbar and
 * close button, and returns references to these parts in a WorldTourScene, which Wire then copies
 * into a LevelSelector. Three small components keep the panel current at run time: one shows the
 * star count, one marks the focused button, and one relinks controller moves as sub-panels open
 * and close. Area index, card order and the numeric value of LevelEnum must agree, because a
 * single index ties them together. The panel is left hidden once everything is attached.
 */
#include "game/scene/WorldTourSceneBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/base/EnumNames.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/LevelEnum.h"
#include "game/economy/LevelSelector.h"
#include "game/economy/StarsManager.h"
#include "game/scene/RowLayout.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneTheme.h"
#include "game/scene/WorldTourTuning.h"
#include "game/ui/UiLook.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;

namespace {

using T = WorldTourTuning;
using A = S::Anchor;

// A box anchored to all four sides of its parent, so size is added to the parent's size instead of
// being absolute. A size of {-130, -12} makes it 130 narrower and 12 lower than the parent, and
// the default {} fills the parent exactly.
S::Box Stretch(engine::Vector2 pivot = A::centre, engine::Vector2 position = {}, engine::Vector2 size = {}) {
    return {.anchorMin = A::bottomLeft, .anchorMax = A::topRight, .pivot = pivot, .position = position, .size = size};
}

// The star count of the wallet, written again only when it changes.
class StarCountLabel : public engine::Cloneable<StarCountLabel> {
public:
    // Lives on a child object, while this component sits on the bar around it; BuildStarCount sets
    // it right after adding the component.
    engine::Ref<engine::Text> label;
    void Update() override {
        StarsManager* stars = StarsManager::Instance();
        // Without a StarsManager the count reads as 0, so the label still gets a number.
        const int n = stars ? stars->nbStars : 0;
        // A missing label returns before shown_ is updated, so the count is still written once a
        // label is there.
        if (n == shown_ || !label) return;
        shown_ = n;
        label->text = std::to_string(n);
    }

private:
    // Differs from a count of 0, so the first Update writes the label even when the wallet is
    // empty.
    int shown_ = -1;
};

// The focused button grows a little (with a gold halo behind an area's card), so a controller player sees it.
class SelectionHalo : public engine::Cloneable<SelectionHalo> {
public:
    engine::Ref<SceneObject> halo;  // optional
    // Compares the focus with the previous frame's state and touches the halo and scale only on a
    // change. Any other code that sets this object's local scale would therefore keep its value
    // until the focus next moves.
    void LateUpdate() override {
        engine::EventSystem* events = engine::EventSystem::current();
        const bool on = events && events->currentSelectedGameObject() == sceneObject();
        if (on == on_) return;
        on_ = on;
        if (halo) halo->SetActive(on);
        const float scale = on ? 1.06f : 1.0f;
        sceneObject()->transform().SetLocalScale({scale, scale, 1});
    }

private:
    // Must match how the halo starts: BuildArea hides it, and false here means no change is seen
    // until the button is first focused.
    bool on_ = false;
};

// Controller moves inside the tour only: sideways from area to area, down into an open buy sub-panel, up to the
// close button. What is shown changes as areas are bought, so the links are kept up to date here.
class WorldTourNavigation : public engine::Cloneable<WorldTourNavigation> {
public:
    engine::Ref<engine::Button> close;
    // A copy of the areas as they stood when Build assigned them, so they must all be built before
    // that assignment. Indexes run left to right along the strip.
    std::array<WorldTourScene::Area, 8> areas;
    engine::Ref<engine::Scrollbar> bar;
    float wanted = -1;  // the scrollbar's last value set by code or by hand

    // Sets the links that stay the same for the life of the panel; the ones that depend on an open
    // sub-panel or on the unlock button are set in Update.
    void Start() override {
        for (size_t k = 0; k < areas.size(); ++k) {
            const WorldTourScene::Area& a = areas[k];
            // The strip does not wrap: the first area has no left neighbour and the last no right
            // one, and an empty Ref gives a null link there.
            engine::Ref<engine::Button> left = k > 0 ? areas[k - 1].select : engine::Ref<engine::Button>();
            engine::Ref<engine::Button> right =
                k + 1 < areas.size() ? areas[k + 1].select : engine::Ref<engine::Button>();
            // All three buttons of an area share the same sideways links, so moving left or right
            // from an open sub-panel lands on the neighbouring card itself, not on its sub-panel.
            for (const auto* b : {&a.select, &a.unlock, &a.cancel}) {
                if (!*b) continue;
                (*b)->navigation.mode = engine::Navigation::Mode::Explicit;
                (*b)->navigation.selectOnLeft = left.get();
                (*b)->navigation.selectOnRight = right.get();
            }
            if (a.select) a.select->navigation.selectOnUp = close.get();
            if (a.unlock) {
                a.unlock->navigation.selectOnUp = a.select.get();
                a.unlock->navigation.selectOnDown = a.cancel.get();
            }
            // The price tag lies over the card, so it is kept out of controller moves and the
            // focus stays on the card's select button beneath.
            if (a.cost) a.cost->navigation.mode = engine::Navigation::Mode::None;
        }
        if (close) close->navigation.mode = engine::Navigation::Mode::Explicit;
    }

    void Update() override {
        // The scroll view, starting with the first opening, set its scrollbar from the content: the position the
        // level selection chose on opening comes back here.
        if (firstUpdate_) {
            // Done once only, so later scrolling by the player is left alone. A wanted below 0
            // means no value was ever reported, and the bar then stays where it is.
            firstUpdate_ = false;
            if (bar && wanted >= 0 && bar->value() != wanted) bar->SetValue(wanted);
        }
        engine::EventSystem* events = engine::EventSystem::current();
        SceneObject* current = events ? events->currentSelectedGameObject() : nullptr;
        for (const WorldTourScene::Area& a : areas) {
            if (!a.select) continue;
            // Remembered only while a card itself has the focus. Moving on to unlock, cancel or
            // close leaves it unchanged, which lets close lead back to the card the player came
            // from.
            if (current == a.select->sceneObject()) lastArea_ = a.select;
            const bool open = a.buyPanel && a.buyPanel->activeSelf();
            // Reads the unlock button's own active flag, which says whether it is offered even
            // while the sub-panel around it is hidden.
            const bool canBuy = a.unlock && a.unlock->sceneObject()->activeSelf();
            // Closed sub-panel: down leads nowhere. Open with unlock shown: down goes to unlock,
            // then to cancel. Open with unlock hidden: down goes straight to cancel, since a link
            // to a hidden button would strand the focus.
            a.select->navigation.selectOnDown = !open ? nullptr : canBuy ? a.unlock.get() : a.cancel.get();
            // The way back up mirrors the way down, skipping a hidden unlock button and returning
            // to the card.
            if (a.cancel) a.cancel->navigation.selectOnUp = canBuy ? a.unlock.get() : a.select.get();
        }
        // Before any card has been focused, down from close goes to the first area.
        if (close) close->navigation.selectOnDown = lastArea_ ? lastArea_.get() : areas[0].select.get();
    }

private:
    engine::Ref<engine::Button> lastArea_;
    bool firstUpdate_ = true;
};

// Pads to two digits, as object names, pictures and text keys expect: area index 0 becomes "01"
// through Two(k + 1), while 10 stays "10".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void BuildStarCount(SceneObject* card) {
    engine::RectTransform* rt =
        S::Rect("uiWorldTourStars", card, {.anchor = A::topLeft, .position = T::starsCentre, .size = T::stars});
    // The bar is display only, so it does not take pointer hits.
    S::AddImage(rt->sceneObject(), "scene_button", SceneTheme::hudBar, true)->raycastTarget = false;
    S::Icon("uiWorldTourStarsIcon", rt->sceneObject(),
            {.picture = "etoile", .anchor = A::left, .position = {54, 4}, .side = T::starsIconSide});
    // Pivoted on the left, the text starts 112 in from the bar's left edge, clear of the star
    // icon. Being 130 narrower than the bar, it ends 18 short of the right edge.
    engine::RectTransform* text =
        S::Rect("uiWorldTourStarsCount", rt->sceneObject(), Stretch(A::left, {112, 4}, {-130, -12}));
    auto* count = rt->sceneObject()->AddComponent<StarCountLabel>();
    count->label = S::AddText(text->sceneObject(), {.font = SceneTheme::titleFont,
                                                    .size = T::starsFontSize,
                                                    .color = SceneTheme::gold,
                                                    .alignment = engine::TextAnchor::MiddleLeft,
                                                    .initial = "0"});
}

// The cards' places along the strip, area by area.
RowLayout::Slot CardSlot(int k) {
    // Walks the row from the start on every call: for k = 2 it passes over two cards and returns
    // the slot of the third. Cards, trail and content width all take their places from here, so
    // they stay aligned when the tuning changes.
    RowLayout cards = RowLayout::FromStart(T::pad, T::gap);
    for (int i = 0; i < k; ++i) cards.Next(T::cardWidth);
    return cards.Next(T::cardWidth);
}

// The dotted trail from one card to the next, evenly over the gap between them.
void BuildTrail(SceneObject* content, int k) {
    // Card k must have a right-hand neighbour, because the dots fill the gap after it. Dividing by
    // one more than the number of dots leaves equal space at both ends: three dots would stand at
    // a quarter, a half and three quarters of the gap.
    const float from = CardSlot(k).end;
    for (int d = 0; d < int(T::trailDots); ++d)
        UiLook::Disc("uiWorldTourTrail" + Two(k + 1) + "-" + std::to_string(d), content,
                     {from + T::gap * (d + 1) / (T::trailDots + 1), T::trailLift}, T::trailDotSide,
                     Color(1, 1, 1, 0.8f), A::left);
}

// Creates one card with its children and returns the references the selector and the navigation
// need. Later siblings draw over earlier ones, so the order of creation below is the order of
// layers: halo, card, picture, name, play sign, price veil, badge, padlock and buy sub-panel.
WorldTourScene::Area BuildArea(SceneObject* content, int k) {
    WorldTourScene::Area area;
    const std::string n = Two(k + 1);
    // Read by index without a check, so the table needs an entry for each of the eight areas.
    const Color colour = T::areaColours[k];
    const float x = CardSlot(k).centre;

    // The halo sits behind the card, so it is made first.
    engine::RectTransform* haloRt =
        S::Rect("uiWorldTourHalo" + n, content, {.anchor = A::left, .position = {x, 0}, .size = T::halo});
    S::AddImage(haloRt->sceneObject(), "scene_button", SceneTheme::gold, true)->raycastTarget = false;
    // Hidden to agree with SelectionHalo, which only acts when the focus changes.
    haloRt->sceneObject()->SetActive(false);

    S::ButtonParts card =
        S::PillButton("uiBtnSelectLevel" + n, content,
                      {.anchor = A::left, .position = {x, 0}, .size = {T::cardWidth, T::cardHeight}, .role = colour});
    area.select = card.button;
    // The halo is a sibling of the card and not a child, so the card's growth on focus does not
    // scale it.
    card.obj->AddComponent<SelectionHalo>()->halo = haloRt->sceneObject();
    SceneObject* obj = card.obj;

    // Locked areas show their picture too, under a veil: a glimpse of what the stars buy.
    const S::Box thumb{.anchor = A::top, .pivot = A::top, .position = {0, -T::thumbTop}, .size = T::thumb};
    engine::RectTransform* thumbRt = S::Rect("uiImgSelectLevel" + n, obj, thumb);
    area.image = S::AddImage(thumbRt->sceneObject(), "level" + n);
    // Pictures and signs on the card ignore the pointer, leaving clicks to the card's own button.
    area.image->raycastTarget = false;

    engine::RectTransform* name = S::Rect("uiWorldTourName" + n, obj,
                                          {.anchorMin = A::topLeft,
                                           .anchorMax = A::topRight,
                                           .pivot = A::top,
                                           .position = {0, -T::nameTop},
                                           .size = {-36, T::nameHeight}});
    S::ShadowedLabel("Text", name->sceneObject(),
                     {.key = "LBL_AREA_" + n, .size = T::nameFontSize, .shadowOffset = {0, -5}});

    engine::RectTransform* play =
        S::Rect("uiWorldTourPlay" + n, obj,
                {.anchor = A::bottom, .position = {0, T::playBottom}, .size = {T::playSide, T::playSide}});
    S::AddImage(play->sceneObject(), "scene_button_round", SceneTheme::play)->raycastTarget = false;
    S::Icon("Icon", play->sceneObject(), {.picture = "icon_play", .position = {4, 5}, .side = T::playIconSide});

    // The price tag: a veil over the picture and a gold price under it, one button shown while locked.
    engine::RectTransform* cost = S::Fill("uiBtnLevel" + n + "Cost", obj);
    // Uses the same box as the picture, so the veil covers it exactly; a change to thumb moves
    // both.
    engine::RectTransform* veil = S::Rect("Veil", cost->sceneObject(), thumb);
    S::AddImage(veil->sceneObject(), "scene_panel_inset", T::veil, true);
    engine::RectTransform* pill = S::Rect("Price", cost->sceneObject(),
                                          {.anchor = A::bottom, .position = {0, T::priceBottom}, .size = T::pricePill});
    S::DropShadow(pill->sceneObject(), 12, {0, -8});
    engine::Image* pillSkin = S::Skin(pill->sceneObject(), "scene_button", SceneTheme::gold, true);
    S::Icon("Star", pill->sceneObject(),
            {.picture = "etoile", .anchor = A::left, .position = {58, 6}, .side = T::priceStarSide});
    engine::RectTransform* price =
        S::Rect("uiTxtBtnSelectLevel" + n + "Cost", pill->sceneObject(), Stretch(A::left, {110, 6}, {-130, -16}));
    area.costLabel = S::AddText(
        price->sceneObject(),
        {.font = SceneTheme::titleFont, .size = T::priceFontSize, .color = SceneTheme::outline, .initial = "0"});
    area.cost = cost->sceneObject()->AddComponent<engine::Button>();
    // The button's object has no picture of its own, so the price pill shows its state colours.
    area.cost->targetGraphic = pillSkin;

    // Over the veil: the number and the padlock stay bright on a locked area.
    engine::RectTransform* badge =
        S::Rect("uiWorldTourBadge" + n, obj,
                {.anchor = A::topLeft, .position = T::badgeCentre, .size = {T::badgeSide, T::badgeSide}});
    S::AddImage(badge->sceneObject(), "scene_button_round", SceneTheme::gold)->raycastTarget = false;
    engine::RectTransform* number = S::Fill("Number", badge->sceneObject());
    number->SetAnchoredPosition({0, 4});
    // Area numbers read the same in every language.
    S::AddText(number->sceneObject(), {.font = SceneTheme::titleFont,
                                       .size = T::numberFontSize,
                                       .color = SceneTheme::outline,
                                       .initial = std::to_string(k + 1)});

    // Kept in the area's references so that the selector can reach it after building.
    area.padlock = S::Icon(
        "uiImgLevel" + n + "LockedUnlocked", obj,
        {.picture = "lock-locked", .anchor = A::topRight, .position = T::padlockCentre, .side = T::padlockSide});

    // The buy sub-panel over the card's lower half: unlock (when it can be bought) and cancel, whose label also
    // gives the reasons why not.
    engine::RectTransform* buy = S::Rect("uiSelectLevel" + n + "OKCancelButtonsPanel", obj,
                                         {.anchorMin = A::bottomLeft,
                                          .anchorMax = A::bottomRight,
                                          .pivot = A::bottom,
                                          .position = {0, T::buyPanelBottom},
                                          .size = {-2 * T::buyPanelInset, T::buyPanelHeight}});
    S::AddImage(buy->sceneObject(), "scene_panel_inset", Color::white(), true);
    // Stacks unlock and cancel around the middle of the sub-panel, so cancel can sit centred alone
    // when unlock is hidden.
    auto* layout = buy->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = T::buySpacing;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    area.buyPanel = buy->sceneObject();
    area.unlock = S::PillButton("uiBtnSelectLevel" + n + "Unlock", buy->sceneObject(),
                                {.size = T::unlockButton,
                                 .role = SceneTheme::play,
                                 .label = "BTN_UNLOCK",
                                 .icon = "icon_check",
                                 .fontSize = T::unlockFontSize})
                      .button;
    // No icon on cancel: its label needs the width for two reasons.
    S::ButtonParts cancel = S::PillButton("uiBtnSelectLevel" + n + "Cancel", buy->sceneObject(),
                                          {.size = T::cancelButton, .role = SceneTheme::info});
    area.cancel = cancel.button;
    // In the sub-panel the focus shows by the buttons' own brighter selected colour.
    cancel.label->sceneObject()->SetName("uiTxtBtnSelectLevel" + n + "Cancel");
    // PillButton returns a label even though no text key was given here; its text is supplied
    // through area.cancelLabel.
    cancel.label->fontSize = T::cancelFontSize;
    area.cancelLabel = cancel.label;
    // Starts closed, which the navigation reads as no way down from the card.
    buy->sceneObject()->SetActive(false);
    return area;
}

// Builds the bar along the bottom of the modal's body, in the band that the scroll view leaves
// free. The handle's box is stretched within the sliding area, whose inset keeps it off the
// track's border.
engine::Scrollbar* BuildScrollbar(SceneObject* body) {
    engine::RectTransform* barRt = S::Rect("scrbar", body,
                                           {.anchorMin = A::bottomLeft,
                                            .anchorMax = A::bottomRight,
                                            .pivot = A::bottom,
                                            .size = {-2 * T::scrollbarInset, T::scrollbarHeight}});
    // The level bar's pictures, drawn at half their border width to suit a slim bar.
    S::AddImage(barRt->sceneObject(), "scene_bar_track", Color::white(), true)->pixelsPerUnitMultiplier = 2;
    engine::RectTransform* sliding = S::Fill("Sliding Area", barRt->sceneObject(), T::scrollbarHandleInset);
    engine::RectTransform* handle = S::Rect("Handle", sliding->sceneObject(), Stretch());
    engine::Image* handleImage = S::AddImage(handle->sceneObject(), "scene_bar_fill", SceneTheme::play, true);
    handleImage->pixelsPerUnitMultiplier = 2;
    engine::Scrollbar* bar = Helpers::AddUIScrollbar(barRt->sceneObject(), handle, handleImage, true);
    bar->navigation.mode = engine::Navigation::Mode::None;  // the focused area moves it
    return bar;
}

}  // namespace

WorldTourScene WorldTourSceneBuilder::Build(SceneObject* menuCanvas) {
    WorldTourScene tour;
    S::Modal m = S::ModalPanel("uiSelectLevelPanel", menuCanvas,
                               {.cardSize = T::card, .title = "LBL_WORLD_TOUR", .titleColor = SceneTheme::play});
    tour.uiSelectLevelPanel = m.root;
    BuildStarCount(m.card);

    // Leaves scrollBottom free below the view and keeps its top in place. With 80, for example,
    // the height shrinks by 80 and the centre rises by 40, so the bottom edge moves up by 80 and
    // the top edge does not move.
    engine::RectTransform* view =
        S::Rect("uiWorldTourScrollView", m.body, Stretch(A::centre, {0, T::scrollBottom / 2}, {0, -T::scrollBottom}));
    S::AddImage(view->sceneObject(), "scene_panel_inset", T::strip, true);
    engine::RectTransform* viewport = S::Fill("Viewport", view->sceneObject(), T::viewportInset);
    // The mask cuts its children to the image added to the same object just below, and
    // showMaskGraphic keeps that image itself from being drawn.
    viewport->sceneObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    S::AddImage(viewport->sceneObject(), "", Color::white());
    // Index 7 is the last of the eight cards; the closing pad matches the one before the first
    // card.
    const float width = CardSlot(7).end + T::pad;
    engine::RectTransform* content =
        S::Rect("Content", viewport->sceneObject(),
                {.anchorMin = A::bottomLeft, .anchorMax = A::topLeft, .pivot = A::left, .size = {width, 0}});
    // Eight cards have seven gaps between them. The trails are made before the cards, so they lie
    // behind the cards and halos.
    for (int k = 0; k < 7; ++k) BuildTrail(content->sceneObject(), k);
    for (int k = 0; k < 8; ++k) tour.areas[size_t(k)] = BuildArea(content->sceneObject(), k);

    tour.scrbar = BuildScrollbar(m.body);
    auto* scroll = view->sceneObject()->AddComponent<engine::ScrollRect>();
    // Content and viewport are set together with the scrollbar, which the scroll view and the
    // player both move. Clamped movement stops the strip at its ends.
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = T::scrollSensitivity;
    scroll->horizontalScrollbar = tour.scrbar;

    S::ButtonParts close = S::CloseButton("uiBtnCloseSelectLevelPanel", m);
    // No halo is given here, so the close button only grows when focused.
    close.obj->AddComponent<SelectionHalo>();
    tour.uiBtnCloseSelectLevelPanel = close.button;
    tour.uiBtnCloseSelectLevelPanelImg = S::PromptSlot("uiBtnCloseSelectLevelPanelImg", close.obj);
    tour.uiBtnOKSelectLevelImg = S::PromptSlot("uiBtnOKSelectLevelImg", m.card);

    // Sits on the panel's root, so it runs only while the panel is open. It is added after the
    // areas, close button and scrollbar exist, because it takes its own copies of those
    // references.
    auto* navigation = m.root->AddComponent<WorldTourNavigation>();
    navigation->close = tour.uiBtnCloseSelectLevelPanel;
    navigation->areas = tour.areas;
    navigation->bar = tour.scrbar;
    engine::Ref<WorldTourNavigation> nav = navigation;
    // Records each reported scrollbar value for the first Update to restore. The listener holds a
    // Ref and tests it, so a report that comes without a live navigation component is ignored.
    tour.scrbar->onValueChanged.AddListener([nav](float v) {
        if (nav) nav->wanted = v;
    });
    // Hidden last, with everything attached; the navigation's Start and first Update then wait for
    // the first opening.
    m.root->SetActive(false);
    return tour;
}

// Expects the result of a finished Build, as it copies references without testing them. Refs
// returns the addresses of the selector's fields for one level, so the loop fills them without
// naming each level.
void WorldTourSceneBuilder::Wire(const WorldTourScene& tour, LevelSelector& selector) {
    selector.uiSelectLevelPanel = tour.uiSelectLevelPanel;
    selector.uiBtnCloseSelectLevelPanel = tour.uiBtnCloseSelectLevelPanel;
    selector.scrbar = tour.scrbar;
    for (LevelEnum level : EnumValues<LevelEnum>()) {
        // The enum value is used directly as an index, so the levels must be numbered from 0 in
        // card order and stay below 8.
        const WorldTourScene::Area& a = tour.areas[size_t(level)];
        LevelSelector::LevelRefs r = selector.Refs(level);
        *r.select = a.select;
        *r.image = a.image;
        *r.padlock = a.padlock;
        *r.cost = a.cost;
        *r.costLabel = a.costLabel;
        *r.buyPanel = a.buyPanel;
        *r.unlock = a.unlock;
        *r.cancel = a.cancel;
        *r.cancelLabel = a.cancelLabel;
    }
}

}  // namespace Korvane::Tessalon
