#pragma once
// What a designer sets on the world tour, in canvas units of the 1920 x 1080 reference.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct WorldTourTuning {
    static constexpr engine::Vector2 card{1800, 960};
    static constexpr float scrollBottom = 64;  // room for the scrollbar under the strip
    static constexpr float viewportInset = 12;
    static constexpr engine::Color strip{0.78f, 0.9f, 1, 1};
    static constexpr int scrollSensitivity = 80;
    static constexpr float scrollbarHeight = 44, scrollbarInset = 130;  // each side
    static constexpr float scrollbarHandleInset = 5;

    // The star count at the card's top-left corner.
    static constexpr engine::Vector2 stars{300, 104};
    static constexpr engine::Vector2 starsCentre{200, -34};
    static constexpr float starsIconSide = 104;
    static constexpr int starsFontSize = 68;

    // An area's card inside the sideways strip.
    static constexpr float cardWidth = 480, cardHeight = 600, gap = 56, pad = 60;
    static constexpr engine::Vector2 thumb{440, 264};
    static constexpr float thumbTop = 24;
    static constexpr engine::Vector2 halo{cardWidth + 64, cardHeight + 72};
    static constexpr float trailDots = 3, trailDotSide = 16, trailLift = 14;
    static constexpr float nameTop = 300, nameHeight = 84;
    static constexpr int nameFontSize = 56;
    static constexpr float playSide = 112, playBottom = 120, playIconSide = 62;
    static constexpr engine::Vector2 pricePill{300, 116};
    static constexpr float priceBottom = 120, priceStarSide = 96;
    static constexpr int priceFontSize = 70;
    static constexpr engine::Color veil{0.08f, 0.1f, 0.2f, 0.62f};
    static constexpr float badgeSide = 96;
    static constexpr engine::Vector2 badgeCentre{46, -38};
    static constexpr int numberFontSize = 60;
    static constexpr float padlockSide = 110;
    static constexpr engine::Vector2 padlockCentre{-60, -58};
    static constexpr float buyPanelHeight = 300, buyPanelBottom = 18, buyPanelInset = 14;  // each side
    static constexpr float buySpacing = 14;
    static constexpr engine::Vector2 unlockButton{420, 112};
    static constexpr engine::Vector2 cancelButton{420, 140};
    static constexpr int unlockFontSize = 52, cancelFontSize = 36;

    // Each area's card in the colour of its thumbnail's frame.
    static constexpr engine::Color areaColours[8] = {
        {0.48f, 0.83f, 0.35f, 1}, {0.69f, 0.54f, 0.85f, 1}, {0.31f, 0.68f, 0.35f, 1}, {0.94f, 0.63f, 0.29f, 1},
        {0.54f, 0.78f, 0.94f, 1}, {0.42f, 0.47f, 0.85f, 1}, {1.0f, 0.48f, 0.23f, 1},  {0.63f, 0.66f, 1.0f, 1}};
};

}  // namespace Korvane::Tessalon
