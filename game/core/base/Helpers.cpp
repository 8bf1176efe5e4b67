/*
 * Converts points between screen and world, measures flat distances, takes screenshots and builds
 * interface widgets out of scene objects. The conversions and the screenshot share one remembered
 * camera, looked up through MainCamera. The widget builders start from CreateUIObject, attach
 * graphics through the AddUI functions and take built-in pictures and fonts from two caches.
 * Larger widgets are assembled from smaller ones: a scroll view joins a panel, a viewport and two
 * scrollbars. Within a builder the order counts, since anchors, pivot, offsets and size all act on
 * the same rectangle, and parts are laid out again once they have their parent.
 */
#include "game/core/base/Helpers.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

namespace Korvane::Tessalon {

// The kept camera is given up both when the reference is empty and when its scene object is marked
// destroyed. A failed search stores null, so the search runs again on each call until a camera
// turns up.
engine::Camera* Helpers::MainCamera() {
    engine::Camera* cam = mainCamera_.get();
    if (!cam || cam->sceneObject()->destroyed()) {
        cam = engine::Camera::main();
        mainCamera_ = cam;
        // The flag limits the error to one line per loss: it is set here and cleared as soon as a
        // camera is found, so a later loss is reported again.
        if (!cam && !warnedNoCamera_) {
            // Without a camera the conversions pass points through, rather than crash every caller.
            engine::Log::Error("Helpers", "no main camera in the scene");
            warnedNoCamera_ = true;
        }
        if (cam) warnedNoCamera_ = false;
    }
    return cam;
}

// The whole point, z included, goes to the camera, but only x and y of its answer are used.
engine::Vector3 Helpers::ScreenToWorldPosition2D(engine::Vector3 screenposition) {
    engine::Camera* cam = MainCamera();
    if (!cam) return screenposition;
    engine::Vector3 w = cam->ScreenToWorldPoint(screenposition);
    return {w.x, w.y, screenposition.z};
}

engine::Vector2 Helpers::ScreenToWorldPosition2D(engine::Vector2 screenposition) {
    engine::Camera* cam = MainCamera();
    if (!cam) return screenposition;
    engine::Vector3 w = cam->ScreenToWorldPoint({screenposition.x, screenposition.y, 0});
    return {w.x, w.y};
}

// The z computed by the camera is dropped and the world z put back, so the result's z is not a
// screen depth.
engine::Vector3 Helpers::WorldToScreenPosition2D(engine::Vector3 worldposition) {
    engine::Camera* cam = MainCamera();
    if (!cam) return worldposition;
    engine::Vector3 s = cam->WorldToScreenPoint(worldposition);
    return {s.x, s.y, worldposition.z};
}

engine::Vector2 Helpers::WorldToScreenPosition2D(engine::Vector2 worldposition) {
    engine::Camera* cam = MainCamera();
    if (!cam) return worldposition;
    engine::Vector3 s = cam->WorldToScreenPoint({worldposition.x, worldposition.y, 0});
    return {s.x, s.y};
}

namespace {
// Offsets of 3 and 4 give 5. The signs cancel in the squares, so swapping position and target
// changes nothing.
float Planar(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }
}  // namespace

float Helpers::Distance2D(engine::Vector3 position, engine::Vector3 target) {
    return Planar(position.x - target.x, position.y - target.y);
}
float Helpers::Distance2D(engine::Vector3 position, engine::Vector2 target) {
    return Planar(position.x - target.x, position.y - target.y);
}
float Helpers::Distance2D(engine::Vector2 position, engine::Vector3 target) {
    return Planar(position.x - target.x, position.y - target.y);
}
float Helpers::Distance2D(engine::Vector2 position, engine::Vector2 target) {
    return Planar(position.x - target.x, position.y - target.y);
}

std::vector<uint8_t> Helpers::TakeScreenshot(bool portrait) {
    const int width = portrait ? 240 : 320;
    const int height = portrait ? 320 : 240;
    return engine::Renderer::Get().RenderCameraToPNG(MainCamera(), width, height, true);
}

// Without a current event system nothing can be hit and the answer is false. The general query
// comes first, then one query per finger, because one touch may rest on a button while another is
// on the playfield; the first hit ends the search.
bool Helpers::IsPointerOverGameObject() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    if (events->IsPointerOverGameObject()) return true;
    for (const engine::Touch& touch : engine::Input::touches())
        if (events->IsPointerOverGameObject(touch.fingerId)) return true;
    return false;
}

