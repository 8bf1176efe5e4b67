#pragma once
// What a designer sets on the main menu and its panels, in canvas units of the 1920 x 1080 reference.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct MenuTuning {
    static constexpr int sortingOrder = 10;       // over the in-level canvas
    static constexpr float pauseDimReach = 4000;  // past the safe area to the screen's edges, whatever the screen

    // The title banner with the frog and the fly standing out of it.
    static constexpr engine::Vector2 title{1040, 305};
    static constexpr float titleCentreDrop = 196;
    static constexpr engine::Vector2 titleFit{1160, 305};
    static constexpr float titleFitMargin = 8;
    // Narrower than this, the banner would cover the maker's button or the star counter in the top corners: it
    // steps down under them, and the main buttons with it.
    static constexpr float cornersClearWidth = 1840, titleStepDown = 150;
    static constexpr int titleFontSize = 168;
    static constexpr engine::Vector2 titleNameOffset{0, 30}, titleNameGrowth{-300, -130};
    static constexpr float titleFrogSide = 270, titleFlySide = 170;
    static constexpr engine::Vector2 titleFrogCentre{70, 20};
    static constexpr engine::Vector2 titleFlyCentre{-90, -30};  // low on the banner's tail, clear of the star counter
    static constexpr float titleFrogTilt = 8, titleFlyTilt = -16;

    // The main buttons, a column under the title, and the round buttons in the bottom corners.
    static constexpr engine::Vector2 mainColumn{660, 460};
    static constexpr float mainColumnTop = 370;
    static constexpr float mainSpacing = 26;
    static constexpr engine::Vector2 resumeButton{660, 144};
    static constexpr engine::Vector2 mainButton{600, 122};
    static constexpr int resumeFontSize = 68, mainFontSize = 56;
    static constexpr engine::Vector2 cornerRow{600, 132};
    static constexpr engine::Vector2 cornerInset{40, 36};  // from the safe area's sides and bottom
    static constexpr float roundSide = 132, roundSpacing = 26;
    static constexpr float makerSide = 120, makerIconSide = 92;
    static constexpr engine::Color makerSkin{1, 0.97f, 0.9f, 1};
    // Where the frog stands on the menu: right of the main column, above the bottom corner rows, this far from both.
    static constexpr float frogSpotGap = 24;

    // The panels' cards.
    static constexpr engine::Vector2 choiceCard{1200, 660};  // game modes, tutorials, wipe data, confirmation
    static constexpr engine::Vector2 choiceTile{520, 430};
    static constexpr float choiceTileSpacing = 40, choiceTileDrop = 6;
    static constexpr engine::Vector2 optionsCard{1180, 980};
    static constexpr engine::Vector2 infoCard{1420, 900};

    // The options' rows: a label on the left, the control on the right.
    static constexpr float optionRowHeight = 104, optionRowSpacing = 6, optionRowsTop = 4;
    static constexpr float optionRowInset = 10;  // from the card's inside, each side
    static constexpr float optionIconSide = 70, optionIconCentre = 64;
    static constexpr float optionLabelLeft = 120, optionLabelRightMargin = 368, optionLabelGap = 24;
    static constexpr int optionFontSize = 52;
    static constexpr float soundSide = 96;  // the smallest touch target
    static constexpr engine::Vector2 soundCentre{-96, 2};
    static constexpr engine::Vector2 toggle{170, 96};
    static constexpr float toggleCentre = -100;
    // Vibration and screen shake share a row: each half a label and a switch.
    static constexpr float vibrationToggleCentre = -610, halfRowLabelRightMargin = 700;
    static constexpr float shakeLabelLeft = 560, shakeLabelWidth = 330;
    static constexpr float volumeSliderWidth = 420, volumeSliderHeight = 40, volumeSliderRight = 48;
    static constexpr float volumeFillInset = 6, volumeKnobSide = 96;
    static constexpr engine::Vector2 optionPill{360, 96};
    static constexpr engine::Vector2 optionPillCentre{-206, 2};
    static constexpr int optionPillFontSize = 42;
    static constexpr engine::Vector2 version{400, 40};
    static constexpr engine::Vector2 versionCorner{48, 20};
    static constexpr int versionFontSize = 26;

    // The info panel's scrolling text and its button.
    static constexpr float infoTextBottom = 128;                  // room for the manual's button under the text
    static constexpr engine::Vector2 infoViewportOffset{-22, 0};  // clear of the scrollbar on the right
    static constexpr engine::Vector2 infoViewportGrowth{-104, -40};
    static constexpr float infoScrollbarWidth = 40, infoScrollbarInset = 20;
    static constexpr int infoFontSize = 32;
    static constexpr float infoLineSpacing = 1.15f;
    static constexpr float infoContentHeight = 1200;
    static constexpr int infoScrollSensitivity = 60;
    static constexpr engine::Vector2 manualButton{580, 110};
    static constexpr float manualButtonBottom = 44;

    // The wipe-data choice and its confirmation.
    static constexpr engine::Vector2 wipeLayout{1100, 430};
    static constexpr engine::Vector2 wipeTile{520, 400};
    static constexpr float wipeTileSpacing = 40;
    static constexpr float wipePictureSide = 210;
    static constexpr engine::Vector2 wipePictureCentre{150, -140};
    static constexpr engine::Vector2 confirmTextCorner{300, -30};  // right of the picture
    static constexpr engine::Vector2 confirmTextGrowth{-330, 230};
    static constexpr int confirmFontSize = 40;
    static constexpr engine::Vector2 confirmButton{440, 124};
    static constexpr float confirmButtonSpacing = 60, confirmButtonsBottom = 80;
    static constexpr int confirmButtonFontSize = 54;
};

}  // namespace Korvane::Tessalon
