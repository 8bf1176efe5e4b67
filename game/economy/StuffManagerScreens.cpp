// The customisation screens of StuffManager: the categories, the piece list built on demand, the shopping cart of
// a piece and the equip confirmation with its colour slider, with the controller focus moved by hand.
#include <cctype>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRequest.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/base/EnumNames.h"
#include "game/core/base/Helpers.h"
#include "game/economy/ColorSlider.h"
#include "game/economy/StarsManager.h"
#include "game/economy/StuffManager.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"
#include "game/ui/DataTag.h"

namespace Korvane::Tessalon {

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// An unset reference counts as hidden, so the panel tests in Update need no null checks of their
// own.
bool Shown(const engine::Ref<SceneObject>& obj) { return obj && obj->activeSelf(); }
void Show(const engine::Ref<SceneObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

engine::EventSystem* Events() { return engine::EventSystem::current(); }

void ClearSelection() {
    if (engine::EventSystem* events = Events()) events->SetSelectedGameObject(nullptr);
}

// Clears the current object, then makes the control current.
void Focus(SceneObject* obj) {
    ClearSelection();
    // A null object leaves the selection cleared. Callers rely on this when they pass on what
    // FirstButtonIn found, which may be nothing.
    if (engine::EventSystem* events = Events(); events && obj) events->SetSelectedGameObject(obj);
}

// Gives null for an unset container and for one without a button.
SceneObject* FirstButtonIn(const engine::Ref<SceneObject>& container) {
    if (!container) return nullptr;
    auto* button = container->GetComponentInChildren<engine::Button>();
    return button ? button->sceneObject() : nullptr;
}

RectTransform* RectOf(SceneObject* obj) { return obj ? obj->GetComponent<RectTransform>() : nullptr; }

// Anchors, pivot, position and size, in that order.
void Place(SceneObject* obj, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    // The result is not checked, so the object must exist and carry a RectTransform. The same
    // holds for Stretch.
    RectTransform* rt = RectOf(obj);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
}

// Stretched over the parent with the same margin on every side.
void Stretch(SceneObject* obj, float margin) {
    RectTransform* rt = RectOf(obj);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    // With the anchors in the parent's corners, the offsets are measured from those corners, so
    // the far one must be negative. A margin of 10 gives (10, 10) and (-10, -10), which makes the
    // object 20 smaller than its parent each way.
    rt->SetOffsetMin({margin, margin});
    rt->SetOffsetMax({-margin, -margin});
    obj->transform().SetLocalScale({1, 1, 1});
}

// Links the buttons into one row in the order of the list, so the list must hold no null. With A,
// B and C, right goes from A to B to C; left from A, right from C, and up or down from any of them
// lead nowhere.
void Chain(const std::vector<engine::Button*>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Navigation& nav = buttons[i]->navigation;
        nav.mode = engine::Navigation::Mode::Explicit;
        nav.selectOnLeft = i > 0 ? buttons[i - 1] : nullptr;
        nav.selectOnRight = i + 1 < buttons.size() ? buttons[i + 1] : nullptr;
        nav.selectOnUp = nullptr;
        nav.selectOnDown = nullptr;
    }
}

// Without a LocalizationManager the text is empty, so the screens still open.
std::string Localized(const std::string& key) {
    LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetLocalizedValue(key) : std::string();
}

std::string CategoryTitle(StuffCategoryEnum category) {
    std::string name(EnumName(category));
    // The cast matters because toupper is undefined for a negative char. A category named Hat
    // would look up STUFF_CATEGORY_HAT.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    return Localized("STUFF_CATEGORY_" + name);
}

// The highlighted colour lies 35% of the way to white: a channel at 0.4 becomes 0.4 + 0.6 x 0.35 =
// 0.61.
void Tint(engine::Button* button, engine::Color color) {
    button->colors.normalColor = color;
    button->colors.highlightedColor = engine::Color::Lerp(color, engine::Color::white(), 0.35f);
}

}  // namespace

// --- Binding -----------------------------------------------------------------------------------------------------