// The colour block is copied, changed and written back whole, which keeps the states not named
// here. The selected colour is replaced too, so a button from CreateUIButton loses its light green
// focus mark and looks the same focused or not.
void Helpers::ChangeButtonColor(engine::Button* button, engine::Color color) {
    if (!button) return;
    engine::ColorBlock colors = button->colors;
    colors.normalColor = color;
    colors.highlightedColor = color;
    colors.selectedColor = color;
    button->colors = colors;
}

// ---- Interface construction ----

namespace {
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

SceneObject* NewUiObject(const std::string& name) { return Helpers::CreateUIObject(name); }

// CreateUIObject gives its objects a rectangle from the start, so the builders use this result
// without a null test. Keep it to objects made that way.
RectTransform* RectOf(SceneObject* obj) { return obj->GetComponent<RectTransform>(); }

// Interface space is screen pixels: the pivot goes to that screen point, in whatever parent the object has now.
void MoveToScreenPoint(RectTransform* rt, engine::Vector3 position) {
    engine::Affine2D parentToScreen;
    if (RectTransform* parent = rt->parentRect()) {
        parentToScreen = parent->localToScreen();
    } else if (engine::Canvas* canvas = rt->sceneObject()->GetComponent<engine::Canvas>()) {
        // An object that carries the canvas itself and has no parent rectangle is related to
        // pixels by the scale factor alone: with a factor of 2, 100 pixels are 50 units.
        float sf = canvas->scaleFactor();
        parentToScreen = {sf, 0, 0, sf, 0, 0};
    }
    engine::Affine2D toParent = parentToScreen.Inverse();
    // The pivot is the local point (0, 0). It and the target are both brought into parent space
    // and only their difference is added, so the result does not depend on the anchors. With a
    // parent scale of 2, a pivot at pixel 100 and a target at pixel 160 give a shift of 30 units.
    Vector2 now = toParent.Apply(rt->localToScreen().Apply({0, 0}));
    Vector2 wanted = toParent.Apply({position.x, position.y});
    rt->SetAnchoredPosition(rt->anchoredPosition() + (wanted - now));
}

// Anchors, pivot, position and the two offsets, in that order.
void Place(RectTransform* rt, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 offsetMin,
           Vector2 offsetMax) {
    // The offsets are measured from the anchors, so the anchors have to be set first. With anchors
    // (0, 0) to (1, 1), offsets of (10, 10) and (-10, -10) leave a margin of 10 on each side; with
    // the signs swapped the rectangle reaches 10 beyond its parent.
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition({0, 0});
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
}

// A picture name that is not found gives a null sprite, and the image component is added all the
// same.
engine::Image* AddSlicedImage(SceneObject* obj, const std::string& spriteName, bool raycastTarget) {
    return Helpers::AddUIImage(obj, Helpers::GetDefaultVexelUISpriteByName(spriteName), engine::Image::Type::Sliced,
                               engine::Color::white(), raycastTarget);
}
}  // namespace

SceneObject* Helpers::CreateUIObject(const std::string& name, SceneObject* parent) {
    SceneObject* obj = SceneObject::Create(name, parent);
    obj->AddComponent<RectTransform>();
    obj->transform().SetLocalScale({1, 1, 1});
    return obj;
}

// A new image component is added on each call, with no search for an existing one, so call it once
// per object.
engine::Image* Helpers::AddUIImage(SceneObject* obj, std::shared_ptr<engine::Sprite> sprite, engine::Image::Type type,
                                   engine::Color color, bool raycastTarget) {
    auto* img = obj->AddComponent<engine::Image>();
    img->sprite = std::move(sprite);
    img->type = type;
    img->color = color;
    img->raycastTarget = raycastTarget;
    return img;
}

// The font name is stored as given. Callers that want an unknown name turned into the default font
// pass it through GetDefaultVexelUIFontByName first.
engine::Text* Helpers::AddUIText(SceneObject* obj, const std::string& text, const std::string& font,
                                 engine::TextAnchor alignment, engine::Color color) {
    auto* t = obj->AddComponent<engine::Text>();
    t->text = text;
    t->font = font;
    t->alignment = alignment;
    t->color = color;
    return t;
}

