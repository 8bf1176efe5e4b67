/*
 * Counts frame time while twinkle is set and swaps the star between magenta and the colour Start
 * stored; clearing twinkle alone freezes the colour shown, so Inanimate also restores it.
 */
#include "game/level/TwinklingStar.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Korvane::Tessalon {

namespace {
constexpr engine::Color kMagenta{1, 0, 1, 1};
}

void TwinklingStar::Start() {
    std::lock_guard lock(syncObj);
    star = GetComponent<engine::Image>();
    if (star) initialColor = star->color;
}

void TwinklingStar::Update() {
    std::lock_guard lock(syncObj);
    if (!twinkle) return;
    twinkleCounter += engine::Time::deltaTime;
    // 0.2 s of real time whatever the time scale (every frame while paused).
    if (twinkleCounter >= 0.2f * engine::Time::timeScale) {
        // Restarts from zero, so a long frame causes one swap, not several.
        twinkleCounter = 0;
        twinkled = !twinkled;
        if (star) star->color = twinkled ? kMagenta : initialColor;
    }
}

void TwinklingStar::Inanimate() {
    std::lock_guard lock(syncObj);
    twinkle = false;
    twinkled = false;
    if (star) star->color = initialColor;
}

}  // namespace Korvane::Tessalon
