/*
 * Builds the start-up loading panel from code: a gradient sky with sun and clouds, the title, a
 * progress bar and the maker's name. Build adds the parts from back to front, since later siblings
 * are drawn over earlier ones, then hands the slider and its handle image to the loading screen.
 * From then on the screen can move the bar through those two fields, and the caller gets the panel
 * itself.
 */
#include "game/scene/LoadingPanelBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/base/Helpers.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/scene/LoadingTuning.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/UiLook.h"

namespace Korvane::Tessalon {

namespace {
using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using S = SceneStyle;
using A = S::Anchor;
using T = LoadingTuning;

// Over the whole parent, grown by `size`.
S::Box Stretch(engine::Vector2 size = {}) {
    // The anchors sit on opposite corners, so the size is added to the parent's size: zero covers
    // it exactly and a negative value makes the box smaller.
    return {.anchorMin = A::bottomLeft, .anchorMax = A::topRight, .size = size};
}
}  // namespace

SceneObject* LoadingPanelBuilder::Build(LoadingScreen* screen, SceneObject* canvas) {
    // A canvas given by the caller is used as it is, with its own sorting order; the order of 1000
    // goes only to the canvas made here.
    if (!canvas) {
        canvas = SceneObject::Create("uiKorvaneLoadingCanvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::Canvas>()->sortingOrder = T::canvasOrder;
        canvas->AddComponent<engine::CanvasScaler>();
    }

    // Full screen; it catches the pointer so nothing beneath reacts while the game loads.
    SceneObject* panel = Helpers::CreateUIPanel("uiKorvaneLoadingPanel", "UISprite", 1);
    panel->SetParent(canvas, false);
    panel->GetComponent<RectTransform>()->Stretch();
    auto* sky = panel->GetComponent<engine::Image>();
    sky->sprite = UiLook::VerticalGradient(T::skyTop, T::skyBottom);
    sky->type = engine::Image::Type::Simple;

    // A warm sun behind the title, then clouds drifting at several depths.
    UiLook::Disc("uiLoadingSunGlow", panel, T::sun, T::sunGlow, T::sunGlowColour, A::centre);
    UiLook::Disc("uiLoadingSunRing", panel, T::sun, T::sunRing, T::sunRingColour, A::centre);
    UiLook::Disc("uiLoadingSun", panel, T::sun, T::sunDisc, T::sunColour, A::centre);
    // The count must match the four entries of T::clouds; the objects are named from
    // uiLoadingCloud1 to uiLoadingCloud4.
    for (int i = 0; i < 4; ++i)
        UiLook::Cloud("uiLoadingCloud" + std::to_string(i + 1), panel, {T::clouds[i].x, T::clouds[i].y},
                      T::clouds[i].z);

    // The title: bold letters with a dark outline and a drop shadow, as on the game's buttons.
    UiLook::OutlinedTitle("uiLoadingTitle", panel, "Tessalon", T::titleCentre, T::title, T::titleFontSize, T::titleFill,
                          T::ink, T::titleOutline);

    // The bar: a dark rounded track, a green fill, and the frog riding at the value.
    SceneObject* sliderObj =
        S::Rect("loadingSlider", panel, {.anchor = A::centre, .position = T::barCentre, .size = T::bar})->sceneObject();
    // Track, fill and handle are made in this order so that the fill covers the track and the frog
    // covers both.
    SceneObject* track = S::Rect("Background", sliderObj, Stretch())->sceneObject();
    UiLook::SlicedImage(track, T::ink, T::trackCorners);
    const engine::Vector2 inset{-T::barInset, -T::barInset};
    SceneObject* inner = S::Rect("Inner", track, Stretch(inset))->sceneObject();
    UiLook::SlicedImage(inner, T::trackInside, 1);
    SceneObject* fillArea = S::Rect("Fill Area", sliderObj, Stretch(inset))->sceneObject();
    SceneObject* fill = S::Rect("Fill", fillArea, {.anchorMin = A::bottomLeft, .anchorMax = A::topLeft})->sceneObject();
    UiLook::SlicedImage(fill, T::fill, 1);
    // A child of the fill, so it grows with it: it spans 55% to 90% of the fill's height and is 12
    // units narrower.
    SceneObject* shine =
        S::Rect("Shine", fill, {.anchorMin = {0, 0.55f}, .anchorMax = {1, 0.9f}, .size = {-12, 0}})->sceneObject();
    UiLook::SlicedImage(shine, T::shine, 2);
    SceneObject* handleArea =
        S::Rect("Handle Slide Area", sliderObj, Stretch({-T::handleSlideInset, 0}))->sceneObject();
    // The anchors stretch over the height of the bar, so the handle's 170 is added to the bar's
    // 46: the frog gets a box 216 high, as wide as it is high.
    SceneObject* handle =
        S::Rect(
            "Handle", handleArea,
            {.anchorMin = A::bottomLeft, .anchorMax = A::topLeft, .position = {0, T::handleLift}, .size = T::handle})
            ->sceneObject();
    // No sprite is set here; the image goes to the loading screen as handleImg.
    auto* handleImg = handle->AddComponent<engine::Image>();
    handleImg->preserveAspect = true;
    handleImg->raycastTarget = false;

    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->navigation.mode = engine::Navigation::Mode::None;
    // The bar only reports progress: nothing to drag.
    slider->SetInteractable(false);
    // The range comes before the value, and the value is set without a notification, so building
    // the bar raises no change event.
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetValueWithoutNotify(0);

    // The maker's name, small, at the foot of the screen.
    SceneObject* maker =
        Helpers::CreateUIText("uiLoadingMaker", "Korvane", "Bangers", engine::TextAnchor::LowerCenter, T::makerFontSize,
                              HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow);
    maker->SetParent(panel, false);
    UiLook::Place(maker, A::bottom, A::bottom, {0, T::makerBottom}, T::maker, A::bottom);
    maker->GetComponent<engine::Text>()->color = T::makerColour;

    // Without a screen the panel is still complete, but nothing is bound to its slider.
    if (screen) {
        screen->loadingSlider = slider;
        screen->handleImg = handleImg;
    }
    return panel;
}

}  // namespace Korvane::Tessalon