void StuffManager::Bind(const engine::Ref<engine::Button>& button, void (StuffManager::*handler)()) {
    // An unset button is skipped, so a scene may leave some of them out.
    if (!button) return;
    engine::Ref<StuffManager> self(this);
    // The listener tests its reference to the manager at each press, before calling the handler.
    button->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

// Each call adds listeners and removes none, so calling this twice would bind every handler twice.
void StuffManager::BindPanelButtons() {
    Bind(uiBtnCustomize, &StuffManager::uiBtnCustomize_onClick);
    Bind(uiBtnCloseStuffCategoriesPanel, &StuffManager::uiBtnCloseStuffCategoriesPanel_onClick);
    Bind(uiBtnCloseStuffListPanel, &StuffManager::uiBtnCloseStuffListPanel_onClick);
}

void StuffManager::BindConfirmButtons() {
    Bind(uiBtnOKConfirmEquipStuff, &StuffManager::uiBtnOKConfirmEquipStuff_onClick);
    Bind(uiBtnCancelConfirmEquipStuff, &StuffManager::uiBtnCloseConfirmEquipStuffPanel_onClick);
    Bind(uiBtnOKBuyAccessory, &StuffManager::uiBtnOKBuyAccessory_onClick);
    Bind(uiBtnCancelBuyAccessory, &StuffManager::uiBtnCancelBuyAccessory_onClick);
}

// --- The categories ----------------------------------------------------------------------------------------------

void StuffManager::uiBtnCustomize_onClick() {
    Show(uiStuffCategoriesPanel, true);
    // Selects the first category tile, so a controller has a starting point; with no tiles yet,
    // nothing stays selected.
    Focus(FirstButtonIn(uiStuffCategoriesPanelContent));
}

void StuffManager::uiBtnCloseStuffCategoriesPanel_onClick() {
    Show(uiStuffCategoriesPanel, false);
    ClearSelection();
    if (uiBtnCustomize) Focus(uiBtnCustomize->sceneObject());
}

// Builds one tile for each category that has pieces, as a routine that can pause while a picture
// loads. A tile joins the panel and the per-category maps only once its picture is ready, so the
// panel fills step by step.
engine::Routine StuffManager::CreateCategoriesButtons() {
    const float u = uiUnit;
    std::vector<engine::Button*> tiles;
    for (StuffCategoryEnum category : EnumValues<StuffCategoryEnum>()) {
        bool hasPieces = false;
        for (const auto& [key, piece] : allPieces) hasPieces = hasPieces || piece.category == category;
        // A category without a single piece gets no tile, no map entry and no progress report.
        if (!hasPieces) continue;
        const std::string name(EnumName(category));

        SceneObject* tile = Helpers::CreateUIPanel({0, 0, 0}, {0, 90 * u}, {0, 1}, {0, 1}, {0.5f, 0.5f},
                                                   "mainpanel-" + name, "Background", 1);
        if (auto* image = tile->GetComponent<engine::Image>()) image->color = image->color * tileColor;
        SceneObject* title =
            Helpers::CreateUIText("title-" + name, CategoryTitle(category), "Bangers", engine::TextAnchor::UpperCenter,
                                  int(12 * u), HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate);
        engine::Button* button = Helpers::CreateUIButton("equiped-" + name, "", 65 * u, 65 * u, true);
        Tint(button, tileColor);
        button->sceneObject()->SetParent(tile, false);
        title->SetParent(tile, false);
        Place(title, {0, 1}, {0, 1}, {0, 1}, {5 * u, -5 * u}, {55 * u, 15 * u});
        Place(button->sceneObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 2 * u}, {65 * u, 65 * u});

        std::shared_ptr<engine::Sprite> picture;
        const std::string* key = equipment.Find(category);
        if (key && stuffbundle) {
            // The wait is inside the loop, so pictures load one after the other and the tiles keep
            // the order of the enum.
            std::shared_ptr<engine::AssetRequest> request = stuffbundle->LoadAssetAsync<engine::Sprite>(*key);
            while (!request->isDone()) co_await engine::NextFrame();
            picture = request->asset<engine::Sprite>();
            key = equipment.Find(category);  // the map may have changed during the wait
        }
        SceneObject* visual =
            Helpers::CreateUIImage("uiImgEquipedVisual-" + name, picture, true, engine::Image::Type::Simple, 1);
        auto* visualImage = visual->GetComponent<engine::Image>();
        // A category without a stored slider position keeps the image's own colour. One with a
        // position but nothing equipped asks PieceColor with an empty key.
        if (const float* position = allCategoriesEquipedColorIndex.Find(category))
            visualImage->color = PieceColor(key ? *key : std::string(), *position);
        visual->SetParent(button->sceneObject(), false);
        Stretch(visual, 5 * u);

        if (uiStuffCategoriesPanelContent) tile->SetParent(uiStuffCategoriesPanelContent.get(), false);
        tile->transform().SetLocalScale({1, 1, 1});
        RectOf(tile)->SetSizeDelta({70 * u, 90 * u});

        allCategoriesMainPanels[category] = tile;
        allCategoriesEquipedPanels[category] = visualImage;
        // The picture is recorded only if one was loaded, while the panel entry above is written
        // in either case.
        if (picture) allCategoriesEquipedPanelVisuals[category] = picture;
        engine::Ref<StuffManager> self(this);
        engine::Ref<engine::Button> tileButton(button);
        // The category is captured by value and the button through its own reference, since the
        // listener outlives this pass of the loop and the routine.
        button->onClick.AddListener([self, category, tileButton] {
            if (self) self->OpenCategory(category, tileButton.get());
        });
        tiles.push_back(button);
        LoadingProgress::Report(1);
    }
    // Linking has to wait for the last tile, because each button needs both of its neighbours.
    Chain(tiles);
}

