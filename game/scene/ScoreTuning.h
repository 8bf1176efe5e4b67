#pragma once
// What a designer sets on the end-of-level result: a card under the message ribbon holding the counting bar, its
// stars and the level's figures, in canvas units of the 1920 x 1080 reference, from the card's centre.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct ScoreTuning {
    // The card hangs under the ribbon; the end-of-level buttons hang under the card.
    static constexpr engine::Vector2 card{1120, 300};
    static constexpr float cardDrop = 14;  // from the ribbon's bottom edge
    static constexpr float cardFitMargin = 16;
    static constexpr engine::Vector2 bar{-100, 34};  // stars 6 and 7 stand beyond its right end
    static constexpr engine::Vector2 barSize{700, 56};
    static constexpr float starSide = 88;
    static constexpr float starRise = 36;        // from the bar's top edge to the stars' centres
    static constexpr float extraStarSide = 112;  // stars 6 and 7 reward more than a full bar
    static constexpr float extraStarGap = 24, extraStarSpacing = 10;
    static constexpr float extraStarLift = 8;
    static constexpr float areaStarSide = 38;
    static constexpr engine::Color back{0.12f, 0.15f, 0.26f, 0.78f};
    static constexpr float trackInset = 10, fillInset = 7;
    static constexpr engine::Vector2 label{700, 44};
    static constexpr int labelFontSize = 40;
    // Stars 1 to 5 stand over the bar where the count makes them appear.
    static constexpr float thresholds[5] = {50, 62.5f, 75, 87.5f, 100};
    static constexpr engine::Vector2 bossBurst{200, 200};
    static constexpr engine::Vector2 bossBurstCentre{560, 150};  // over the card's top-right corner
    // The figures along the card's bottom: four cells, a caption over a value.
    static constexpr float figuresBottom = 16, figuresInset = 24;
    static constexpr float captionHeight = 70, valueHeight = 58;  // a long caption wraps upwards
    static constexpr int captionFontSize = 28, valueFontSize = 52;
};

}  // namespace Korvane::Tessalon
