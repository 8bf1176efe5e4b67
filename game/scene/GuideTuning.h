#pragma once
// What a designer sets on the level screen's guide, in canvas units of the 1920 x 1080 reference: the rule line under
// the get-ready ribbon, the goal and boss bars under the top bar, the first-time hints beside the two rings.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct GuideTuning {
    // The rule, under the ribbon (which is 250 high, 180 above the centre).
    static constexpr float ruleSideMargin = 210;  // clear of the button columns; it narrows with the screen
    static constexpr float ruleHeight = 156;      // three lines on a portrait screen
    static constexpr float ruleTop = 40;          // its top under the screen's centre
    static constexpr int ruleFontSize = 38;
    static constexpr engine::Color ruleBack{0.10f, 0.13f, 0.24f, 0.9f};

    // The goal and the boss's bar hang under the top bar's middle; they never show together.
    static constexpr float barDrop = 10;
    static constexpr engine::Vector2 goalBar{760, 60};
    static constexpr engine::Vector2 bossBar{980, 64};
    static constexpr float barInset = 6;
    static constexpr float thresholdMark = 6;  // width of the line at the winning share
    static constexpr int barFontSize = 32;
    static constexpr engine::Color barBack{0.10f, 0.13f, 0.24f, 0.85f};
    static constexpr engine::Color goalFill{0.33f, 0.84f, 0.38f, 1};
    static constexpr engine::Color bossFill{0.90f, 0.22f, 0.25f, 1};
    static constexpr engine::Color mark{1, 0.92f, 0.016f, 1};

    // A hint sits beside its ring, over the frog's band but clear of the columns above the rings.
    static constexpr engine::Vector2 hint{600, 136};
    static constexpr float hintGap = 16;  // from the ring
    static constexpr int hintFontSize = 28;
    static constexpr engine::Vector2 hintTextInset{36, 20};
};

}  // namespace Korvane::Tessalon