// Fills the list for one category and opens it. The tile is remembered so that closing the list
// can give the focus back to it.
void StuffManager::OpenCategory(StuffCategoryEnum category, engine::Button* tile) {
    isConfirmStuffPanelReady = false;
    if (uiTxtStuffChoosePiece) uiTxtStuffChoosePiece->text = CategoryTitle(category);
    // Old buttons go first; otherwise the new category's pieces would be added behind those of the
    // previous one.
    if (uiStuffListPanelContent && uiStuffListPanelContent->childCount() > 0) EmptyStuffList();
    FeedStuffListPanelWithItems(category);
    OpenStuffListPanel();
    lastSelectedCategoryBeforeOpenList = tile;
}

// --- The piece list ----------------------------------------------------------------------------------------------

SceneObject* StuffManager::FindInList(const std::string& name) const {
    return uiStuffListPanelContent ? uiStuffListPanelContent->FindChild(name) : nullptr;
}

// Works in two passes: the first builds a button for each piece of the category, the second finds
// these buttons again by name and links them for the controller. The second pass follows
// allAddedUnlockedItems, so the links run in the order in which the pieces were added.
void StuffManager::FeedStuffListPanelWithItems(StuffCategoryEnum category) {
    for (const auto& [key, piece] : allPieces)
        if (piece.category == category) AddItemToStuffListPanel(piece, IsUnlocked(key));
    std::vector<engine::Button*> buttons;
    for (const std::string& key : allAddedUnlockedItems)
        if (SceneObject* obj = FindInList("uiBtnStuff-" + key))
            if (auto* button = obj->GetComponent<engine::Button>()) buttons.push_back(button);
    Chain(buttons);
}

