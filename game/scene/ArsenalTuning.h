#pragma once
// What a designer sets on the arsenal shop and its shopping cart, in canvas units of the 1920 x 1080 reference.
#include "engine/core/Math.h"

namespace Korvane::Tessalon {

struct ArsenalTuning {
    static constexpr engine::Vector2 card{1600, 900};
    static constexpr float tabsHeight = 126;
    static constexpr engine::Vector2 tab{320, 104};
    static constexpr float tabsMargin = 32, tabsSpacing = 20;  // from the card's inside left edge
    static constexpr int tabFontSize = 48;
    static constexpr float leftPromptX = 6;         // the previous-category prompt, from the card's inside left edge
    static constexpr float rightPromptBeyond = 44;  // the next-category prompt's centre past the last tab
    static constexpr engine::Vector2 wallet{320, 100};
    static constexpr float walletCentre = -190;  // from the card's inside right edge
    static constexpr int walletFontSize = 66;
    static constexpr float panelsGap = 12;  // between the tabs and the lists
    static constexpr engine::Color walletPill{0.24f, 0.29f, 0.45f, 1};

    // An item's card in the side-scrolling lists.
    static constexpr engine::Vector2 itemCard{352, 548};
    static constexpr float listSpacing = 22, listPadding = 12;
    static constexpr float listScrollbarHeight = 44, listScrollbarInset = 200;  // each side
    static constexpr float listViewportLift = 28;                               // over the scrollbar
    static constexpr engine::Color bonusHalo{0.80f, 0.90f, 1.0f, 1};
    static constexpr engine::Color ammoHalo{1.0f, 0.88f, 0.70f, 1};
    static constexpr float haloSide = 150, itemIconSide = 136;
    static constexpr float haloCentre = 88, itemIconCentre = 84;  // below the card's top
    static constexpr float nameTop = 184, nameHeight = 56;
    static constexpr int nameFontSize = 44;
    static constexpr float stockTop = 232, stockHeight = 36;
    static constexpr int stockFontSize = 27;
    static constexpr float stepperY = -304;  // from the card's top
    static constexpr float stepperSide = 96, stepperSpacing = 6;
    static constexpr engine::Vector2 quantity{128, 78};
    static constexpr int quantityFontSize = 54;
    static constexpr engine::Vector2 price{226, 72};
    static constexpr float priceTop = 392;
    static constexpr int priceFontSize = 52;
    static constexpr engine::Vector2 buyButton{284, 96};
    static constexpr float buyButtonBottom = 60;
    static constexpr int buyFontSize = 48;

    // The lab's stock overview.
    static constexpr float laboInset = 6;
    static constexpr float laboIconSide = 180;
    static constexpr engine::Vector2 laboIconCentre{130, -130};
    static constexpr float laboTextLeft = 250;
    static constexpr engine::Vector2 laboShelf{-60, 250};  // the shelf's size, across the board
    static constexpr float laboShelfBottom = 48, laboShelfSpacing = 14;
    static constexpr engine::Vector2 laboTile{142, 232};
    static constexpr float laboTileIconSide = 118, laboTileIconTop = 72;
    static constexpr int laboCountFontSize = 56;

    // The shopping cart.
    static constexpr engine::Vector2 cartCard{1240, 680};
    static constexpr float cartPictureSide = 250, cartHaloSide = 290;
    static constexpr engine::Vector2 cartPictureCentre{190, -172};
    static constexpr engine::Vector2 cartHaloCentre{190, -180};
    static constexpr engine::Vector2 cartTextCorner{380, -40};
    static constexpr engine::Vector2 cartTextGrowth{-420, 290};
    static constexpr int cartFontSize = 44;
    static constexpr float cartLineSpacing = 1.1f;
    static constexpr engine::Vector2 cartButtons{1040, 140};
    static constexpr float cartButtonsBottom = 86;
    static constexpr engine::Vector2 cartButton{460, 124};
    static constexpr float cartButtonSpacing = 60;
    static constexpr int cartButtonFontSize = 54;
};

}  // namespace Korvane::Tessalon
