#pragma once
// What a designer sets on the in-level screen, in canvas units of the 1920 x 1080 reference (world units for the
// bomb's objects).
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct HudTuning {
    static constexpr int sortingOrder = 0;
    static constexpr int warningSortingOrder = 40;  // over flies and shots
    static constexpr int bombSortingOrder = 30;

    // The top bar: one row, and a second one for the progress bar on a narrow screen.
    static constexpr float barMargin = 12;  // from the safe area's sides and top
    static constexpr float topRowHeight = 124;
    static constexpr float secondRowHeight = 72;
    static constexpr float besideTitle = 660;  // the pause button and the level title
    static constexpr float besideStars = 430;  // the goal fly and the star count
    static constexpr float minSliderWidth = 320;
    static constexpr float rowMargin = 14;  // the row's first and last buttons from the bar's ends
    static constexpr float barButtonSide = 108;
    static constexpr float barButtonLift = 4;
    static constexpr float pauseToTitle = 6;
    static constexpr float rightButtonsSpacing = 16;
    static constexpr engine::Vector2 levelSlot{520, 0};
    static constexpr engine::Vector2 levelPanel{500, 104};
    static constexpr engine::Vector2 levelPanelOffset{21, 0};  // where the code puts it in its slot
    static constexpr float modeIconSide = 88;
    static constexpr engine::Vector2 modeIconCentre{46, 2};
    static constexpr float titleLeft = 106;
    static constexpr engine::Vector2 titleOutline{3, -5};
    static constexpr int titleFontSize = 72;
    static constexpr float sliderHeight = 48;
    static constexpr float sliderFillInset = 7;
    static constexpr engine::Vector2 sliderHandle{104, 56};
    static constexpr float sliderHandleLift = 8;
    static constexpr float goalFlySide = 84;
    static constexpr engine::Vector2 goalFlyCentre{38, 4};  // from the slider's right end
    static constexpr float sliderSideMargin = 40;           // from the bar's ends, on the second row
    static constexpr float sliderSecondRowLift = 6;
    static constexpr float sliderFirstRowLift = 2;
    static constexpr engine::Vector2 scorePanel{320, 104};
    static constexpr engine::Vector2 scorePanelOffset{-25, 0};  // where the code puts it
    static constexpr engine::Vector2 scoreIconCentre{-52, 2};

    // The star count at the top-right corner.
    static constexpr engine::Vector2 starsPanel{300, 112};
    static constexpr engine::Vector2 starsPanelOffset{-36, -24};
    static constexpr engine::Color starsPill{0.24f, 0.29f, 0.45f, 1};
    static constexpr float starsIconSide = 112;
    static constexpr engine::Vector2 starsIconCentre{52, 4};
    static constexpr float starsTextLeft = 122;
    static constexpr engine::Vector2 starsText{160, 96};
    static constexpr int starsFontSize = 76;

    // The bonus (left) and weapon (right) columns of round slots, above the gauges.
    static constexpr float columnsBottom = 152;
    static constexpr float columnsSide = 26;  // from the safe area's sides
    static constexpr float columnWidth = 140;
    static constexpr float bonusSlotSide = 124, bonusSpacing = 16;
    static constexpr float weaponSlotSide = 114, weaponSpacing = 12;
    static constexpr engine::Color bonusSlotSkin{1, 0.96f, 0.86f, 1};
    static constexpr engine::Color weaponSlotSkin{0.96f, 0.97f, 1.0f, 1};
    static constexpr float slotRingGrowth = 12;
    static constexpr float slotIconShare = 0.74f;
    static constexpr engine::Vector2 badge{84, 50};
    static constexpr engine::Vector2 badgeCentre{-12, 14};  // from the slot's bottom-right corner
    static constexpr int counterFontSize = 34, weaponCounterFontSize = 26;

    // The life and fury gauges in the bottom corners, centred under their columns.
    static constexpr float gauge = 136;
    static constexpr float gaugeEdge = columnsSide + columnWidth / 2 - gauge / 2;
    static constexpr float gaugeBottom = 6;
    static constexpr float gaugeDiscInset = 10;
    static constexpr float heartSide = 78;
    static constexpr float furyButtonSide = 98;
    static constexpr engine::Color life{0.42f, 0.88f, 0.36f, 1};
    static constexpr engine::Color fury{1.0f, 0.45f, 0.16f, 1};
    static constexpr engine::Color progress{1.0f, 0.84f, 0.25f, 1};

    // The level's message ribbon and the end-of-level buttons under it.
    // The ribbon stands high enough for the result card and the buttons under it to clear the frog's band.
    static constexpr float messageHeight = 184, messageLift = 300;
    static constexpr engine::Color messageColour{1, 0.92f, 0.016f, 1};
    static constexpr int messageFontSize = 136;
    static constexpr engine::Vector2 messageOutline{5, -8};
    static constexpr engine::Vector2 endButtons{1300, 160};
    static constexpr float endButtonsDrop = 340, endButtonsSpacing = 40;  // under the result card
    static constexpr float endButtonsFitMargin = 16;
    static constexpr engine::Vector2 sideEndButton{360, 128};
    static constexpr engine::Vector2 nextButton{420, 152};
    static constexpr int sideEndFontSize = 50, nextFontSize = 70;

    // The tutorial's bar.
    static constexpr engine::Vector2 trainingPanel{1200, 170};
    static constexpr float trainingPanelTop = 156;
    static constexpr int trainingFontSize = 34;
    static constexpr float stepButtonSide = 104, stepButtonInset = 84;

    // The frog's speech bubble, placed by code from its lower-left corner.
    static constexpr engine::Vector2 bubble{560, 210};
    static constexpr int bubbleFontSize = 52;

    // The bomb warning sign and the falling bomb, in the world.
    static constexpr float warningScale = 1.4f;  // seen at a glance while dodging
    static constexpr float bombRadius = 0.48f;
    static constexpr engine::Vector2 bombOffset{0, -0.28f};
};

}  // namespace Korvane::Tessalon