void StuffManager::AddItemToStuffListPanel(const PieceOfStuffItem& item, bool unlocked) {
    const float u = uiUnit;
    const std::string& key = item.key;
    // The "uiBtnStuff-" prefix and the key form the name by which FeedStuffListPanelWithItems
    // finds this button again. Change both together.
    engine::Button* button = Helpers::CreateUIButton("uiBtnStuff-" + key, item.name, 80 * u, 60 * u, true);
    Tint(button, tileColor);
    SceneObject* obj = button->sceneObject();
    SceneObject* picture =
        Helpers::CreateUIImage("uiImgEquipAccessory-" + key, Picture(key), true, engine::Image::Type::Simple, 1);
    picture->SetParent(obj, false);
    RectOf(picture)->SetSizeDelta({70 * u, 37 * u});
    if (uiStuffListPanelContent) obj->SetParent(uiStuffListPanelContent.get(), false);
    obj->transform().SetLocalScale({1, 1, 1});

    if (SceneObject* label = obj->FindChild("Text")) {
        auto* text = label->GetComponent<engine::Text>();
        text->fontSize = int(9 * u);
        text->wrap = true;
        text->verticalOverflow = true;
        Place(label, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {70 * u, 20 * u});
        // These offsets replace the position and size given by Place. They leave a strip 20u high
        // along the top edge, 5u in from each side: 70u wide on a button of 80u.
        RectOf(label)->SetOffsetMin({5 * u, -20 * u});
        RectOf(label)->SetOffsetMax({-5 * u, 0});
    }

    if (!unlocked) {
        // The badge and the tag lie on the button: a press on them presses the button.
        SceneObject* badge = Helpers::CreateUIPanel("uiAccessoryLockedUnlocked-" + key, "Background", 1);
        badge->GetComponent<engine::Image>()->raycastTarget = false;
        SceneObject* padlock = Helpers::CreateUIImage("uiImgAccessoryLockedUnlocked-" + key, lockedSprite, true,
                                                      engine::Image::Type::Simple, 1);
        padlock->SetParent(badge, false);
        badge->SetParent(obj, false);
        // The pivot is the badge's bottom right corner, so the offset pushes it 5u out of the
        // button to the right and 5u below it.
        Place(badge, {1, 0}, {1, 0}, {1, 0}, {5 * u, -5 * u}, {20 * u, 20 * u});
        badge->transform().SetLocalScale({1, 1, 1});
        Stretch(padlock, 2 * u);

        // This name and the badge's are built again from the key in uiBtnOKBuyAccessory_onClick,
        // which looks for both after a purchase. They must stay the same in both places.
        SceneObject* tag = Helpers::CreateUIPanel("uiBtnBuyAccessory-" + key, "UISprite", 1);
        tag->GetComponent<engine::Image>()->raycastTarget = false;
        SceneObject* star =
            Helpers::CreateUIImage("uiImgStarBtnBuyAccessory-" + key, starSprite, true, engine::Image::Type::Simple, 1);
        SceneObject* price = Helpers::CreateUIText(
            "uiTextStarBtnBuyAccessory-" + key, std::to_string(GetHowManyStarsToUnlockStuffItem(key)), "Bangers",
            engine::TextAnchor::MiddleCenter, int(14 * u), HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow);
        star->SetParent(tag, false);
        price->SetParent(tag, false);
        Place(star, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {5 * u, 0}, {15 * u, 15 * u});
        Stretch(price, 0);
        // The star takes the tag from 5u to 20u, so the price starts at 25u. In a tag of 50u by
        // 20u this leaves the text 20u by 10u.
        RectOf(price)->SetOffsetMin({25 * u, 5 * u});
        RectOf(price)->SetOffsetMax({-5 * u, -5 * u});
        tag->SetParent(obj, false);
        Place(tag, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, -5 * u}, {50 * u, 20 * u});
        tag->transform().SetLocalScale({1, 1, 1});
    }

    engine::Ref<StuffManager> self(this);
    engine::Ref<engine::Button> ref(button);
    // The lock state is captured as it is now and does not follow a later purchase. That is why
    // buying a piece has to replace this listener.
    button->onClick.AddListener([self, key, unlocked, ref] {
        if (self) self->OnPieceClick(key, unlocked, ref.get());
    });
    // A locked piece the wallet cannot pay for is shown, but cannot be pressed.
    button->SetInteractable(unlocked || IsStuffItemUnlockable(key));
    if (uiStuffListPanelContent)
        if (auto* fitter = uiStuffListPanelContent->GetComponent<engine::ContentSizeFitter>()) fitter->Rebuild();
    // Locked pieces are added too, whatever the list's name says, so the controller links run
    // through them as well.
    allAddedUnlockedItems.push_back(key);
}

