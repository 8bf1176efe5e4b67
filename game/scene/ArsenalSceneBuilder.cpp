/*
 * Creates the arsenal shop and its shopping cart as scene objects, then hands references to them
 * to the managers that drive them. Build makes the shop first, where each item's row gets its
 * quantity, price and buy button, and then the cart, which adds the cancel and confirm buttons to
 * that same row. Wire takes the finished result together with the menu and HUD scenes and copies
 * the references across; it attaches no click handlers itself. Rows are matched by item name,
 * whereas pictures and stock labels go by the item's position in StarsManager::Items(), so that
 * order matters here.
 */
#include "game/scene/ArsenalSceneBuilder.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/ArsenalToggleButtonsGroup.h"
#include "game/economy/StarsManager.h"
#include "game/scene/ArsenalTuning.h"
#include "game/scene/HudSceneBuilder.h"
#include "game/scene/MenuSceneBuilder.h"
#include "game/scene/RowLayout.h"
#include "game/scene/ScenePictures.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneTheme.h"
#include "game/ui/ArsenalStockLabels.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;

namespace {

using T = ArsenalTuning;
using A = S::Anchor;
constexpr engine::TextAnchor kLeft = engine::TextAnchor::MiddleLeft;

// Anchors a box to all four edges of its parent, so size is added to the parent's size instead of
// being absolute: zero fills the parent and negative values shrink it. With the centre pivot,
// position {0, 4} and size {-12, 0} leave 6 units free on the left and right and move the box up
// by 4.
S::Box Stretch(engine::Vector2 pivot = A::centre, engine::Vector2 position = {}, engine::Vector2 size = {}) {
    return {.anchorMin = A::bottomLeft, .anchorMax = A::topRight, .pivot = pivot, .position = position, .size = size};
}
// Across the parent's top edge, from its top by `top`.
S::Box AcrossTop(engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    // Only the width follows the parent: size.x is added to the parent's width, while size.y is
    // the plain height. Positions count upwards, so callers pass a negative y to go down from the
    // top edge.
    return {.anchorMin = A::topLeft, .anchorMax = A::topRight, .pivot = pivot, .position = position, .size = size};
}

// Turns an item name into the tail of a text key. The lambda takes unsigned char because
// std::toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// The picture of an item, named after its goods in lower case.
std::string PictureOf(const StarsManager::Item& item) {
    // The order must match StarsManager::Items(). If kItemCount grows without a new name here, the
    // added entries are null, and making a std::string from null is undefined.
    static const char* const pictures[StarsManager::kItemCount] = {"arme_002",  "arme_003",          "arme_004",
                                                                   "arme_005",  "arme_bombpackante", "bonus_001",
                                                                   "bonus_002", "bonus_003",         "bonus_004"};
    // The index is the distance from the first element, so the item must be a reference into
    // Items() itself. A copy of an item has an unrelated address and would read outside the table.
    return pictures[&item - StarsManager::Items().data()];
}

// The current category's tab cannot be pressed: it is drawn bright, the others muted.
void TabColours(engine::Button* tab) {
    tab->colors.normalColor = Color(0.72f, 0.72f, 0.76f, 1);
    tab->colors.highlightedColor = Color(0.86f, 0.86f, 0.9f, 1);
    tab->colors.selectedColor = Color(0.92f, 0.92f, 0.96f, 1);
    tab->colors.pressedColor = Color(0.62f, 0.62f, 0.66f, 1);
    // White leaves the tab's picture at its full colour. The disabled state therefore stands for
    // "selected" here, the reverse of the usual greyed-out look.
    tab->colors.disabledColor = Color::white();
}

// The outline copy of a count set by code follows the count.
struct OutlineCopy : engine::Cloneable<OutlineCopy> {
    engine::Ref<engine::Text> from, to;
    // Runs after the frame's ordinary updates, so a count changed in one of them reaches the
    // outline before the frame is drawn. Code that sets the count needs to know only the front
    // text.
    void LateUpdate() override {
        // Both references are checked because either text may be gone before the pill is, and the
        // copy is skipped while the strings agree, so an unchanged count does not touch the text
        // each frame.
        if (from && to && to->text != from->text) to->text = from->text;
    }
};

// A dark pill with a star and a count in gold.
engine::Text* StarPill(const std::string& name, SceneObject* parent, const S::Box& at, int fontSize) {
    // Returns the front text, the one callers write to. The copy behind it is named with the
    // suffix _surligne and keeps itself up to date through OutlineCopy.
    engine::RectTransform* pill = S::Rect(name + "Pill", parent, at);
    S::DropShadow(pill->sceneObject(), 8, {0, -6});
    S::Skin(pill->sceneObject(), "scene_button", T::walletPill, true)->raycastTarget = false;
    // The star is slightly taller than the pill and overhangs its left end. For the wallet, 100
    // high, it is 102 wide and centred 36.72 units in from the left edge, so about 14 units stick
    // out.
    const float star = at.size.y * 1.02f;
    S::Icon(name + "Star", pill->sceneObject(),
            {.picture = "etoile", .anchor = A::left, .position = {star * 0.36f, 3}, .side = star});
    // Both texts leave room for the star: for the wallet, the width shrinks by 102 * 0.72 + 24 =
    // 97.44 and the centre moves right by 36.72, which gives a left margin of 85.44 and a right
    // margin of 12. The copy lies 3 units right of and 4 below the front text, and is created
    // first so that it is drawn beneath it.
    engine::RectTransform* shadow = S::Rect(name + "_surligne", pill->sceneObject(),
                                            Stretch(A::centre, {star * 0.36f + 3, -1}, {-star * 0.72f - 24, 0}));
    engine::RectTransform* front =
        S::Rect(name, pill->sceneObject(), Stretch(A::centre, {star * 0.36f, 3}, {-star * 0.72f - 24, 0}));
    engine::Text* back =
        S::AddText(shadow->sceneObject(),
                   {.font = SceneTheme::titleFont, .size = fontSize, .color = SceneTheme::outline, .initial = "0"});
    engine::Text* text =
        S::AddText(front->sceneObject(),
                   {.font = SceneTheme::titleFont, .size = fontSize, .color = SceneTheme::gold, .initial = "0"});
    auto* follow = pill->sceneObject()->AddComponent<OutlineCopy>();
    follow->from = text;
    follow->to = back;
    return text;
}

// Builds one card and returns the references for the shop's half of the row. The cancel and ok
// buttons and buttonsLayout stay empty until BuildShoppingCart fills them in. The item must be an
// element of StarsManager::Items(), since its address gives its index.
ArsenalScene::Row BuildItemCard(SceneObject* content, const StarsManager::Item& item, ArsenalStockLabels* stock) {
    ArsenalScene::Row row;
    const std::string name = item.name;
    SceneObject* card = S::Rect("uiRow" + name, content, {.anchor = A::centre, .size = T::itemCard})->sceneObject();
    S::DropShadow(card, 12, {0, -8});
    // The background takes no pointer hits, so a drag that starts on a bare part of the card
    // reaches the viewport's invisible image behind it.
    S::Skin(card, "scene_panel_inset", Color::white(), true)->raycastTarget = false;

    // A bright disc behind the picture, in the role colour of its kind.
    engine::RectTransform* haloRt =
        S::Rect("uiRowHalo" + name, card,
                {.anchor = A::top, .position = {0, -T::haloCentre}, .size = {T::haloSide, T::haloSide}});
    S::AddImage(haloRt->sceneObject(), "scene_button_round", item.isBonus ? T::bonusHalo : T::ammoHalo)->raycastTarget =
        false;
    // Created after the disc, as later siblings are drawn over earlier ones.
    S::Icon(
        "uiRowIcon" + name, card,
        {.picture = PictureOf(item), .anchor = A::top, .position = {0, -T::itemIconCentre}, .side = T::itemIconSide});

    engine::RectTransform* title =
        S::Rect("uiRowName" + name, card, AcrossTop(A::top, {0, -T::nameTop}, {-24, T::nameHeight}));
    // The key is built from the item's name, so "Object002" looks up LBL_ARSENAL_OBJECT002. A new
    // item needs a text under its own key in the language tables.
    S::AddText(title->sceneObject(), {.key = "LBL_ARSENAL_" + Upper(name),
                                      .font = SceneTheme::titleFont,
                                      .size = T::nameFontSize,
                                      .color = SceneTheme::ink});
    engine::RectTransform* owned =
        S::Rect("uiRowStock" + name, card, AcrossTop(A::top, {0, -T::stockTop}, {-24, T::stockHeight}));
    engine::Text* ownedText = S::AddText(
        owned->sceneObject(), {.font = SceneTheme::bodyFont,
                               .size = T::stockFontSize,
                               .color = Color(SceneTheme::ink.r, SceneTheme::ink.g, SceneTheme::ink.b, 0.72f)});
    // Registers the text under the item's index for ArsenalStockLabels. The lab adds a second
    // entry with the same index, so an index is not unique in the list.
    stock->labels.push_back({int(&item - StarsManager::Items().data()), ownedText, "LBL_ARSENAL_OWNED"});

    // The quantity stepper: less, the quantity, more.
    RowLayout stepper = RowLayout::Centred({T::stepperSide, T::quantity.x, T::stepperSide}, T::stepperSpacing);
    // Each Next call moves on to the following slot, so the three calls must stay in left-to-right
    // order with the widths given to Centred. The row takes 96 + 128 + 96 + 2 * 6 = 332 of the
    // card's 352 units, which puts the centres at -118, 0 and 118.
    const float lessX = stepper.Next(T::stepperSide).centre;
    const float quantityX = stepper.Next(T::quantity.x).centre;
    const float moreX = stepper.Next(T::stepperSide).centre;
    row.less = S::RoundButton("uiBtnLess" + name, card,
                              {.anchor = A::top,
                               .position = {lessX, T::stepperY},
                               .side = T::stepperSide,
                               .role = SceneTheme::info,
                               .icon = "icon_minus"})
                   .button;
    row.more = S::RoundButton("uiBtnMore" + name, card,
                              {.anchor = A::top,
                               .position = {moreX, T::stepperY},
                               .side = T::stepperSide,
                               .role = SceneTheme::info,
                               .icon = "icon_plus"})
                   .button;
    engine::RectTransform* qtyRt = S::Rect(
        "uiQuantity" + name, card, {.anchor = A::top, .position = {quantityX, T::stepperY + 2}, .size = T::quantity});
    S::AddImage(qtyRt->sceneObject(), "scene_button", Color::white(), true)->raycastTarget = false;
    engine::RectTransform* qtyText =
        S::Rect("uiTxtNb" + name + "ToBuy", qtyRt->sceneObject(), Stretch(A::centre, {0, 4}, {-12, 0}));
    // The quantity starts at one step of the item, not at zero, so the card shows an amount that
    // can be bought before any button is pressed.
    row.quantity = S::AddText(qtyText->sceneObject(), {.font = SceneTheme::titleFont,
                                                       .size = T::quantityFontSize,
                                                       .color = SceneTheme::ink,
                                                       .initial = std::to_string(item.step)});

    row.price = StarPill("uiTxtPrice" + name + "ToBuy", card,
                         {.anchor = A::top, .position = {0, -T::priceTop}, .size = T::price}, T::priceFontSize);
    // Only the front text is set; the outline still reads "0" until OutlineCopy next runs.
    row.price->text = std::to_string(item.unitPrice);

    row.buy = S::PillButton("uiBtnBuy" + name, card,
                            {.anchor = A::bottom,
                             .position = {0, T::buyButtonBottom},
                             .size = T::buyButton,
                             .role = SceneTheme::play,
                             .label = "BTN_BUY",
                             .icon = "icon_cart",
                             .fontSize = T::buyFontSize})
                  .button;
    return row;
}

// A side-scrolling list of item cards with its scrollbar underneath.
SceneObject* BuildItemList(const std::string& name, SceneObject* panel, bool bonuses, ArsenalScene& scene,
                           ArsenalStockLabels* stock, engine::Scrollbar** barOut) {
    // The viewport, the content and the scrollbar all hang under this object, so showing or hiding
    // it affects the whole list.
    engine::RectTransform* view = S::Fill(name, panel);
    // Shrinking the height by 56 while moving the centre up by 28 keeps the top edge in place and
    // raises the bottom edge by 56. That leaves room for the scrollbar, 44 high, and a gap of 12.
    engine::RectTransform* viewport = S::Rect(
        "Viewport", view->sceneObject(), Stretch(A::centre, {0, T::listViewportLift}, {0, -2 * T::listViewportLift}));
    viewport->sceneObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    S::AddImage(viewport->sceneObject(), "", Color(1, 1, 1, 0));  // the mask's shape; also catches drags between cards
    // Anchored to the viewport's left edge with its pivot there too, so when the fitter widens the
    // content it grows to the right only and the first card stays at the start.
    engine::RectTransform* content = S::Rect("Content", viewport->sceneObject(),
                                             {.anchorMin = A::bottomLeft, .anchorMax = A::topLeft, .pivot = A::left});
    auto* row = content->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = T::listSpacing;
    row->padding = {T::listPadding, T::listPadding, 0, 0};
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    auto* fitter = content->sceneObject()->AddComponent<engine::ContentSizeFitter>();
    // The width comes from the cards: five of them need 5 * 352 + 4 * 22 + 2 * 12 = 1872 units,
    // more than the whole shop card's 1600, hence the scrolling. Without the fitter the content
    // would keep its own width and the scroll range would not follow the number of cards.
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    // Each item falls into just one of the two lists, so the two calls together fill scene.rows
    // without overwriting each other. Cards appear in the order of Items().
    for (const StarsManager::Item& item : StarsManager::Items())
        if (item.isBonus == bonuses) scene.rows[item.name] = BuildItemCard(content->sceneObject(), item, stock);

    engine::RectTransform* barRt = S::Rect("Scrollbar Horizontal", view->sceneObject(),
                                           {.anchorMin = A::bottomLeft,
                                            .anchorMax = A::bottomRight,
                                            .pivot = A::bottom,
                                            .size = {-2 * T::listScrollbarInset, T::listScrollbarHeight}});
    S::ScrollParts parts = S::ScrollView(view->sceneObject(), {.viewport = viewport,
                                                               .content = content,
                                                               .barRect = barRt,
                                                               .horizontal = true,
                                                               .trackPicture = "scene_bar_track",
                                                               .handlePicture = "scene_bar_fill",
                                                               .handleColor = SceneTheme::shop,
                                                               .handleInset = 4});
    parts.bar->navigation.mode = engine::Navigation::Mode::None;  // the list scrolls to the selected card by itself
    // Starts at the left end without telling the bar's listeners, as nobody has moved it yet.
    parts.bar->SetValueWithoutNotify(0);
    *barOut = parts.bar;
    parts.scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    parts.scroll->scrollSensitivity = 0;  // the wheel switches categories
    // The bar disappears when all cards fit. The viewport keeps its raised bottom edge all the
    // same, so the cards do not shift.
    parts.scroll->horizontalScrollbarVisibility = engine::ScrollRect::ScrollbarVisibility::AutoHide;
    return view->sceneObject();
}

// Lists the stock of every item, ammunition and bonuses alike, for viewing only: the tiles have no
// buttons and add nothing to scene.rows.
void BuildLabo(SceneObject* panel, ArsenalStockLabels* stock) {
    engine::RectTransform* board = S::Fill("uiLaboBoard", panel, T::laboInset);
    S::AddImage(board->sceneObject(), "scene_panel_inset", Color::white(), true)->raycastTarget = false;
    S::Icon("uiLaboIcon", board->sceneObject(),
            {.picture = "icon_flask", .anchor = A::topLeft, .position = T::laboIconCentre, .side = T::laboIconSide});
    // The left edge is fixed at 250 to clear the flask, and the width is the board's less 290,
    // which leaves 40 units on the right. The title ends 114 below the top and the details start
    // at 122.
    engine::RectTransform* title =
        S::Rect("uiLaboTitle", board->sceneObject(), AcrossTop(A::topLeft, {T::laboTextLeft, -44}, {-290, 70}));
    S::AddText(title->sceneObject(), {.key = "LBL_ARSENAL_LABO_TITLE",
                                      .font = SceneTheme::titleFont,
                                      .size = 64,
                                      .color = SceneTheme::ink,
                                      .alignment = kLeft});
    engine::RectTransform* details =
        S::Rect("uiLaboDetails", board->sceneObject(), AcrossTop(A::topLeft, {T::laboTextLeft, -122}, {-300, 100}));
    S::AddText(details->sceneObject(), {.key = "LBL_ARSENAL_LABO_DETAILS",
                                        .font = SceneTheme::bodyFont,
                                        .size = 32,
                                        .color = Color(SceneTheme::ink.r, SceneTheme::ink.g, SceneTheme::ink.b, 0.85f),
                                        .alignment = engine::TextAnchor::UpperLeft});

    engine::RectTransform* shelf = S::Rect("uiLaboShelf", board->sceneObject(),
                                           {.anchorMin = A::bottomLeft,
                                            .anchorMax = A::bottomRight,
                                            .pivot = A::bottom,
                                            .position = {0, T::laboShelfBottom},
                                            .size = T::laboShelf});
    // The row neither wraps nor scrolls. Nine tiles take 9 * 142 + 8 * 14 = 1390 units, so a
    // further item must still fit in the board's width less 60.
    auto* row = shelf->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = T::laboShelfSpacing;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    for (const StarsManager::Item& item : StarsManager::Items()) {
        const std::string name = item.name;
        engine::RectTransform* tile =
            S::Rect("uiLaboStock" + name, shelf->sceneObject(), {.anchor = A::centre, .size = T::laboTile});
        S::DropShadow(tile->sceneObject(), 10, {0, -6});
        S::Skin(tile->sceneObject(), "scene_button", item.isBonus ? T::bonusHalo : T::ammoHalo, true)->raycastTarget =
            false;
        S::Icon("uiLaboStockIcon" + name, tile->sceneObject(),
                {.picture = PictureOf(item),
                 .anchor = A::top,
                 .position = {0, -T::laboTileIconTop},
                 .side = T::laboTileIconSide});
        engine::RectTransform* count = S::Rect("uiLaboStockCount" + name, tile->sceneObject(),
                                               {.anchorMin = A::bottomLeft,
                                                .anchorMax = A::bottomRight,
                                                .pivot = A::bottom,
                                                .position = {0, 30},
                                                .size = {-10, 64}});
        engine::Text* text = S::AddText(
            count->sceneObject(),
            {.font = SceneTheme::titleFont, .size = T::laboCountFontSize, .color = SceneTheme::ink, .initial = "0"});
        // The same index as the label on the item's shop card, but with no text key, as the tile
        // shows its count beside the picture.
        stock->labels.push_back({int(&item - StarsManager::Items().data()), text, ""});
    }
}

// Fills the scene's shop references and its rows. The stock component and the tab group sit on the
// panel's root and must exist before the tabs and lists, which write into them.
void BuildArsenal(ArsenalScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiArsenalPanel", root,
                               {.cardSize = T::card, .title = "BTN_ARSENAL", .titleColor = SceneTheme::shop});
    scene.uiArsenalPanel = m.root;
    auto close = S::CloseButton("uiBtnCloseArsenalPanel", m);
    scene.uiBtnCloseArsenalPanel = close.button;
    S::PromptSlot("uiBtnCancelArsenalPanel", close.obj);
    auto* stock = m.root->AddComponent<ArsenalStockLabels>();

