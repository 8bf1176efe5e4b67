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
#include "game/scene/HudSceneBuilder.h"
#include "game/scene/MenuSceneBuilder.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/ArsenalStockLabels.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;

namespace {

constexpr int kLeft = int(engine::TextAnchor::MiddleLeft);
constexpr int kCentre = int(engine::TextAnchor::MiddleCenter);
constexpr int kUpperLeft = int(engine::TextAnchor::UpperLeft);
constexpr Color kWalletPill{0.24f, 0.29f, 0.45f, 1};
constexpr Vector2 kItemCard{352, 548};
constexpr float kTabsHeight = 126;

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// The picture of an item, named after its goods in lower case.
std::string PictureOf(const StarsManager::Item& item) {
    static const char* const pictures[StarsManager::kItemCount] = {"arme_002",  "arme_003",          "arme_004",
                                                                   "arme_005",  "arme_bombpackante", "bonus_001",
                                                                   "bonus_002", "bonus_003",         "bonus_004"};
    return pictures[&item - StarsManager::Items().data()];
}

// The current category's tab cannot be pressed: it is drawn bright, the others muted.
void TabColours(engine::Button* tab) {
    tab->colors.normalColor = Color(0.72f, 0.72f, 0.76f, 1);
    tab->colors.highlightedColor = Color(0.86f, 0.86f, 0.9f, 1);
    tab->colors.selectedColor = Color(0.92f, 0.92f, 0.96f, 1);
    tab->colors.pressedColor = Color(0.62f, 0.62f, 0.66f, 1);
    tab->colors.disabledColor = Color::white();
}

// The outline copy of a count set by code follows the count.
struct OutlineCopy : engine::Cloneable<OutlineCopy> {
    engine::Ref<engine::Text> from, to;
    void LateUpdate() override {
        if (from && to && to->text != from->text) to->text = from->text;
    }
};

// A dark pill with a star and a count in gold.
engine::Text* StarPill(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                       int fontSize) {
    engine::RectTransform* pill = S::Place(name + "Pill", parent, anchor, position, size);
    S::DropShadow(pill->sceneObject(), 8, {0, -6});
    S::Skin(pill->sceneObject(), "scene_button", kWalletPill, true)->raycastTarget = false;
    const float star = size.y * 1.02f;
    S::Icon(name + "Star", pill->sceneObject(), "etoile", {0, 0.5f}, {star * 0.36f, 3}, star);
    engine::RectTransform* shadow = S::Rect(name + "_surligne", pill->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                            {star * 0.36f + 3, -1}, {-star * 0.72f - 24, 0});
    engine::RectTransform* front =
        S::Rect(name, pill->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {star * 0.36f, 3}, {-star * 0.72f - 24, 0});
    engine::Text* back = S::AddText(shadow->sceneObject(), "", S::titleFont, fontSize, S::outline, kCentre, "0");
    engine::Text* text = S::AddText(front->sceneObject(), "", S::titleFont, fontSize, S::gold, kCentre, "0");
    auto* follow = pill->sceneObject()->AddComponent<OutlineCopy>();
    follow->from = text;
    follow->to = back;
    return text;
}

ArsenalScene::Row BuildItemCard(SceneObject* content, const StarsManager::Item& item, ArsenalStockLabels* stock) {
    ArsenalScene::Row row;
    const std::string name = item.name;
    engine::RectTransform* cardRt = S::Place("uiRow" + name, content, {0.5f, 0.5f}, {}, kItemCard);
    SceneObject* card = cardRt->sceneObject();
    S::DropShadow(card, 12, {0, -8});
    S::Skin(card, "scene_panel_inset", Color::white(), true)->raycastTarget = false;

    // A bright disc behind the picture, in the role colour of its kind.
    const Color halo = item.isBonus ? Color(0.80f, 0.90f, 1.0f, 1) : Color(1.0f, 0.88f, 0.70f, 1);
    engine::RectTransform* haloRt = S::Place("uiRowHalo" + name, card, {0.5f, 1}, {0, -88}, {150, 150});
    S::AddImage(haloRt->sceneObject(), "scene_button_round", halo)->raycastTarget = false;
    S::Icon("uiRowIcon" + name, card, PictureOf(item), {0.5f, 1}, {0, -84}, 136);

    engine::RectTransform* title = S::Rect("uiRowName" + name, card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -184}, {-24, 56});
    S::AddText(title->sceneObject(), "LBL_ARSENAL_" + Upper(name), S::titleFont, 44, S::ink, kCentre);
    engine::RectTransform* owned = S::Rect("uiRowStock" + name, card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -232}, {-24, 36});
    engine::Text* ownedText =
        S::AddText(owned->sceneObject(), "", S::bodyFont, 27, Color(S::ink.r, S::ink.g, S::ink.b, 0.72f), kCentre);
    stock->labels.push_back({int(&item - StarsManager::Items().data()), ownedText, "LBL_ARSENAL_OWNED"});

    // The quantity stepper.
    const float stepperY = -304;
    row.less = S::RoundButton("uiBtnLess" + name, card, {0.5f, 1}, {-118, stepperY}, 96, S::info, "icon_minus").button;
    row.more = S::RoundButton("uiBtnMore" + name, card, {0.5f, 1}, {118, stepperY}, 96, S::info, "icon_plus").button;
    engine::RectTransform* qtyRt = S::Place("uiQuantity" + name, card, {0.5f, 1}, {0, stepperY + 2}, {128, 78});
    S::AddImage(qtyRt->sceneObject(), "scene_button", Color::white(), true)->raycastTarget = false;
    engine::RectTransform* qtyText =
        S::Rect("uiTxtNb" + name + "ToBuy", qtyRt->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {-12, 0});
    row.quantity = S::AddText(qtyText->sceneObject(), "", S::titleFont, 54, S::ink, kCentre, std::to_string(item.step));

    row.price = StarPill("uiTxtPrice" + name + "ToBuy", card, {0.5f, 1}, {0, -392}, {226, 72}, 52);
    row.price->text = std::to_string(item.unitPrice);

    row.buy = S::PillButton("uiBtnBuy" + name, card, {0.5f, 0}, {0, 60}, {284, 96}, S::play, "BTN_BUY", "icon_cart", 48)
                  .button;
    return row;
}

