/*
 * Builds the interface's object trees by code, the larger pieces out of the smaller ones, with
 * rectangles placed through Rect. MakeCanvas gives the object to parent panels to; ModalPanel
 * gives a card and body to fill, and its result is what CloseButton needs. Children draw in the
 * order they are made, so the sequence shadow, skin, icon, text inside a builder is part of the
 * look. The class keeps no state: the returned structs only hold plain pointers into the tree just
 * built.
 */
#include "game/scene/SceneStyle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/base/Helpers.h"
#include "game/resources/LocalizedText.h"
#include "game/scene/SafeArea.h"
#include "game/scene/ScenePictures.h"
#include "game/scene/SceneTheme.h"
#include "game/ui/FitInParent.h"
#include "game/ui/UiTextFinder.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::Vector2;

void SceneStyle::RegisterTextFinder() { RegisterUiTextFinder(); }

// A point anchor, when given, replaces both corner anchors, so anchorMin and anchorMax count only
// while it is unset.
engine::RectTransform* SceneStyle::Rect(const std::string& name, engine::SceneObject* parent, const Box& box) {
    engine::SceneObject* obj = Helpers::CreateUIObject(name, parent);
    auto* rt = obj->GetComponent<engine::RectTransform>();
    rt->SetAnchors(box.anchor.value_or(box.anchorMin), box.anchor.value_or(box.anchorMax));
    rt->SetPivot(box.pivot);
    rt->SetAnchoredPosition(box.position);
    rt->SetSizeDelta(box.size);
    return rt;
}

// The centred pivot shares the size change between opposite sides: an inset of 10 makes the
// rectangle 20 smaller each way, 10 at every edge.
engine::RectTransform* SceneStyle::Fill(const std::string& name, engine::SceneObject* parent, float inset) {
    return Rect(name, parent,
                {.anchorMin = Anchor::bottomLeft, .anchorMax = Anchor::topRight, .size = {-2 * inset, -2 * inset}});
}

// An empty name means no sprite, which draws as a flat colour. It must not reach
// ScenePictures::Picture, which would answer with its rounded rectangle instead.
engine::Image* SceneStyle::AddImage(engine::SceneObject* obj, const std::string& picture, Color color, bool sliced) {
    return Helpers::AddUIImage(obj, picture.empty() ? nullptr : ScenePictures::Picture(picture),
                               sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple, color, true);
}

