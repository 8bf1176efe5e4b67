#pragma once
// What a designer sets on the save-problem notice, in canvas units of the 1920 x 1080 reference.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct NoticeTuning {
    static constexpr int sortingOrder = 1100;  // over the loading screen too: a problem found at start-up shows
    static constexpr engine::Vector2 card{1380, 250};
    static constexpr float topMargin = 25;  // from the safe area's top edge to the card's
    static constexpr float fitMargin = 16;
    static constexpr float badgeSide = 150, iconSide = 96;
    static constexpr float badgeCentre = 120;  // from the card's left edge
    static constexpr float textLeft = 230;     // the title and the text, from the card's left edge
    static constexpr float textRightMargin = 110;
    static constexpr float titleHeight = 64, titleTop = 22;
    static constexpr float textBottom = 26, textTopMargin = 84;  // the text keeps clear of the title
    static constexpr int titleFontSize = 54, textFontSize = 34;
    static constexpr float closeSide = 104, closeInset = 26;  // its centre from the card's top-right corner
};

}  // namespace Korvane::Tessalon