// An unlocked piece goes straight to the equip confirmation, a locked one to the shopping cart. In
// both cases the button is remembered, so that GiveFocusBackToPiece can select it again after a
// cancel.
void StuffManager::OnPieceClick(const std::string& key, bool unlocked, engine::Button* button) {
    isConfirmStuffPanelReady = false;
    if (unlocked)
        StartEquipConfirmation(key);
    else
        uiBuyAnyAccessoryOnClick(key);
    lastSelectedPieceBeforeOpenConfirm = button;
}

void StuffManager::OpenStuffListPanel() {
    Show(uiStuffListPanel, true);
    Focus(FirstButtonIn(uiStuffListPanelContent));
}

void StuffManager::EmptyStuffList() {
    // Detaching a child lowers childCount, which is what ends this loop. GetChild(0) is therefore
    // a different child each time.
    if (SceneObject* content = uiStuffListPanelContent.get())
        while (content->childCount() > 0) {
            SceneObject* child = content->GetChild(0);
            // Hidden at once, so that lookups by name before the end of the frame find the new buttons only.
            child->SetParent(nullptr);
            child->SetActive(false);
            engine::Scene::Destroy(child);
        }
    // The keys must go along with the buttons, or the next fill would look up and link pieces of
    // the category just left.
    allAddedUnlockedItems.clear();
}

// Returns the focus to the tile that opened the list. That tile is forgotten after one use;
// without it, the first category tile is selected instead.
void StuffManager::uiBtnCloseStuffListPanel_onClick() {
    EmptyStuffList();
    Show(uiStuffListPanel, false);
    ClearSelection();
    if (lastSelectedCategoryBeforeOpenList) {
        Focus(lastSelectedCategoryBeforeOpenList->sceneObject());
        lastSelectedCategoryBeforeOpenList = nullptr;
    } else {
        Focus(FirstButtonIn(uiStuffCategoriesPanelContent));
    }
}

// The remembered piece serves once: it is cleared after taking the focus, and a second call only
// clears the selection.
void StuffManager::GiveFocusBackToPiece() {
    ClearSelection();
    if (lastSelectedPieceBeforeOpenConfirm) {
        Focus(lastSelectedPieceBeforeOpenConfirm->sceneObject());
        lastSelectedPieceBeforeOpenConfirm = nullptr;
    }
}

// --- Buying ------------------------------------------------------------------------------------------------------

void StuffManager::uiBuyAnyAccessoryOnClick(const std::string& key) {
    // An unknown key opens nothing and leaves the cart as it was.
    const PieceOfStuffItem* piece = allPieces.Find(key);
    if (!piece) return;
    StarsManager* stars = StarsManager::Instance();
    const int64_t have = stars ? stars->nbStars : 0;
    const int price = GetHowManyStarsToUnlockStuffItem(key);
    // Only the text uses this balance; UnlockItem decides about the purchase itself. With 5 stars
    // and a price of 3, 2 are left and the plural "s" is filled in; with 1 or 0 left it stays
    // empty.
    const int64_t left = have - price;
    if (uiTxtShoppingCart)
        uiTxtShoppingCart->text =
            StarsManager::FormatText(Localized("TXT_SHOPPING_CART_LEVELS_AND_ACCESSORIES_DETAILS"),
                                     {piece->name, std::to_string(price), std::to_string(left), left >= 2 ? "s" : ""});
    Show(BuyAccessoryButtonsLayout, true);
    // The key travels on the OK button's tag, which is where uiBtnOKBuyAccessory_onClick reads it.
    // The tag must be written before the player can press OK.
    if (uiBtnOKBuyAccessory)
        if (auto* tag = uiBtnOKBuyAccessory->GetComponent<DataTag>()) tag->value1 = key;
    // The picture is fetched again only when the one shown has a name other than the key, so
    // reopening the cart for the same piece reuses it.
    if (uiImgObjectToBuy && (!uiImgObjectToBuy->sprite || uiImgObjectToBuy->sprite->name != key)) {
        uiImgObjectToBuy->sprite = Picture(key);
        uiImgObjectToBuy->preserveAspect = true;
    }
    Show(uiShoppingCartPanel, true);
    if (uiBtnOKBuyAccessory) Focus(uiBtnOKBuyAccessory->sceneObject());
}