    // Tabs on the left, the wallet on the right.
    auto* group = m.root->AddComponent<ArsenalToggleButtonsGroup>();
    scene.togglebuttonsgroup = group;
    // Points straight at the group's own fields, so one loop can place the tabs and store each
    // button, and a later one can store the matching panel.
    struct Tab {
        const char* name;
        const char* key;
        const char* icon;
        engine::Ref<engine::Button>* button;
        engine::Ref<SceneObject>* panel;
    } tabs[] = {
        {"uiBtnArsenalAmmo", "BTN_ARSENAL_AMMO", "arme_002", &group->uiBtnArsenalAmmo, &group->uiArsenalAmmoPanel},
        {"uiBtnArsenalBonuses", "BTN_ARSENAL_BONUSES", "bonus_001", &group->uiBtnArsenalBonuses,
         &group->uiArsenalBonusesPanel},
        {"uiBtnArsenalLabo", "BTN_ARSENAL_LABO", "icon_flask", &group->uiBtnArsenalLabo, &group->uiArsenalLaboPanel}};
    const float tabsMiddle = -T::tabsHeight / 2;
    RowLayout tabRow = RowLayout::FromStart(T::tabsMargin, T::tabsSpacing);
    float tabsEnd = 0;
    for (Tab& tab : tabs) {
        // The slots follow the order of the array: the three tabs cover 32 to 352, 372 to 692 and
        // 712 to 1032 units from the left.
        const RowLayout::Slot slot = tabRow.Next(T::tab.x);
        auto parts = S::PillButton(tab.name, m.body,
                                   {.anchor = A::topLeft,
                                    .position = {slot.centre, tabsMiddle},
                                    .size = T::tab,
                                    .role = SceneTheme::shop,
                                    .label = tab.key,
                                    .icon = tab.icon,
                                    .fontSize = T::tabFontSize});
        TabColours(parts.button);
        *tab.button = parts.button;
        tabsEnd = slot.end;
    }
    // Both prompts are re-anchored to the top-left corner, from which the tabs are measured, so
    // that the same tabsMiddle puts them on one line. The right one follows the end of the last
    // tab, at 1032 + 44 = 1076, and moves along if tabs are added or resized.
    engine::Image* left = S::PromptSlot("changeToLeftCategory", m.body);
    left->sceneObject()->GetComponent<engine::RectTransform>()->SetAnchors(A::topLeft, A::topLeft);
    left->sceneObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({T::leftPromptX, tabsMiddle});
    engine::Image* right = S::PromptSlot("changeToRightCategory", m.body);
    right->sceneObject()->GetComponent<engine::RectTransform>()->SetAnchors(A::topLeft, A::topLeft);
    right->sceneObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {tabsEnd + T::rightPromptBeyond, tabsMiddle});
    S::PromptSlot("uiBtnOKArsenalPanel", m.body);
    scene.uiTxtStarsLeft = StarPill(
        "uiTxtStarsLeft", m.body, {.anchor = A::topRight, .position = {T::walletCentre, tabsMiddle}, .size = T::wallet},
        T::walletFontSize);

    // Matched to tabs by index: ammunition, bonuses, lab. A new tab needs an entry in both arrays,
    // a higher loop limit and its own content below.
    engine::SceneObject* panels[3];
    const char* const panelNames[3] = {"uiArsenalAmmoPanel", "uiArsenalBonusesPanel", "uiArsenalLaboPanel"};
    // The space to leave is 126 + 12 = 138 units. Moving the centre down by half of it and
    // shrinking the height by all of it lowers the top edge by 138 and keeps the bottom edge where
    // it was.
    const float belowTabs = T::tabsHeight + T::panelsGap;
    for (int i = 0; i < 3; ++i) {
        panels[i] =
            S::Rect(panelNames[i], m.body, Stretch(A::centre, {0, -belowTabs / 2}, {0, -belowTabs}))->sceneObject();
        *tabs[i].panel = panels[i];
    }
    // One variable serves both lists, so its value must be stored in the scene before the second
    // call overwrites it.
    engine::Scrollbar* bar = nullptr;
    scene.uiWeaponsPanel = BuildItemList("uiWeaponsPanel", panels[0], false, scene, stock, &bar);
    scene.scrbarWeaponsPanel = bar;
    scene.uiBonusesPanel = BuildItemList("uiBonusesPanel", panels[1], true, scene, stock, &bar);
    scene.scrbarBonusesPanel = bar;
    BuildLabo(panels[2], stock);
    // Leaves the ammunition panel as the one showing. Each panel has its own active state, apart
    // from that of the whole shop, which Build switches off later.
    panels[1]->SetActive(false);
    panels[2]->SetActive(false);
}

