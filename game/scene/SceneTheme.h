#pragma once
// The interface's look, shared by the menu and the in-level screens: colours by role, fonts, the smallest touch
// target and the focus ring.
#include "engine/core/Math.h"

namespace engine {
class EventSystem;
}  // namespace engine

namespace Korvane::Tessalon {

class SceneTheme {
public:
    // Colours by role; buttons and bars are drawn in greys and tinted with these.
    static constexpr engine::Color outline{0.122f, 0.145f, 0.2f, 1};    // #1f2533, every dark line
    static constexpr engine::Color play{0.33f, 0.84f, 0.38f, 1};        // green: resume, start, next
    static constexpr engine::Color info{0.27f, 0.66f, 0.98f, 1};        // blue: info, options, neutral
    static constexpr engine::Color shop{1.0f, 0.64f, 0.16f, 1};         // orange: arsenal, stars
    static constexpr engine::Color danger{0.98f, 0.36f, 0.34f, 1};      // red: quit, erase, close
    static constexpr engine::Color style{0.70f, 0.48f, 1.0f, 1};        // purple: customisation, maker
    static constexpr engine::Color gold{1.0f, 0.82f, 0.23f, 1};         // titles, star counts
    static constexpr engine::Color ink{0.16f, 0.19f, 0.26f, 1};         // body text on cream cards
    static constexpr engine::Color hudBar{0.20f, 0.25f, 0.40f, 0.92f};  // the in-level top bar
    static constexpr engine::Color dim{0.05f, 0.07f, 0.14f, 0.62f};     // behind a modal card
    static constexpr engine::Color shadow{0.0f, 0.02f, 0.08f, 0.45f};

    static constexpr const char* titleFont = "Bangers";  // titles, buttons, big numbers
    static constexpr const char* bodyFont = "";          // the default font: longer texts
    static constexpr float minTouch = 96;                // smallest button side

    // The ring around the control a pad or the keys have selected: the game's dark line around a bright band, so it
    // reads on the sky, the cream cards and every button colour.
    static void ApplyFocusStyle(engine::EventSystem* events);
};

}  // namespace Korvane::Tessalon
