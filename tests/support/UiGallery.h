#pragma once
// A test screen of the interface kit in the game's look: buttons in each state, a slider, toggles, a scroll view
// clipped by its mask and rich text with a link. Screenshots of it check the drawing at several window sizes.
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class SceneObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace Korvane::Tessalon {

class OpenHyperlinks;

struct UiGallery {
    engine::Ref<engine::SceneObject> root;  // the canvas
    // Normal, highlighted, pressed, selected, disabled.
    engine::Ref<engine::Button> buttons[5];
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Toggle> toggleOn, toggleOff;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Text> richText;
    engine::Ref<OpenHyperlinks> links;

    // Builds the screen (and an event system when the scene has none) and puts each showcase button into its
    // state. Run a few frames before drawing so the colour transitions settle.
    static UiGallery Build();
};

}  // namespace Korvane::Tessalon
