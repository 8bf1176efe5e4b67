#include "game/scene/LoadingPanelBuilder.h"

#include <cmath>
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
#include "game/ui/UiLook.h"

namespace Korvane::Tessalon {

namespace {
using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

constexpr int kLoadingCanvasOrder = 1000;  // over the menus it hides until start-up ends

}  // namespace

SceneObject* LoadingPanelBuilder::Build(LoadingScreen* screen, SceneObject* canvas) {
    if (!canvas) {
        canvas = SceneObject::Create("uiKorvaneLoadingCanvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::Canvas>()->sortingOrder = kLoadingCanvasOrder;
        canvas->AddComponent<engine::CanvasScaler>();
    }

    // Full screen; it catches the pointer so nothing beneath reacts while the game loads.
    SceneObject* panel = Helpers::CreateUIPanel("uiKorvaneLoadingPanel", "UISprite", 1);
    panel->SetParent(canvas, false);
    panel->GetComponent<RectTransform>()->Stretch();
    auto* sky = panel->GetComponent<engine::Image>();
    sky->sprite = UiLook::VerticalGradient(Color::FromBytes(58, 162, 226), Color::FromBytes(190, 236, 250));
    sky->type = engine::Image::Type::Simple;

    // A warm sun behind the title, then clouds drifting at several depths.
    UiLook::Disc("uiLoadingSunGlow", panel, {560, 300}, 400, Color::FromBytes(140, 205, 240), {0.5f, 0.5f});
    UiLook::Disc("uiLoadingSunRing", panel, {560, 300}, 310, Color::FromBytes(255, 236, 150), {0.5f, 0.5f});
    UiLook::Disc("uiLoadingSun", panel, {560, 300}, 240, Color::FromBytes(255, 210, 63), {0.5f, 0.5f});
    UiLook::Cloud("uiLoadingCloud1", panel, {-640, 330}, 420);
    UiLook::Cloud("uiLoadingCloud2", panel, {700, 80}, 300);
    UiLook::Cloud("uiLoadingCloud3", panel, {-760, -330}, 360);
    UiLook::Cloud("uiLoadingCloud4", panel, {620, -420}, 460);

    // The title: bold letters with a dark outline and a drop shadow, as on the game's buttons.
    UiLook::OutlinedTitle("uiLoadingTitle", panel, "Tessalon", {0, 150}, {1400, 300}, 250,
                          Color::FromBytes(255, 210, 63), Color::FromBytes(29, 53, 87), 7);

    // The bar: a dark rounded track, a green fill, and the frog riding at the value.
    SceneObject* sliderObj = UiLook::Rect("loadingSlider", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -190}, {1100, 46});
    SceneObject* track = UiLook::Rect("Background", sliderObj, {0, 0}, {1, 1}, {}, {});
    UiLook::SlicedImage(track, Color::FromBytes(29, 53, 87), 2.0f / 3);
    SceneObject* inner = UiLook::Rect("Inner", track, {0, 0}, {1, 1}, {}, {-10, -10});
    UiLook::SlicedImage(inner, Color::FromBytes(235, 246, 252), 1);
    SceneObject* fillArea = UiLook::Rect("Fill Area", sliderObj, {0, 0}, {1, 1}, {}, {-10, -10});
    SceneObject* fill = UiLook::Rect("Fill", fillArea, {0, 0}, {0, 1}, {}, {0, 0});
    UiLook::SlicedImage(fill, Color::FromBytes(110, 200, 70), 1);
    SceneObject* shine = UiLook::Rect("Shine", fill, {0, 0.55f}, {1, 0.9f}, {}, {-12, 0});
    UiLook::SlicedImage(shine, Color::FromBytes(255, 255, 255, 90), 2);
    SceneObject* handleArea = UiLook::Rect("Handle Slide Area", sliderObj, {0, 0}, {1, 1}, {}, {-20, 0});
    SceneObject* handle = UiLook::Rect("Handle", handleArea, {0, 0}, {0, 1}, {0, 85}, {216, 170});
    auto* handleImg = handle->AddComponent<engine::Image>();
    handleImg->preserveAspect = true;
    handleImg->raycastTarget = false;

    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->navigation.mode = engine::Navigation::Mode::None;
    // The bar only reports progress: nothing to drag.
    slider->SetInteractable(false);
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetValueWithoutNotify(0);

    // The maker's name, small, at the foot of the screen.
    SceneObject* maker = Helpers::CreateUIText("uiLoadingMaker", "Korvane", "Bangers", engine::TextAnchor::LowerCenter,
                                               44, HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow);
    maker->SetParent(panel, false);
    UiLook::Place(maker, {0.5f, 0}, {0.5f, 0}, {0, 40}, {600, 70}, {0.5f, 0});
    maker->GetComponent<engine::Text>()->color = Color::FromBytes(29, 53, 87, 210);

    if (screen) {
        screen->loadingSlider = slider;
        screen->handleImg = handleImg;
    }
    return panel;
}

}  // namespace Korvane::Tessalon