// A side-scrolling list of item cards with its scrollbar underneath.
SceneObject* BuildItemList(const std::string& name, SceneObject* panel, bool bonuses, ArsenalScene& scene,
                           ArsenalStockLabels* stock, engine::Scrollbar** barOut) {
    engine::RectTransform* view = S::Fill(name, panel);
    engine::RectTransform* viewport =
        S::Rect("Viewport", view->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 28}, {0, -56});
    viewport->sceneObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    S::AddImage(viewport->sceneObject(), "", Color(1, 1, 1, 0));  // the mask's shape; also catches drags between cards
    engine::RectTransform* content =
        S::Rect("Content", viewport->sceneObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* row = content->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 22;
    row->padding = {12, 12, 0, 0};
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    auto* fitter = content->sceneObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (const StarsManager::Item& item : StarsManager::Items())
        if (item.isBonus == bonuses) scene.rows[item.name] = BuildItemCard(content->sceneObject(), item, stock);

    engine::RectTransform* barRt =
        S::Rect("Scrollbar Horizontal", view->sceneObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-400, 44});
    S::ScrollParts parts = S::ScrollView(view->sceneObject(), viewport, content, barRt, true, "scene_bar_track",
                                         "scene_bar_fill", S::shop, 4);
    parts.bar->navigation.mode = engine::Navigation::Mode::None;  // the list scrolls to the selected card by itself
    parts.bar->SetValueWithoutNotify(0);
    *barOut = parts.bar;
    parts.scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    parts.scroll->scrollSensitivity = 0;  // the wheel switches categories
    parts.scroll->horizontalScrollbarVisibility = engine::ScrollRect::ScrollbarVisibility::AutoHide;
    return view->sceneObject();
}

