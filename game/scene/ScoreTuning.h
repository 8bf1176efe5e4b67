#pragma once
// What a designer sets on the end-of-level score: the bar and its stars, in canvas units of the 1920 x 1080
// reference, from the safe area's centre.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct ScoreTuning {
    // The band between the top bar and the message ribbon.
    static constexpr engine::Vector2 bar{-140, 278};  // the backing, which reaches out for stars 6 and 7, is centred
    static constexpr engine::Vector2 barSize{820, 60};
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
    static constexpr float bossBurstGap = 210;  // from the outer extra star
    static constexpr float bossBurstLift = 20;
};

}  // namespace Korvane::Tessalon