// Adds the cart's references to the scene and completes the rows that BuildArsenal began. Picture
// and text are shared by all items, while each item has its own pair of buttons.
void BuildShoppingCart(ArsenalScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiShoppingCartPanel", root,
                               {.cardSize = T::cartCard, .title = "LBL_SHOPPING_CART", .titleColor = SceneTheme::shop});
    scene.uiShoppingCartPanel = m.root;
    engine::RectTransform* haloRt =
        S::Rect("uiImgObjectToBuyHalo", m.body,
                {.anchor = A::topLeft, .position = T::cartHaloCentre, .size = {T::cartHaloSide, T::cartHaloSide}});
    S::AddImage(haloRt->sceneObject(), "scene_button_round", T::ammoHalo)->raycastTarget = false;
    // Drawn over the halo because it is created after it. The picture given here is just a
    // starting one; Wire passes the image to StarsManager.
    scene.uiImgObjectToBuy = S::Icon(
        "uiImgObjectToBuy", m.body,
        {.picture = "arme_002", .anchor = A::topLeft, .position = T::cartPictureCentre, .side = T::cartPictureSide});
    engine::RectTransform* text =
        S::Rect("uiTxtShoppingCart", m.body, AcrossTop(A::topLeft, T::cartTextCorner, T::cartTextGrowth));
    scene.uiTxtShoppingCart = S::AddText(
        text->sceneObject(),
        {.font = SceneTheme::bodyFont, .size = T::cartFontSize, .color = SceneTheme::ink, .alignment = kLeft});
    scene.uiTxtShoppingCart->lineSpacing = T::cartLineSpacing;

    // All the button pairs lie on the same spot and start hidden, so no more than one layout
    // should be active at a time or the buttons would cover each other.
    for (const StarsManager::Item& item : StarsManager::Items()) {
        const std::string name = item.name;
        engine::RectTransform* layout =
            S::Rect(name + "ButtonsLayout", m.body,
                    {.anchor = A::bottom, .position = {0, T::cartButtonsBottom}, .size = T::cartButtons});
        // Adds to the row made with the item's card. BuildArsenal assigns whole rows, so if it ran
        // after this, the cancel and ok buttons stored here would be lost.
        ArsenalScene::Row& row = scene.rows[name];
        row.buttonsLayout = layout->sceneObject();
        // The two buttons take 460 + 60 + 460 = 980 of the layout's 1040 units, with centres at
        // -260 and 260. The first Next call goes to cancel, which puts it on the left.
        RowLayout buttons = RowLayout::Centred({T::cartButton.x, T::cartButton.x}, T::cartButtonSpacing);
        row.cancel = S::PillButton("uiBtnCancelBuy" + name, layout->sceneObject(),
                                   {.position = {buttons.Next(T::cartButton.x).centre, 0},
                                    .size = T::cartButton,
                                    .role = SceneTheme::info,
                                    .label = "BTN_CANCEL",
                                    .icon = "icon_back",
                                    .fontSize = T::cartButtonFontSize})
                         .button;
        row.ok = S::PillButton("uiBtnOKBuy" + name, layout->sceneObject(),
                               {.position = {buttons.Next(T::cartButton.x).centre, 0},
                                .size = T::cartButton,
                                .role = SceneTheme::play,
                                .label = "BTN_CONFIRM_PURCHASE",
                                .icon = "icon_check",
                                .fontSize = T::cartButtonFontSize})
                     .button;
        layout->sceneObject()->SetActive(false);
    }
}

}  // namespace