void BuildLabo(SceneObject* panel, ArsenalStockLabels* stock) {
    engine::RectTransform* board = S::Fill("uiLaboBoard", panel, 6);
    S::AddImage(board->sceneObject(), "scene_panel_inset", Color::white(), true)->raycastTarget = false;
    S::Icon("uiLaboIcon", board->sceneObject(), "icon_flask", {0, 1}, {130, -130}, 180);
    engine::RectTransform* title =
        S::Rect("uiLaboTitle", board->sceneObject(), {0, 1}, {1, 1}, {0, 1}, {250, -44}, {-290, 70});
    S::AddText(title->sceneObject(), "LBL_ARSENAL_LABO_TITLE", S::titleFont, 64, S::ink, kLeft);
    engine::RectTransform* details =
        S::Rect("uiLaboDetails", board->sceneObject(), {0, 1}, {1, 1}, {0, 1}, {250, -122}, {-300, 100});
    S::AddText(details->sceneObject(), "LBL_ARSENAL_LABO_DETAILS", S::bodyFont, 32,
               Color(S::ink.r, S::ink.g, S::ink.b, 0.85f), kUpperLeft);

    engine::RectTransform* shelf =
        S::Rect("uiLaboShelf", board->sceneObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 48}, {-60, 250});
    auto* row = shelf->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 14;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    for (const StarsManager::Item& item : StarsManager::Items()) {
        const std::string name = item.name;
        engine::RectTransform* tile =
            S::Place("uiLaboStock" + name, shelf->sceneObject(), {0.5f, 0.5f}, {}, {142, 232});
        S::DropShadow(tile->sceneObject(), 10, {0, -6});
        const Color skin = item.isBonus ? Color(0.80f, 0.90f, 1.0f, 1) : Color(1.0f, 0.88f, 0.70f, 1);
        S::Skin(tile->sceneObject(), "scene_button", skin, true)->raycastTarget = false;
        S::Icon("uiLaboStockIcon" + name, tile->sceneObject(), PictureOf(item), {0.5f, 1}, {0, -72}, 118);
        engine::RectTransform* count =
            S::Rect("uiLaboStockCount" + name, tile->sceneObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-10, 64});
        engine::Text* text = S::AddText(count->sceneObject(), "", S::titleFont, 56, S::ink, kCentre, "0");
        stock->labels.push_back({int(&item - StarsManager::Items().data()), text, ""});
    }
}

void BuildArsenal(ArsenalScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiArsenalPanel", root, {1600, 900}, "BTN_ARSENAL", S::shop);
    scene.uiArsenalPanel = m.root;
    auto close = S::CloseButton("uiBtnCloseArsenalPanel", m);
    scene.uiBtnCloseArsenalPanel = close.button;
    S::PromptSlot("uiBtnCancelArsenalPanel", close.obj);
    auto* stock = m.root->AddComponent<ArsenalStockLabels>();

    // Tabs on the left, the wallet on the right.
    auto* group = m.root->AddComponent<ArsenalToggleButtonsGroup>();
    scene.togglebuttonsgroup = group;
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
    float x = 42 + 150;
    for (Tab& tab : tabs) {
        auto parts =
            S::PillButton(tab.name, m.body, {0, 1}, {x, -kTabsHeight / 2}, {320, 104}, S::shop, tab.key, tab.icon, 48);
        TabColours(parts.button);
        *tab.button = parts.button;
        x += 340;
    }
    engine::Image* left = S::PromptSlot("changeToLeftCategory", m.body);
    left->sceneObject()->GetComponent<engine::RectTransform>()->SetAnchors({0, 1}, {0, 1});
    left->sceneObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({6, -kTabsHeight / 2});
    engine::Image* right = S::PromptSlot("changeToRightCategory", m.body);
    right->sceneObject()->GetComponent<engine::RectTransform>()->SetAnchors({0, 1}, {0, 1});
    right->sceneObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x - 170 + 34, -kTabsHeight / 2});
    S::PromptSlot("uiBtnOKArsenalPanel", m.body);
    scene.uiTxtStarsLeft = StarPill("uiTxtStarsLeft", m.body, {1, 1}, {-190, -kTabsHeight / 2}, {320, 100}, 66);

    engine::SceneObject* panels[3];
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* area = S::Rect(std::string(i == 0   ? "uiArsenalAmmoPanel"
                                                          : i == 1 ? "uiArsenalBonusesPanel"
                                                                   : "uiArsenalLaboPanel"),
                                              m.body, {0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -kTabsHeight - 12});
        area->SetPivot({0.5f, 0.5f});
        area->SetAnchoredPosition({0, -(kTabsHeight + 12) / 2});
        panels[i] = area->sceneObject();
        *tabs[i].panel = panels[i];
    }
    engine::Scrollbar* bar = nullptr;
    scene.uiWeaponsPanel = BuildItemList("uiWeaponsPanel", panels[0], false, scene, stock, &bar);
    scene.scrbarWeaponsPanel = bar;
    scene.uiBonusesPanel = BuildItemList("uiBonusesPanel", panels[1], true, scene, stock, &bar);
    scene.scrbarBonusesPanel = bar;
    BuildLabo(panels[2], stock);
    panels[1]->SetActive(false);
    panels[2]->SetActive(false);
}