// Completes the purchase for the key on the button's tag. The cart closes whether or not
// UnlockItem succeeds; on success the padlock and price are removed, the piece's listener is
// replaced and the equip confirmation follows at once.
void StuffManager::uiBtnOKBuyAccessory_onClick() {
    auto* tag = uiBtnOKBuyAccessory ? uiBtnOKBuyAccessory->GetComponent<DataTag>() : nullptr;
    const std::string key = tag ? tag->value1 : std::string();
    const bool bought = UnlockItem(key);
    Show(BuyAccessoryButtonsLayout, false);
    Show(uiShoppingCartPanel, false);
    // Not paid for, not worn: the piece stays behind its padlock.
    if (!bought) {
        GiveFocusBackToPiece();
        return;
    }
    for (const std::string& name : {"uiBtnBuyAccessory-" + key, "uiAccessoryLockedUnlocked-" + key})
        if (SceneObject* obj = FindInList(name)) {
            obj->SetActive(false);
            engine::Scene::Destroy(obj);
        }
    if (engine::Button* piece = lastSelectedPieceBeforeOpenConfirm.get()) {
        // The old listener still holds the piece as locked and would open the cart again. The new
        // one starts the equip confirmation directly.
        piece->onClick.RemoveAllListeners();
        engine::Ref<StuffManager> self(this);
        engine::Ref<engine::Button> ref(piece);
        piece->onClick.AddListener([self, key, ref] {
            if (!self) return;
            self->isConfirmStuffPanelReady = false;
            self->StartEquipConfirmation(key);
            self->lastSelectedPieceBeforeOpenConfirm = ref;
        });
    }
    // The remembered piece button is kept here, so cancelling the confirmation still returns the
    // focus to the piece just bought.
    StartEquipConfirmation(key);
}

void StuffManager::uiBtnCancelBuyAccessory_onClick() {
    Show(BuyAccessoryButtonsLayout, false);
    Show(uiShoppingCartPanel, false);
    GiveFocusBackToPiece();
}

// --- Equipping ---------------------------------------------------------------------------------------------------

void StuffManager::StartEquipConfirmation(const std::string& key) {
    StartRoutine("SetConfirmEquipStuffPanelAndOpenIt", SetConfirmEquipStuffPanelAndOpenIt(key));
}

