/*
 * Builds a test screen by hand on one canvas: a sky background and a title, then cards for
 * buttons, controls, a scroll view and rich text. The helpers above Build each make one styled
 * piece under a given parent and return the part the caller needs. Build places those pieces,
 * drives the widgets into fixed states and keeps references to the ones a test will want to reach.
 * Pieces are placed relative to their parent, so moving a card moves its contents. Order matters
 * in two places: a toggle is filled in while inactive, and the pressed button is pressed before
 * its neighbour is selected.
 */
#include "tests/support/UiGallery.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/base/Helpers.h"
#include "game/ui/OpenHyperlinks.h"
#include "game/ui/UiLook.h"

namespace Korvane::Tessalon {

namespace {
using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// Shared by the rims, the text, the slider track and the knob. The scroll bars' translucent tracks
// repeat these three bytes with an alpha of 50, so a change of ink has to be made there as well.
const Color kInk = Color::FromBytes(29, 53, 87);
const Color kCream = Color::FromBytes(255, 248, 230);

// The outer object is the dark rim, and the face is stretched over it 12 narrower, 18 shorter and
// 3 higher. That leaves 6 of rim at the sides and the top and 12 at the bottom, which reads as a
// thick lower edge. The rim is returned rather than the face, so contents are measured from the
// rim's centre and become siblings of the face.
SceneObject* Card(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size) {
    SceneObject* card = UiLook::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    UiLook::SlicedImage(card, kInk, 0.5f);
    SceneObject* face = UiLook::Rect("Face", card, {0, 0}, {1, 1}, {0, 3}, {-12, -18});
    UiLook::SlicedImage(face, kCream, 0.5f);
    return card;
}

// Both overflow modes let long text run past the given size, so the size sets where the text is
// aligned and does not clip it. With the default anchor, text starts at the left edge of that box,
// not at the given position, which is the centre of the box.
engine::Text* Label(SceneObject* parent, const std::string& text, Vector2 position, Vector2 size, int fontSize,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
    SceneObject* obj = Helpers::CreateUIText("Label", text, "Bangers", anchor, fontSize, HorizontalWrapMode::Overflow,
                                             VerticalWrapMode::Overflow);
    obj->SetParent(parent, false);
    // Placed after the parent is set, because the anchors are fractions of the parent's rect.
    UiLook::Place(obj, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* t = obj->GetComponent<engine::Text>();
    t->color = kInk;
    return t;
}

// A game button: the kit's button on a dark rim, its colours in the game's palette.
engine::Button* GameButton(SceneObject* parent, const std::string& name, const std::string& text, Vector2 position) {
    // The rim is 380 by 100 and the button inside it 368 by 84, raised by 3, so the dark edge is 6
    // at the sides, 5 at the top and 11 at the bottom. The position argument moves the rim, and
    // the button follows as its child.
    SceneObject* rim = UiLook::Rect(name + "Rim", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {380, 100});
    UiLook::SlicedImage(rim, kInk, 0.5f);
    engine::Button* b = Helpers::CreateUIButton(name, text, 368, 84, true);
    b->sceneObject()->SetParent(rim, false);
    UiLook::Place(b->sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 3}, {368, 84});
    b->GetComponent<engine::Image>()->pixelsPerUnitMultiplier = 0.5f;
    // Edited as a copy and assigned back in one go, so the fields not named here keep the values
    // the kit gave them.
    engine::ColorBlock colors = b->colors;
    colors.normalColor = Color::FromBytes(255, 210, 63);
    colors.highlightedColor = Color::FromBytes(255, 232, 140);
    colors.pressedColor = Color::FromBytes(240, 140, 40);
    colors.disabledColor = Color::FromBytes(170, 170, 170, 140);
    b->colors = colors;  // the selected colour stays the kit's light green
    // The caption is looked up by its object name. If the kit's button has no child called "Text",
    // the button keeps its own font size and text colour.
    if (SceneObject* label = b->sceneObject()->FindChild("Text")) {
        auto* t = label->GetComponent<engine::Text>();
        t->fontSize = 46;
        t->color = kInk;
    }
    return b;
}

engine::Toggle* GameToggle(SceneObject* parent, const std::string& name, const std::string& text, Vector2 position,
                           bool on) {
    SceneObject* obj = UiLook::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {420, 80});
    // Built hidden: the check mark takes its state when the toggle is first enabled.
    obj->SetActive(false);
    // Anchored to the left middle of the 420-wide row, the box covers 4 to 76 from the left edge.
    // The label's box starts at 120, because its centre is 60 right of the row's centre (270) and
    // it is 300 wide. That leaves a gap of 44.
    SceneObject* box = UiLook::Rect("Box", obj, {0, 0.5f}, {0, 0.5f}, {40, 0}, {72, 72});
    engine::Image* boxImg = UiLook::SlicedImage(box, kInk, 0.5f);
    boxImg->raycastTarget = true;
    // Each layer is inset from the one around it: the 72 box holds a 58 white square, and that
    // holds a 42 check mark.
    SceneObject* inner = UiLook::Rect("Inner", box, {0, 0}, {1, 1}, {}, {-14, -14});
    UiLook::SlicedImage(inner, Color::white(), 0.6f);
    SceneObject* check = UiLook::Rect("Checkmark", inner, {0, 0}, {1, 1}, {}, {-16, -16});
    engine::Image* checkImg = UiLook::SlicedImage(check, Color::FromBytes(110, 200, 70), 0.7f);
    Label(obj, text, {60, 0}, {300, 80}, 44);
    auto* toggle = obj->AddComponent<engine::Toggle>();
    // The box is the graphic that shows hover and press tints, and the check mark is the one that
    // shows on or off. Both, and the value, are set before the object is activated.
    toggle->targetGraphic = boxImg;
    toggle->graphic = checkImg;
    toggle->SetIsOnWithoutNotify(on);
    obj->SetActive(true);
    return toggle;
}
}  // namespace