// The handle is only referenced here; parenting and placing it under the track is left to the
// caller.
engine::Scrollbar* Helpers::AddUIScrollbar(SceneObject* track, RectTransform* handle, engine::Image* handleImage,
                                           bool horizontal) {
    auto* scrollbar = track->AddComponent<engine::Scrollbar>();
    scrollbar->targetGraphic = handleImage;
    scrollbar->handleRect = handle;
    // The direction fixes which end is zero: the left end of a horizontal bar, the bottom of a
    // vertical one.
    scrollbar->direction =
        horizontal ? engine::Scrollbar::Direction::LeftToRight : engine::Scrollbar::Direction::BottomToTop;
    return scrollbar;
}

// The cache is asked first and holds a shared pointer, so a found sprite stays alive, and a
// different picture registered later under the same name would not be picked up.
std::shared_ptr<engine::Sprite> Helpers::GetDefaultVexelUISpriteByName(const std::string& name) {
    if (auto it = defaultVexelUISprites.find(name); it != defaultVexelUISprites.end()) return it->second;
    std::shared_ptr<engine::Sprite> found = engine::UiSprites::Get(name);
    // A name that is not found is searched again next time: the picture may have been made since.
    if (found) defaultVexelUISprites[name] = found;
    return found;
}

// The map serves as a set of confirmed names, key and value being equal. Misses are not stored, so
// a font added later is found by a later call.
std::string Helpers::GetDefaultVexelUIFontByName(const std::string& name) {
    if (auto it = defaultVexelUIFonts.find(name); it != defaultVexelUIFonts.end()) return it->second;
    if (name.empty() || !engine::Fonts::Has(name)) return {};
    defaultVexelUIFonts[name] = name;
    return name;
}

SceneObject* Helpers::CreateUIPanel(const std::string& name, const std::string& backgroundName, float opacite) {
    SceneObject* panel = NewUiObject(name);
    engine::Image* img = AddSlicedImage(panel, backgroundName, true);
    // White keeps the picture's own colours, and opacite becomes the alpha: 0 is invisible, 1
    // opaque.
    img->color = {1, 1, 1, opacite};
    return panel;
}

SceneObject* Helpers::CreateUIPanel(engine::Vector3 position, Vector2 sizeDelta, Vector2 minAnchor, Vector2 maxAnchor,
                                    Vector2 pivot, const std::string& name, const std::string& backgroundName,
                                    float opacite) {
    SceneObject* panel = NewUiObject(name);
    RectTransform* rt = RectOf(panel);
    rt->SetAnchors(minAnchor, maxAnchor);
    rt->SetPivot(pivot);
    engine::Image* img = AddSlicedImage(panel, backgroundName, false);
    img->color = {1, 1, 1, opacite};
    // The panel has no parent yet, so the position is worked out without one; parenting it
    // afterwards does not run this step again.
    MoveToScreenPoint(rt, position);
    // This is the full size only when both anchors coincide; with spread anchors it is added to
    // the span between them.
    rt->SetSizeDelta(sizeDelta);
    return panel;
}

SceneObject* Helpers::CreateUIImage(const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                    bool preserveAspect, engine::Image::Type type, float pixelPerUnitMultiplier) {
    SceneObject* obj = NewUiObject(name);
    // Raycasts are off, so the picture does not take clicks from what lies beneath it.
    engine::Image* img = AddUIImage(obj, std::move(sprite), type, engine::Color::white(), false);
    img->preserveAspect = preserveAspect;
    img->pixelsPerUnitMultiplier = pixelPerUnitMultiplier;
    return obj;
}

SceneObject* Helpers::CreateUIText(const std::string& name, const std::string& text, const std::string& fontName,
                                   engine::TextAnchor position, int size, HorizontalWrapMode horizontalWrap,
                                   VerticalWrapMode verticalWrap) {
    SceneObject* obj = NewUiObject(name);
    RectTransform* rt = RectOf(obj);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
    engine::Text* t = AddUIText(obj, text, GetDefaultVexelUIFontByName(fontName), position, engine::Color::black());
    t->fontSize = size;
    // Each wrap mode is reduced to one flag of the text component, so a third value in either enum
    // would need handling here.
    t->wrap = horizontalWrap == HorizontalWrapMode::Wrap;
    t->verticalOverflow = verticalWrap == VerticalWrapMode::Overflow;
    t->raycastTarget = false;
    return obj;
}