void BuildShoppingCart(ArsenalScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiShoppingCartPanel", root, {1240, 680}, "LBL_SHOPPING_CART", S::shop);
    scene.uiShoppingCartPanel = m.root;
    engine::RectTransform* haloRt = S::Place("uiImgObjectToBuyHalo", m.body, {0, 1}, {190, -180}, {290, 290});
    S::AddImage(haloRt->sceneObject(), "scene_button_round", Color(1.0f, 0.88f, 0.70f, 1))->raycastTarget = false;
    scene.uiImgObjectToBuy = S::Icon("uiImgObjectToBuy", m.body, "arme_002", {0, 1}, {190, -172}, 250);
    engine::RectTransform* text = S::Rect("uiTxtShoppingCart", m.body, {0, 1}, {1, 1}, {0, 1}, {380, -40}, {-420, 290});
    scene.uiTxtShoppingCart = S::AddText(text->sceneObject(), "", S::bodyFont, 44, S::ink, kLeft);
    scene.uiTxtShoppingCart->lineSpacing = 1.1f;

    for (const StarsManager::Item& item : StarsManager::Items()) {
        const std::string name = item.name;
        engine::RectTransform* layout =
            S::Rect(name + "ButtonsLayout", m.body, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 86}, {1040, 140});
        ArsenalScene::Row& row = scene.rows[name];
        row.buttonsLayout = layout->sceneObject();
        row.cancel = S::PillButton("uiBtnCancelBuy" + name, layout->sceneObject(), {0.5f, 0.5f}, {-260, 0}, {460, 124},
                                   S::info, "BTN_CANCEL", "icon_back", 54)
                         .button;
        row.ok = S::PillButton("uiBtnOKBuy" + name, layout->sceneObject(), {0.5f, 0.5f}, {260, 0}, {460, 124}, S::play,
                               "BTN_CONFIRM_PURCHASE", "icon_check", 54)
                     .button;
        layout->sceneObject()->SetActive(false);
    }
}

}  // namespace

ArsenalScene ArsenalSceneBuilder::Build(SceneObject* menuCanvas) {
    S::RegisterTextFinder();
    if (S::PictureOrNull("scene_button") == nullptr) S::LoadPictures();
    ArsenalScene scene;
    BuildArsenal(scene, menuCanvas);
    BuildShoppingCart(scene, menuCanvas);  // after the arsenal: drawn over it
    scene.togglebuttonsgroup->blockingPanel = scene.uiShoppingCartPanel;
    scene.uiArsenalPanel->SetActive(false);
    scene.uiShoppingCartPanel->SetActive(false);
    return scene;
}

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
    for (const StarsManager::Item& item : StarsManager::Items()) {
        auto it = arsenal.rows.find(item.name);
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

    flow.uiArsenalPanel = arsenal.uiArsenalPanel;
    flow.uiShoppingCartPanel = arsenal.uiShoppingCartPanel;
    ui.uiArsenalPanel = arsenal.uiArsenalPanel;
}

}  // namespace Korvane::Tessalon
