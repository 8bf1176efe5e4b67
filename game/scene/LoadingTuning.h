#pragma once
// What a designer sets on the loading screen, in canvas units of its scaler's reference.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct LoadingTuning {
    static constexpr int canvasOrder = 1000;  // over the menus it hides until start-up ends

    static constexpr engine::Color skyTop = engine::Color::FromBytes(58, 162, 226);
    static constexpr engine::Color skyBottom = engine::Color::FromBytes(190, 236, 250);
    // A warm sun behind the title, in three rings.
    static constexpr engine::Vector2 sun{560, 300};
    static constexpr float sunGlow = 400, sunRing = 310, sunDisc = 240;
    static constexpr engine::Color sunGlowColour = engine::Color::FromBytes(140, 205, 240);
    static constexpr engine::Color sunRingColour = engine::Color::FromBytes(255, 236, 150);
    static constexpr engine::Color sunColour = engine::Color::FromBytes(255, 210, 63);

    // Clouds drifting at several depths: centre x, centre y, width.
    static constexpr engine::Vector3 clouds[4] = {
        {-640, 330, 420}, {700, 80, 300}, {-760, -330, 360}, {620, -420, 460}};

    static constexpr engine::Vector2 titleCentre{0, 150}, title{1400, 300};
    static constexpr int titleFontSize = 250;
    static constexpr engine::Color titleFill = engine::Color::FromBytes(255, 210, 63);
    static constexpr engine::Color ink = engine::Color::FromBytes(29, 53, 87);
    static constexpr float titleOutline = 7;

    // The bar: a dark rounded track, a green fill, and the frog riding at the value.
    static constexpr engine::Vector2 barCentre{0, -190}, bar{1100, 46};
    static constexpr float barInset = 10;  // each side, for the inside of the track and the fill
    static constexpr float trackCorners = 2.0f / 3;
    static constexpr engine::Color trackInside = engine::Color::FromBytes(235, 246, 252);
    static constexpr engine::Color fill = engine::Color::FromBytes(110, 200, 70);
    static constexpr engine::Color shine = engine::Color::FromBytes(255, 255, 255, 90);
    static constexpr float handleSlideInset = 20;
    static constexpr engine::Vector2 handle{216, 170};
    static constexpr float handleLift = 85;

    static constexpr engine::Vector2 maker{600, 70};
    static constexpr float makerBottom = 40;
    static constexpr int makerFontSize = 44;
    static constexpr engine::Color makerColour = engine::Color::FromBytes(29, 53, 87, 210);
};

}  // namespace Korvane::Tessalon