// The references returned cover the widgets and the scroll parts. Cards, clouds and the title are
// not kept separately and are reached through root.
UiGallery UiGallery::Build() {
    UiGallery g;
    // A second event system is avoided when the scene already has one. One made here is a separate
    // object outside the canvas, so it is not part of root.
    if (!engine::EventSystem::current()) SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    SceneObject* canvas = SceneObject::Create("uiGalleryCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    g.root = canvas;

    SceneObject* bg = UiLook::Rect("uiGalleryBackground", canvas, {0, 0}, {1, 1}, {}, {});
    auto* sky = bg->AddComponent<engine::Image>();
    sky->sprite = UiLook::VerticalGradient(Color::FromBytes(58, 162, 226), Color::FromBytes(190, 236, 250));
    UiLook::Cloud("Cloud", bg, {-780, 430}, 360);
    UiLook::Cloud("Cloud", bg, {820, 430}, 280);
    UiLook::Cloud("Cloud", bg, {0, -500}, 420);

    UiLook::OutlinedTitle("uiGalleryTitle", canvas, "Interface gallery", {0, 440}, {1400, 150}, 110,
                          Color::FromBytes(255, 210, 63), kInk, 5);

    // Buttons, one in each state.
    SceneObject* buttonsCard = Card("uiGalleryButtons", canvas, {-620, -30}, {520, 760});
    static const char* const names[5] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
    // Rows are 130 apart, from 260 down to -260. With rims 100 tall this leaves 30 between
    // neighbours and keeps the column inside the 760-tall card. The array index is the state's
    // index in names, and the calls below rely on it.
    for (int i = 0; i < 5; ++i)
        g.buttons[i] = GameButton(buttonsCard, std::string("uiBtnGallery") + names[i], names[i], {0, 260 - 130.0f * i});
    engine::PointerEventData d;
    g.buttons[1]->OnPointerEnter(d);
    g.buttons[2]->OnPointerDown(d);  // pressing also selects: select the next one afterwards
    g.buttons[3]->Select();
    g.buttons[4]->SetInteractable(false);

    // Slider and toggles.
    SceneObject* controls = Card("uiGalleryControls", canvas, {0, 120}, {600, 460});
    Label(controls, "Volume", {0, 150}, {500, 70}, 50);
    SceneObject* sliderObj = UiLook::Rect("uiGallerySlider", controls, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {500, 40});
    SceneObject* track = UiLook::Rect("Background", sliderObj, {0, 0}, {1, 1}, {}, {});
    // The track takes pointer hits, so the slider can be pressed along its whole length and not
    // just on the knob.
    UiLook::SlicedImage(track, kInk, 0.6f)->raycastTarget = true;
    SceneObject* fillArea = UiLook::Rect("Fill Area", sliderObj, {0, 0}, {1, 1}, {}, {-12, -12});
    SceneObject* fill = UiLook::Rect("Fill", fillArea, {0, 0}, {0, 1}, {}, {});
    UiLook::SlicedImage(fill, Color::FromBytes(110, 200, 70), 0.8f);
    // The area is 40 narrower than the 500-wide slider, 20 at each end. That is half the handle's
    // width, so a handle centred on either end of the area stays within the slider, while the
    // 76-wide knob reaches 18 beyond it.
    SceneObject* handleArea = UiLook::Rect("Handle Slide Area", sliderObj, {0, 0}, {1, 1}, {}, {-40, 0});
    SceneObject* handle = UiLook::Rect("Handle", handleArea, {0, 0}, {0, 1}, {}, {40, 40});
    engine::Image* knob = UiLook::Disc("Knob", handle, {0, 0}, 76, kInk);
    UiLook::Disc("KnobFace", knob->sceneObject(), {0, 2}, 60, Color::FromBytes(255, 210, 63));
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->targetGraphic = knob;
    // Set once the fill and handle rects are assigned, so that the value has both of them to move.
    slider->SetValue(0.65f);
    g.slider = slider;
    g.toggleOn = GameToggle(controls, "uiGalleryToggleSound", "Sound", {-40, -40}, true);
    g.toggleOff = GameToggle(controls, "uiGalleryToggleVibration", "Vibration", {-40, -140}, false);

    // A vertical scroll view whose content is taller than its viewport, scrolled so the mask cuts a row.
    SceneObject* rim = UiLook::Rect("uiGalleryScrollRim", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {620, -33}, {536, 782});
    UiLook::SlicedImage(rim, kInk, 0.5f);
    auto parts = Helpers::CreateUIScrollView(ScrollViewMode::vertical, "uiGalleryScroll");
    // The casts on these parts are unchecked, so each key has to be paired with the type the kit
    // stores under it.
    auto* scroll = static_cast<engine::ScrollRect*>(parts[ScrollViewElementsEnum::scrollrect]);
    SceneObject* view = scroll->sceneObject();
    view->SetParent(canvas, false);
    UiLook::Place(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {620, -30}, {520, 760});
    view->GetComponent<engine::Image>()->color = kCream;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Bars sized for a finger, in the game's ink; nothing scrolls sideways, so that bar hides.
    scroll->horizontalScrollbarVisibility = engine::ScrollRect::ScrollbarVisibility::AutoHide;
    for (auto key : {ScrollViewElementsEnum::verticalScrollbar, ScrollViewElementsEnum::horizontalScrollbar}) {
        auto* bar = static_cast<engine::Scrollbar*>(parts[key]);
        bar->GetComponent<engine::Image>()->color = Color::FromBytes(29, 53, 87, 50);
        bar->handleRect->GetComponent<engine::Image>()->color = kInk;
    }
    auto* vBar = static_cast<engine::Scrollbar*>(parts[ScrollViewElementsEnum::verticalScrollbar]);
    vBar->rectTransform()->SetOffsetMin({-28, 0});
    auto* content = static_cast<RectTransform*>(parts[ScrollViewElementsEnum::content]);
    // Twelve rows at a pitch of 110 plus 10 make 1330. The last row ends at 1320, so the gap below
    // it equals the 10 above the first.
    content->SetSizeDelta({0, 12 * 110.0f + 10});
    static const Color rows[4] = {Color::FromBytes(255, 210, 63), Color::FromBytes(110, 200, 70),
                                  Color::FromBytes(120, 190, 240), Color::FromBytes(240, 120, 110)};
    for (int i = 0; i < 12; ++i) {
        // Rows hang from the content's top edge by their own top edge. The fifth covers 450 to
        // 550, so a scroll of 495 hides 45 of it and shows 55. Changing the pitch or the height
        // means working out that scroll again.
        SceneObject* row =
            UiLook::Rect("Row", content->sceneObject(), {0, 1}, {1, 1}, {0, -10 - 110.0f * i}, {-40, 100}, {0.5f, 1});
        UiLook::SlicedImage(row, rows[i % 4], 0.5f);
        Label(row, "Area " + std::to_string(i + 1), {0, 0}, {360, 90}, 48, engine::TextAnchor::MiddleCenter);
    }
    // Four rows and a half down: the row at the viewport's top edge is cut by the mask.
    content->SetAnchoredPosition({0, 495});
    g.scroll = scroll;
    g.viewport = scroll->viewport.get();
    g.content = content;

    // Rich text with a link.
    SceneObject* textCard = Card("uiGalleryText", canvas, {0, -350}, {600, 240});
    SceneObject* rich = Helpers::CreateUIText(
        "uiGalleryRichText",
        "<b>Rich text</b> in <color=#E63946>colour</color>, <i>italics</i>, <size=30>small</size> and a link: "
        "<link=\"https://korvane.example/tessalon\"><color=#1D6FD8><b>korvane.example</b></color></link>",
        "", engine::TextAnchor::MiddleCenter, 36, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow);
    rich->SetParent(textCard, false);
    UiLook::Place(rich, {0, 0}, {1, 1}, {0, 3}, {-60, -40});
    g.richText = rich->GetComponent<engine::Text>();
    g.richText->color = kInk;
    // Needed for the pointer to hit the text at all, which a link has to receive to be opened.
    g.richText->raycastTarget = true;
    g.links = rich->AddComponent<OpenHyperlinks>();
    return g;
}

}  // namespace Korvane::Tessalon