ArsenalScene ArsenalSceneBuilder::Build(SceneObject* menuCanvas) {
    S::RegisterTextFinder();
    // Looks up one known picture to see whether the set is already open, and opens it only if not.
    // This must come before the panels are built, as they ask for their pictures by name.
    if (ScenePictures::PictureOrNull("scene_button") == nullptr) ScenePictures::Open();
    ArsenalScene scene;
    BuildArsenal(scene, menuCanvas);
    BuildShoppingCart(scene, menuCanvas);  // after the arsenal: drawn over it
    // Can only be set here: the group is created with the shop, and the cart it refers to exists
    // only after the second call.
    scene.togglebuttonsgroup->blockingPanel = scene.uiShoppingCartPanel;
    scene.uiArsenalPanel->SetActive(false);
    scene.uiShoppingCartPanel->SetActive(false);
    return scene;
}

// Copies references only and creates nothing, so the arsenal, menu and HUD scenes must all have
// been built. Calling it again simply replaces the earlier references.
void ArsenalSceneBuilder::Wire(const ArsenalScene& arsenal, const MenuScene& menu, const HudScene& hud,
                               StarsManager& stars, Deroulement& flow, UIManager& ui) {
    stars.uiTxtNbTotalEtoiles = hud.uiTxtNbTotalEtoiles;
    stars.uiTxtNbTotalEtoiles_surligne = hud.uiTxtNbTotalEtoiles_surligne;
    stars.uiTxtNbTotalEtoilesFitter = hud.uiTxtNbTotalEtoilesFitter;
    stars.togglebuttonsgroup = arsenal.togglebuttonsgroup;
    stars.uiBtnArsenalPanel = menu.uiBtnArsenalPanel;
    stars.uiBtnEndLevelArsenalPanel = hud.uiBtnEndLevelArsenalPanel;
    stars.uiArsenalPanel = arsenal.uiArsenalPanel;
    stars.uiBtnCloseArsenalPanel = arsenal.uiBtnCloseArsenalPanel;
    stars.uiBonusesPanel = arsenal.uiBonusesPanel;
    stars.uiWeaponsPanel = arsenal.uiWeaponsPanel;
    stars.uiShoppingCartPanel = arsenal.uiShoppingCartPanel;
    stars.uiTxtShoppingCart = arsenal.uiTxtShoppingCart;
    stars.uiImgObjectToBuy = arsenal.uiImgObjectToBuy;
    stars.scrbarWeaponsPanel = arsenal.scrbarWeaponsPanel;
    stars.scrbarBonusesPanel = arsenal.scrbarBonusesPanel;
    stars.uiTxtStarsLeft = arsenal.uiTxtStarsLeft;
    // Each item carries pointers to the StarsManager members that belong to it, so this loop fills
    // every item's own fields without naming them. Adding an item needs those pointers set in its
    // entry, not a new line here.
    for (const StarsManager::Item& item : StarsManager::Items()) {
        auto it = arsenal.rows.find(item.name);
        // An item without a row is skipped, and its fields in StarsManager keep the values they
        // had.
        if (it == arsenal.rows.end()) continue;
        const ArsenalScene::Row& row = it->second;
        stars.*item.quantityText = row.quantity;
        stars.*item.priceText = row.price;
        stars.*item.moreButton = row.more;
        stars.*item.lessButton = row.less;
        stars.*item.buyButton = row.buy;
        stars.*item.okButton = row.ok;
        stars.*item.cancelButton = row.cancel;
        stars.*item.buttonsLayout = row.buttonsLayout;
    }

    // The managers share the same panel objects, so when one of them shows or hides a panel the
    // others see that state too.
    flow.uiArsenalPanel = arsenal.uiArsenalPanel;
    flow.uiShoppingCartPanel = arsenal.uiShoppingCartPanel;
    ui.uiArsenalPanel = arsenal.uiArsenalPanel;
}

}  // namespace Korvane::Tessalon