engine::Button* Helpers::CreateUIButton(const std::string& name, const std::string& text, float width, float height,
                                        bool interactable) {
    SceneObject* obj = NewUiObject(name);
    RectOf(obj)->SetSizeDelta({width, height});
    // This one image is both the surface that takes the click and the graphic the button tints.
    engine::Image* img = AddSlicedImage(obj, "UISprite", true);
    auto* button = obj->AddComponent<engine::Button>();
    button->targetGraphic = img;
    button->SetInteractable(interactable);
    // Light green marks the button that holds the controller focus.
    button->colors.selectedColor = {0.8f, 0.9f, 0.7f, 1};
    // With an empty text no "Text" child exists, so code that looks for the label must allow for
    // its absence.
    if (!text.empty()) {
        SceneObject* label = CreateUIObject("Text", obj);
        RectTransform* rt = RectOf(label);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({0, 0});
        AddUIText(label, text, GetDefaultVexelUIFontByName("Bangers"), engine::TextAnchor::MiddleCenter,
                  engine::Color::black());
    }
    return button;
}

SceneObject* Helpers::CreateUIScrollbarSlidingArea() {
    SceneObject* area = NewUiObject("Sliding Area");
    // The inset of 10 is undone by the handle's outset of 10. On a bar 200 long the area is 180; a
    // handle anchored over half of it is 90 + 20 = 110. Across a bar 10 thick the area comes to
    // -10, and the handle's 20 brings it back to 10. Change both values together.
    Place(RectOf(area), {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 10}, {-10, -10});
    return area;
}

SceneObject* Helpers::CreateUIScrollbarHandle(ScrollViewMode scrollViewMode) {
    // The mode is only checked: both directions get the same handle, and the direction itself is
    // set in AddUIScrollbar.
    if (scrollViewMode != ScrollViewMode::horizontal && scrollViewMode != ScrollViewMode::vertical) return nullptr;
    SceneObject* handle = NewUiObject("Handle");
    AddSlicedImage(handle, "UISprite", true);
    Place(RectOf(handle), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {10, 10});
    return handle;
}

engine::Scrollbar* Helpers::CreateUISCrollbar(ScrollViewMode scrollViewMode, bool interactable, float value) {
    const bool horizontal = scrollViewMode == ScrollViewMode::horizontal;
    // Refusing the mode before creating anything leaves no stray objects behind.
    // CreateUIScrollbarHandle accepts the same two modes, so the handle below is not null.
    if (!horizontal && scrollViewMode != ScrollViewMode::vertical) return nullptr;
    SceneObject* bar = NewUiObject(horizontal ? "Scrollbar Horizontal" : "Scrollbar Vertical");
    RectTransform* rt = RectOf(bar);
    AddSlicedImage(bar, "Background", true);
    SceneObject* area = CreateUIScrollbarSlidingArea();
    SceneObject* handle = CreateUIScrollbarHandle(scrollViewMode);
    area->SetParent(bar, false);
    handle->SetParent(area, false);

    engine::Scrollbar* scrollbar =
        AddUIScrollbar(bar, RectOf(handle), handle->GetComponent<engine::Image>(), horizontal);
    scrollbar->SetInteractable(interactable);

    if (horizontal) {
        // A strip 10 high along the parent's bottom edge; the other branch makes one 10 wide along
        // its right edge.
        Place(rt, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 10});
    } else {
        rt->SetAnchors({1, 0}, {1, 1});
        rt->SetPivot({1, 1});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({10, 0});
        rt->SetOffsetMin({-10, 0});
        rt->SetOffsetMax({0, 0});
    }
    // The same values as at creation, applied again now that both parts have their parents and the
    // bar its final anchors.
    Place(RectOf(area), {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 10}, {-10, -10});
    Place(RectOf(handle), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {10, 10});
    // The value last: it moves the handle's anchors along the bar.
    scrollbar->SetValueWithoutNotify(value);
    return scrollbar;
}