// The picture keeps its proportions inside the square, and since it ignores the pointer, a press
// on it goes to the button underneath.
engine::Image* SceneStyle::Icon(const std::string& name, engine::SceneObject* parent, const IconSpec& icon) {
    engine::RectTransform* rt =
        Rect(name, parent, {.anchor = icon.anchor, .position = icon.position, .size = {icon.side, icon.side}});
    engine::Image* image = AddImage(rt->sceneObject(), icon.picture);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Call it after DropShadow on the same object, or the shadow is drawn over the skin. Buttons use
// the returned image as their target graphic.
engine::Image* SceneStyle::Skin(engine::SceneObject* obj, const std::string& picture, Color color, bool sliced) {
    engine::RectTransform* rt = Fill("Skin", obj);
    return AddImage(rt->sceneObject(), picture, color, sliced);
}

// Spread is added on each side before the offset moves the whole: 14 with an offset of -10 shows
// 24 units below the object and 4 above it.
void SceneStyle::DropShadow(engine::SceneObject* obj, float spread, Vector2 offset) {
    engine::RectTransform* rt = Rect("Shadow", obj,
                                     {.anchorMin = Anchor::bottomLeft,
                                      .anchorMax = Anchor::topRight,
                                      .position = offset,
                                      .size = {2 * spread, 2 * spread}});
    engine::Image* image = AddImage(rt->sceneObject(), "scene_shadow", SceneTheme::shadow, true);
    image->raycastTarget = false;
}

engine::Text* SceneStyle::AddText(engine::SceneObject* obj, const TextSpec& spec) {
    engine::Text* text = Helpers::AddUIText(
        obj, spec.initial, spec.font.empty() ? engine::Fonts::defaultName : spec.font, spec.alignment, spec.color);
    text->fontSize = spec.size;
    text->raycastTarget = false;
    // Only a text with a key gets the component; without one, the initial string stays until code
    // changes it.
    if (!spec.key.empty()) obj->AddComponent<LocalizedText>()->key = spec.key;
    return text;
}

// Both copies get the same key and initial string, so they read alike in any language. The dark
// one is made first to lie behind. Only the front text is returned, so a caller that changes the
// string by code must find the copy by its name and change it too.
engine::Text* SceneStyle::ShadowedLabel(const std::string& name, engine::SceneObject* parent, const LabelSpec& label) {
    engine::RectTransform* back =
        Rect(name + label.shadowSuffix, parent,
             {.anchorMin = Anchor::bottomLeft, .anchorMax = Anchor::topRight, .position = label.shadowOffset});
    AddText(back->sceneObject(), {.key = label.key,
                                  .font = SceneTheme::titleFont,
                                  .size = label.size,
                                  .color = SceneTheme::outline,
                                  .initial = label.initial});
    engine::RectTransform* front = Fill(name, parent);
    return AddText(front->sceneObject(), {.key = label.key,
                                          .font = SceneTheme::titleFont,
                                          .size = label.size,
                                          .color = label.color,
                                          .initial = label.initial});
}

namespace {
// Buttons brighten under the pointer and sink when pressed; the role colour
// stays on the skin.
void SetPressColours(engine::Button* button) {
    // Red, green and blue are equal in each state, so the role's hue is kept; only the disabled
    // state also lowers alpha.
    button->colors.normalColor = Color::white();
    button->colors.highlightedColor = Color(1.08f, 1.08f, 1.08f, 1);
    button->colors.selectedColor = Color(1.1f, 1.1f, 1.1f, 1);
    button->colors.pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    button->colors.disabledColor = Color(0.62f, 0.62f, 0.62f, 0.75f);
}
}  // namespace

// The button component sits on the outer object while its tint goes to the skin child, leaving the
// shadow, icon and label untinted. The icon in the result stays null when the spec names none.
SceneStyle::ButtonParts SceneStyle::PillButton(const std::string& name, engine::SceneObject* parent,
                                               const PillSpec& pill) {
    ButtonParts parts;
    engine::RectTransform* rt =
        Rect(name, parent, {.anchor = pill.anchor, .position = pill.position, .size = pill.size});
    parts.obj = rt->sceneObject();
    DropShadow(parts.obj, 14, {0, -10});
    parts.skin = Skin(parts.obj, "scene_button", pill.role, true);
    parts.button = parts.obj->AddComponent<engine::Button>();
    parts.button->targetGraphic = parts.skin;
    SetPressColours(parts.button);
    // The face sits above the skin's lip, so labels and icons are lifted a
    // little.
    const float lift = 5;
    float textLeft = 28;
    if (!pill.icon.empty()) {
        // A pill 120 high gets an icon of 86, centred 67 from the left, and its text starts at
        // 118. From a height of 130 the icon stays at 96. The height must exceed 34 for the icon
        // to have any size.
        const float side = std::min(pill.size.y - 34, 96.0f);
        parts.icon =
            Icon(name + "Icon", parts.obj,
                 {.picture = pill.icon, .anchor = Anchor::left, .position = {24 + side / 2, lift}, .side = side});
        textLeft = 24 + side + 8;
    }
    // Shift and shrink together give unequal side margins. With textLeft at 118 the area is 146
    // narrower and moved 45 right, which leaves 118 on the left and 28 on the right; without an
    // icon both are 28.
    engine::RectTransform* area = Rect(name + "Label", parts.obj,
                                       {.anchorMin = Anchor::bottomLeft,
                                        .anchorMax = Anchor::topRight,
                                        .position = {(textLeft - 28) / 2, lift},
                                        .size = {-(textLeft + 28), -20}});
    parts.label =
        ShadowedLabel("Text", area->sceneObject(), {.key = pill.label, .size = pill.fontSize, .shadowOffset = {0, -5}});
    return parts;
}

SceneStyle::ButtonParts SceneStyle::RoundButton(const std::string& name, engine::SceneObject* parent,
                                                const RoundSpec& round) {
    ButtonParts parts;
    engine::RectTransform* rt =
        Rect(name, parent, {.anchor = round.anchor, .position = round.position, .size = {round.side, round.side}});
    parts.obj = rt->sceneObject();
    // The shadow reuses the round picture, as DropShadow's own would not follow the circle. It is
    // 3 units larger on each side and 9 lower, so 12 show at the bottom.
    engine::RectTransform* sh =
        Rect("Shadow", parts.obj,
             {.anchorMin = Anchor::bottomLeft, .anchorMax = Anchor::topRight, .position = {0, -9}, .size = {6, 6}});
    engine::Image* shade = AddImage(sh->sceneObject(), "scene_button_round", SceneTheme::shadow);
    shade->raycastTarget = false;
    parts.skin = Skin(parts.obj, "scene_button_round", round.role, false);
    parts.button = parts.obj->AddComponent<engine::Button>();
    parts.button->targetGraphic = parts.skin;
    SetPressColours(parts.button);
    if (!round.icon.empty())
        parts.icon =
            Icon(name + "Icon", parts.obj, {.picture = round.icon, .position = {0, 4}, .side = round.side * 0.58f});
    return parts;
}

// Everything below the icon is placed from iconSide, so changing the icon's size moves the title
// and resizes the details with it.
SceneStyle::ButtonParts SceneStyle::Tile(const std::string& name, engine::SceneObject* parent, const TileSpec& tile) {
    ButtonParts parts;
    engine::RectTransform* rt = Rect(name, parent, {.position = tile.position, .size = tile.size});
    parts.obj = rt->sceneObject();
    DropShadow(parts.obj, 16, {0, -12});
    parts.skin = Skin(parts.obj, "scene_button", tile.role, true);
    parts.button = parts.obj->AddComponent<engine::Button>();
    parts.button->targetGraphic = parts.skin;
    SetPressColours(parts.button);
    // A tile 300 high gets an icon of 126; one 400 high would get 168 and is held at 150.
    const float iconSide = std::min(150.0f, tile.size.y * 0.42f);
    parts.icon =
        Icon(name + "Icon", parts.obj,
             {.picture = tile.icon, .anchor = Anchor::top, .position = {0, -28 - iconSide / 2}, .side = iconSide});
    // Hung by its top edge, 12 units below the icon, whose own top is 28 below the tile's.
    engine::RectTransform* title = Rect(name + "Title", parts.obj,
                                        {.anchorMin = Anchor::topLeft,
                                         .anchorMax = Anchor::topRight,
                                         .pivot = Anchor::top,
                                         .position = {0, -40 - iconSide},
                                         .size = {-40, 76}});
    parts.label = ShadowedLabel("Text", title->sceneObject(), {.key = tile.title, .size = 64, .shadowOffset = {0, -5}});
    if (!tile.details.empty()) {
        // Grows up from 34 above the bottom edge and stops 10 units short of the title. In a tile
        // 400 high with an icon of 150, the title ends 266 from the top and the details take the
        // 90 units from 276 to 366.
        engine::RectTransform* details = Rect(name + "Details", parts.obj,
                                              {.anchorMin = Anchor::bottomLeft,
                                               .anchorMax = Anchor::bottomRight,
                                               .pivot = Anchor::bottom,
                                               .position = {0, 34},
                                               .size = {-56, tile.size.y - iconSide - 160}});
        AddText(details->sceneObject(), {.key = tile.details,
                                         .font = SceneTheme::bodyFont,
                                         .size = 28,
                                         .color = Color(1, 1, 1, 0.96f),
                                         .alignment = engine::TextAnchor::UpperCenter});
    }
    return parts;
}

// The dimming picture is on the root, outside the SafeArea child, so it covers all of the parent
// while the card keeps to the safe area. Shadow, skin, ribbon and body are made in that order
// under the card; what the caller adds to the card later is drawn over them.
SceneStyle::Modal SceneStyle::ModalPanel(const std::string& name, engine::SceneObject* parent, const ModalSpec& spec) {
    Modal modal;
    engine::RectTransform* root = Rect(name, parent, {.anchorMin = Anchor::bottomLeft, .anchorMax = Anchor::topRight});
    modal.root = root->sceneObject();
    AddImage(modal.root, "",
             SceneTheme::dim);  // a flat colour that also swallows touches meant for what is behind
    engine::RectTransform* safe = Fill("SafeArea", modal.root);
    // SafeArea measures from where its parent lies on screen, so a modal built inside a canvas's
    // safe-area child is not inset twice.
    safe->sceneObject()->AddComponent<SafeArea>();
    engine::RectTransform* card = Rect(name + "Card", safe->sceneObject(),
                                       {.anchor = Anchor::centre, .position = {0, -16}, .size = spec.cardSize});
    modal.card = card->sceneObject();
    // Tall phones: the card shrinks to fit across, a close button's overhang included. Wide screens keep it whole.
    auto* fit = card->sceneObject()->AddComponent<FitInParent>();
    // CloseButton is 112 wide with its centre 26 inside the corner, so it sticks out by 56 - 26 =
    // 30. The card is centred, so that room is counted on both sides, giving 60.
    fit->size = {spec.cardSize.x + 60, spec.cardSize.y};
    fit->margin = 16;
    DropShadow(modal.card, 26, {0, -18});
    Skin(modal.card, "scene_panel", Color::white(), true);
    // The title ribbon straddles the card's top edge.
    const float ribbonWidth = std::min(spec.cardSize.x - 160, 760.0f);
    // Centred 4 above the card's top edge and 112 high, it rises 60 over the edge and covers 52
    // units of the card.
    engine::RectTransform* ribbon =
        Rect(name + "Title", modal.card, {.anchor = Anchor::top, .position = {0, 4}, .size = {ribbonWidth, 112}});
    DropShadow(ribbon->sceneObject(), 12, {0, -8});
    Skin(ribbon->sceneObject(), "scene_button", spec.titleColor, true)->raycastTarget = false;
    engine::RectTransform* titleArea =
        Rect("Label", ribbon->sceneObject(),
             {.anchorMin = Anchor::bottomLeft, .anchorMax = Anchor::topRight, .position = {0, 6}, .size = {-40, -16}});
    ShadowedLabel("Text", titleArea->sceneObject(), {.key = spec.title, .size = 72});
    // Leaves 40 units at the sides and bottom and 108 at the top: half of 148 is 74, and the shift
    // of 34 moves that much from bottom to top. The ribbon covers 52 of the 108.
    engine::RectTransform* body = Rect(
        name + "Body", modal.card,
        {.anchorMin = Anchor::bottomLeft, .anchorMax = Anchor::topRight, .position = {0, -34}, .size = {-80, -148}});
    modal.body = body->sceneObject();
    return modal;
}

// Call it once the body is in place if the button is to stay on top. A new side or position here
// also changes the overhang that ModalPanel adds to its fit size.
SceneStyle::ButtonParts SceneStyle::CloseButton(const std::string& name, const Modal& modal) {
    return RoundButton(name, modal.card,
                       {.anchor = Anchor::topRight,
                        .position = {-26, -26},
                        .side = 112,
                        .role = SceneTheme::danger,
                        .icon = "icon_close"});
}

// The caller makes the viewport, content and bar rectangles beforehand. The bar rectangle must not
// be null: it becomes the track, and the sliding area and handle are built inside it.
SceneStyle::ScrollParts SceneStyle::ScrollView(engine::SceneObject* view, const ScrollSpec& spec) {
    ScrollParts parts;
    AddImage(spec.barRect->sceneObject(), spec.trackPicture, Color::white(), true);
    // The inset keeps the handle off the track's border at both ends and along its sides.
    engine::RectTransform* sliding = Fill("Sliding Area", spec.barRect->sceneObject(), spec.handleInset);
    engine::RectTransform* handle =
        Rect("Handle", sliding->sceneObject(), {.anchorMin = Anchor::bottomLeft, .anchorMax = Anchor::topRight});
    engine::Image* handleImage = AddImage(handle->sceneObject(), spec.handlePicture, spec.handleColor, true);
    parts.bar = Helpers::AddUIScrollbar(spec.barRect->sceneObject(), handle, handleImage, spec.horizontal);
    parts.scroll = view->AddComponent<engine::ScrollRect>();
    parts.scroll->content = spec.content;
    parts.scroll->viewport = spec.viewport;
    // One flag picks the axis and the matching scrollbar slot, so the view never scrolls both ways
    // and the other slot is left as it was.
    parts.scroll->horizontal = spec.horizontal;
    parts.scroll->vertical = !spec.horizontal;
    (spec.horizontal ? parts.scroll->horizontalScrollbar : parts.scroll->verticalScrollbar) = parts.bar;
    return parts;
}

engine::Image* SceneStyle::PromptSlot(const std::string& name, engine::SceneObject* button) {
    engine::Image* image = Icon(name, button, {.anchor = Anchor::bottomLeft, .position = {8, 8}, .side = 56});
    // With no picture yet the image would draw as a plain white square, so it starts transparent
    // as well as inactive. Showing it takes a picture, a visible colour and SetActive(true).
    image->color = Color(1, 1, 1, 0);
    image->sceneObject()->SetActive(false);
    return image;
}

// Panels belong under the returned safe-area child. The canvas object itself is handed out through
// root, which may be null, for callers that need to switch or cover the full screen.
engine::SceneObject* SceneStyle::MakeCanvas(const std::string& name, int sortingOrder, engine::SceneObject** root) {
    engine::SceneObject* canvasObj = engine::SceneObject::Create(name);
    // Keeps the canvas and everything under it alive when another scene is loaded.
    canvasObj->DontDestroyOnLoad();
    canvasObj->AddComponent<engine::RectTransform>();
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    if (root) *root = canvasObj;
    engine::RectTransform* safe = Fill("SafeArea", canvasObj);
    // Applied at once so that pieces built next already have an inset parent. Should the canvas
    // scale change afterwards, LateUpdate sees the difference and measures again.
    safe->sceneObject()->AddComponent<SafeArea>()->Apply();
    return safe->sceneObject();
}

}  // namespace Korvane::Tessalon