// Fills and opens the confirmation for one piece, then marks it ready at the end of the frame. The
// key is taken by value because a routine can outlive the string its caller passed by reference.
engine::Routine StuffManager::SetConfirmEquipStuffPanelAndOpenIt(std::string key) {
    const PieceOfStuffItem* found = allPieces.Find(key);
    if (!found) co_return;
    const PieceOfStuffItem piece = *found;
    const std::string categoryName(EnumName(piece.category));
    const std::string* equipped = equipment.Find(piece.category);
    // A search from the end limited to position 0 is a test for a prefix: "no_hat" passes, while
    // "casino_hat" does not.
    const bool takingOff = key.rfind("no_", 0) == 0;
    // The slot already holds this empty piece, so there is nothing to confirm and the list simply
    // closes.
    if (takingOff && equipped && *equipped == key) {
        uiBtnCloseStuffListPanel_onClick();
        co_return;
    }

    if (uiImgStuffToEquipVisual) {
        uiImgStuffToEquipVisual->sprite = Picture(key);
        uiImgStuffToEquipVisual->type = engine::Image::Type::Simple;
        uiImgStuffToEquipVisual->preserveAspect = true;
    }
    if (uiTxtConfirmEquipStuff) {
        if (takingOff) {
            // When taking something off, the text names the piece now worn, not the "no_" entry
            // that was pressed. It is left empty if that piece is unknown.
            const PieceOfStuffItem* worn = equipped ? allPieces.Find(*equipped) : nullptr;
            uiTxtConfirmEquipStuff->text = StarsManager::FormatText(Localized("TXT_CONFIRM_REMOVE_STUFF_DETAILS"),
                                                                    {worn ? worn->name : std::string()});
        } else {
            uiTxtConfirmEquipStuff->text = StarsManager::FormatText(Localized("TXT_CONFIRM_EQUIP_STUFF_DETAILS"),
                                                                    {CategoryTitle(piece.category), piece.name});
        }
    }
    if (uiBtnOKConfirmEquipStuff)
        if (auto* tag = uiBtnOKConfirmEquipStuff->GetComponent<DataTag>()) {
            // uiBtnOKConfirmEquipStuff_onClick finds the piece again through this first value
            // alone.
            tag->value1 = key;
            tag->value2 = piece.name;
            tag->value3 = categoryName;
            tag->value4 = piece.description;
        }

    // The slider always starts at the category's colour, shown or not: confirming keeps what it holds.
    engine::Slider* slider = colorSlider ? colorSlider->slider.get() : nullptr;
    const float* position = allCategoriesEquipedColorIndex.Find(piece.category);
    if (slider && position) slider->SetValue(*position);
    // Called directly, so the value reaches ColorSlider even when SetValue changed nothing.
    if (colorSlider && slider) colorSlider->OnValueChanged(slider->value());
    // Nothing to colour: the empty slot, and the bare frog, which keeps its own colours.
    const bool colourable = !ShowsNothing(key);
    // White has to come after OnValueChanged, so that it is the last colour set here for a picture
    // without a slider.
    if (!colourable && uiImgStuffToEquipVisual) uiImgStuffToEquipVisual->color = engine::Color::white();
    if (slider) slider->sceneObject()->SetActive(colourable);
    Show(uiConfirmEquipStuffPanel, true);
    // The focus goes to the slider when there is a colour to choose, otherwise to OK, so a submit
    // press always has a target if either exists.
    if (colourable && slider)
        Focus(slider->sceneObject());
    else if (uiBtnOKConfirmEquipStuff)
        Focus(uiBtnOKConfirmEquipStuff->sceneObject());

    // Update accepts a submit on the slider only once the panel is ready. Waiting for the end of
    // the frame keeps the press that opened the panel from confirming it as well.
    co_await engine::EndOfFrame();
    isConfirmStuffPanelReady = true;
}

// Applies the choice: stores the slider position, updates the category's panel, changes the scene
// and closes the list. If the tag or the piece is missing, the confirmation just closes and
// nothing is equipped.
void StuffManager::uiBtnOKConfirmEquipStuff_onClick() {
    auto* tag = uiBtnOKConfirmEquipStuff ? uiBtnOKConfirmEquipStuff->GetComponent<DataTag>() : nullptr;
    const PieceOfStuffItem* found = tag ? allPieces.Find(tag->value1) : nullptr;
    if (found) {
        const PieceOfStuffItem piece = *found;
        engine::Slider* slider = colorSlider ? colorSlider->slider.get() : nullptr;
        // A position is replaced only for categories that already have one; the others never gain
        // an entry here.
        if (allCategoriesEquipedColorIndex.Contains(piece.category) && slider)
            allCategoriesEquipedColorIndex.Set(piece.category, slider->value());
        engine::Color color = engine::Color::white();
        std::shared_ptr<engine::Sprite> picture;
        if (uiImgStuffToEquipVisual) {
            // Colour and picture are taken from the preview, so what is equipped matches what the
            // player was shown.
            color = uiImgStuffToEquipVisual->color;
            picture = uiImgStuffToEquipVisual->sprite;
        }
        SetCategoryEquipedObjectPanel(piece.category, piece.key, color, picture, true);
        SetEquipmentOfCategoryInScene(piece.category);
        // Closing the list also moves the focus back to the category tile.
        uiBtnCloseStuffListPanel_onClick();
    }
    isConfirmStuffPanelReady = false;
    Show(uiConfirmEquipStuffPanel, false);
}