SceneObject* Helpers::CreateUIScrollviewViewport(ScrollViewMode, float) {
    SceneObject* viewport = NewUiObject("Viewport");
    RectTransform* rt = RectOf(viewport);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0, 1});
    // The viewport does not take the pointer, so in a scroll view its empty space leaves clicks to
    // the panel behind.
    AddSlicedImage(viewport, "UIMask", false);
    viewport->AddComponent<engine::Mask>();

    SceneObject* content = NewUiObject("Content");
    content->SetParent(viewport, false);
    RectTransform* crt = RectOf(content);
    // The content spans the viewport's width and hangs from its top edge. With the pivot at the
    // top as well, added height extends it downwards.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0, 1});
    // At its anchors: interface objects have no world space of their own.
    crt->SetAnchoredPosition({0, 0});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return viewport;
}

std::map<ScrollViewElementsEnum, engine::Component*> Helpers::CreateUIScrollView(ScrollViewMode scrollViewMode,
                                                                                 const std::string&) {
    using Visibility = engine::ScrollRect::ScrollbarVisibility;
    SceneObject* panel = CreateUIPanel("Scroll View", "Background", 1);
    SceneObject* viewport = CreateUIScrollviewViewport(scrollViewMode, 0);
    // Each bar is asked for with its own single direction. Passing scrollViewMode on would give
    // null for verticalAndHorizontal, and the bars are used below without a test. The value 1
    // starts the vertical bar at the top.
    engine::Scrollbar* hBar = CreateUISCrollbar(ScrollViewMode::horizontal, true, 1);
    engine::Scrollbar* vBar = CreateUISCrollbar(ScrollViewMode::vertical, true, 1);
    viewport->SetParent(panel, false);
    hBar->sceneObject()->SetParent(panel, false);
    vBar->sceneObject()->SetParent(panel, false);

    auto* scroll = panel->AddComponent<engine::ScrollRect>();
    scroll->horizontalScrollbar = hBar;
    scroll->verticalScrollbar = vBar;
    scroll->viewport = RectOf(viewport);
    // The content is the viewport's last child, put there by CreateUIScrollviewViewport. A child
    // added after it would be taken for the content here.
    SceneObject* content = viewport->GetChild(viewport->childCount() - 1);
    scroll->content = RectOf(content);

    // Both bars exist in each mode; the mode decides which directions scroll and when the bars
    // hide.
    switch (scrollViewMode) {
        case ScrollViewMode::vertical:
            scroll->horizontal = false;
            scroll->vertical = true;
            scroll->verticalScrollbarVisibility = Visibility::AutoHideAndExpandViewport;
            scroll->horizontalScrollbarVisibility = Visibility::Permanent;
            break;
        case ScrollViewMode::horizontal:
            scroll->horizontal = true;
            scroll->vertical = false;
            scroll->horizontalScrollbarVisibility = Visibility::AutoHide;
            scroll->verticalScrollbarVisibility = Visibility::Permanent;
            break;
        case ScrollViewMode::verticalAndHorizontal:
            scroll->horizontal = true;
            scroll->vertical = true;
            scroll->horizontalScrollbarVisibility = Visibility::AutoHide;
            scroll->verticalScrollbarVisibility = Visibility::AutoHide;
            break;
    }

    // The bars are placed again now that the panel is their parent. The vertical bar keeps the
    // right-edge anchors and pivot from CreateUISCrollbar, so only its position and size are
    // restated.
    Place(RectOf(hBar->sceneObject()), {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 10});
    RectTransform* vrt = RectOf(vBar->sceneObject());
    vrt->SetAnchoredPosition({0, 0});
    vrt->SetSizeDelta({10, 0});
    vrt->SetOffsetMin({-10, 0});
    vrt->SetOffsetMax({0, 0});
    RectTransform* viewRt = RectOf(viewport);
    viewRt->SetAnchors({0, 0}, {1, 1});
    viewRt->SetPivot({0, 1});
    viewRt->SetAnchoredPosition({0, 0});
    viewRt->SetOffsetMin({0, 0});
    viewRt->SetOffsetMax({0, 0});
    // Coming after the offsets, this replaces the height they gave: a panel 300 high gets a
    // viewport 310 high, and with the pivot at the top the extra 10 lies at the bottom.
    viewRt->SetSizeDelta({0, 10});

    return {{ScrollViewElementsEnum::content, scroll->content.get()},
            {ScrollViewElementsEnum::scrollrect, scroll},
            {ScrollViewElementsEnum::horizontalScrollbar, hBar},
            {ScrollViewElementsEnum::verticalScrollbar, vBar}};
}

}  // namespace Korvane::Tessalon