void StuffManager::uiBtnCloseConfirmEquipStuffPanel_onClick() {
    Show(uiConfirmEquipStuffPanel, false);
    GiveFocusBackToPiece();
    isConfirmStuffPanelReady = false;
}

// --- Every frame -------------------------------------------------------------------------------------------------

void StuffManager::SetRepeatRate(float perSecond, bool onlyFrom60) {
    engine::StandaloneInputModule* module = standaloneInputModule.get();
    if (!module) return;
    // With onlyFrom60 the rate changes only if it is exactly 60, so a rate set elsewhere, say 10,
    // is left alone. Without it, any rate other than 60 is replaced.
    if (onlyFrom60 ? module->inputActionsPerSecond == 60 : module->inputActionsPerSecond != 60)
        module->inputActionsPerSecond = perSecond;
}

void StuffManager::Update() {
    if (!isInitialized) return;
    std::lock_guard lock(syncObj());
    // The cart may have been closed by another screen's back press: its buttons must not show on another purchase.
    if (!Shown(uiShoppingCartPanel) && Shown(BuyAccessoryButtonsLayout)) Show(BuyAccessoryButtonsLayout, false);

    // A submit on the slider only raises this flag; the confirmation itself runs in the next
    // Update, through the same handler as the OK button.
    if (mustCloseConfirmPanel) {
        mustCloseConfirmPanel = false;
        uiBtnOKConfirmEquipStuff_onClick();
    } else {
        engine::EventSystem* events = Events();
        SceneObject* current = events ? events->currentSelectedGameObject() : nullptr;
        engine::Slider* slider = colorSlider ? colorSlider->slider.get() : nullptr;
        const bool onSlider =
            Shown(uiConfirmEquipStuffPanel) && current && slider && current == slider->sceneObject() &&
            !(uiBtnOKConfirmEquipStuff && current == uiBtnOKConfirmEquipStuff->sceneObject()) &&
            !(uiBtnCancelConfirmEquipStuff && current == uiBtnCancelConfirmEquipStuff->sceneObject()) &&
            isConfirmStuffPanelReady;
        if (onSlider && submitPressed && submitPressed()) {
            // The fast repeat ends before the panel closes, so it does not carry over to the
            // buttons that get the focus next.
            SetRepeatRate(2, true);
            mustCloseConfirmPanel = true;
        } else if (onSlider) {
            // Sweeping the colours: a held direction repeats every frame.
            SetRepeatRate(60, false);
        } else {
            SetRepeatRate(2, true);
        }
    }

    // Back closes the innermost panel of these screens, one a press; the other screens' backs are theirs.
    if (!Shown(uiStuffCategoriesPanel) || !backPressed || !backPressed()) return;
    // The order runs from the innermost panel outwards. The list is still open beneath the
    // confirmation, so testing it first would close the wrong panel.
    if (Shown(uiConfirmEquipStuffPanel)) {
        Show(uiConfirmEquipStuffPanel, false);
        isConfirmStuffPanelReady = false;
        GiveFocusBackToPiece();
    } else if (Shown(uiShoppingCartPanel) && Shown(uiStuffListPanel)) {
        uiBtnCancelBuyAccessory_onClick();
    } else if (Shown(uiStuffListPanel)) {
        uiBtnCloseStuffListPanel_onClick();
    } else {
        Show(uiStuffCategoriesPanel, false);
        // The focus is left alone if the customise button already has it.
        if (uiBtnCustomize && (!Events() || Events()->currentSelectedGameObject() != uiBtnCustomize->sceneObject()))
            Focus(uiBtnCustomize->sceneObject());
    }
}

}  // namespace Korvane::Tessalon
