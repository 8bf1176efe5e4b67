#pragma once
// The frog's equipment: the catalogue of pieces and their pictures, which pieces the player owns, what each
// category wears and in which colour, the pieces shown on the frog (and the gloves raised in a jump), the three
// saved strings, and the customisation screens on which the player browses, buys and equips pieces.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/base/LanguagesEnum.h"
#include "game/core/base/Singleton.h"
#include "game/core/base/StuffCategoryEnum.h"
#include "game/economy/OrderedDictionary.h"
#include "game/economy/PieceOfStuffItem.h"

namespace engine {
class AssetBundle;
class Button;
class Image;
class SceneObject;
class Sprite;
class SpriteRenderer;
class StandaloneInputModule;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class ColorSlider;

class StuffManager : public Singleton<StuffManager> {
public:
    // Shared by the whole class; re-entrant because the catalogue's loading holds it across its waits.
    static std::recursive_mutex& syncObj();

    int playerId = 0;  // the input player whose "UISubmit" and "UICancel" are read

    // The visible catalogue pieces by key, in catalogue order.
    OrderedDictionary<std::string, PieceOfStuffItem> allPieces;
    // Lower-cased key -> bought or free. Keys the catalogue no longer lists are kept and saved again.
    OrderedDictionary<std::string, bool> unlockedPiecesOfStuff;
    OrderedDictionary<StuffCategoryEnum, std::string> equipment;
    OrderedDictionary<StuffCategoryEnum, float> allCategoriesEquipedColorIndex;
    std::map<std::string, int> nbStarsToUnlockAccessory;
    // Every visible piece's picture by key, and "jumping_" + key for gloves.
    std::map<std::string, std::shared_ptr<engine::Sprite>> allLoadedAssetsSprites;
    std::shared_ptr<engine::Sprite> gloves_normal, gloves_jumping;
    std::shared_ptr<engine::Sprite> lockedSprite, unlockedSprite, starSprite;
    std::shared_ptr<engine::AssetBundle> stuffbundle, uibundle, spritesbundle;
    bool isInitialized = false;

    // On the frog, set in the scene. The seat's is the frog's cloud; the right glove is the left glove's picture
    // mirrored on a second renderer.
    engine::Ref<engine::SpriteRenderer> glassesSR, hatSR, glovesSR, pantsSR;
    engine::Ref<engine::SpriteRenderer> characterSR, seatSR, tatooSR, wingsSR, glovesMirrorSR;
    engine::Ref<ColorSlider> colorSlider;

    // The screens, set in the scene.
    engine::Ref<engine::Button> uiBtnCustomize;
    engine::Ref<engine::SceneObject> uiStuffCategoriesPanel, uiStuffCategoriesPanelContent;
    engine::Ref<engine::Button> uiBtnCloseStuffCategoriesPanel;
    engine::Ref<engine::SceneObject> uiStuffListPanel, uiStuffListPanelContent;
    engine::Ref<engine::Text> uiTxtStuffChoosePiece;
    engine::Ref<engine::Button> uiBtnCloseStuffListPanel;
    engine::Ref<engine::SceneObject> uiConfirmEquipStuffPanel;
    engine::Ref<engine::Text> uiTxtConfirmEquipStuff;
    engine::Ref<engine::Image> uiImgStuffToEquipVisual;
    engine::Ref<engine::Button> uiBtnOKConfirmEquipStuff, uiBtnCancelConfirmEquipStuff;
    engine::Ref<engine::SceneObject> uiShoppingCartPanel;
    engine::Ref<engine::Image> uiImgObjectToBuy;
    engine::Ref<engine::Text> uiTxtShoppingCart;
    engine::Ref<engine::SceneObject> BuyAccessoryButtonsLayout;
    engine::Ref<engine::Button> uiBtnOKBuyAccessory, uiBtnCancelBuyAccessory;
    engine::Ref<engine::StandaloneInputModule> standaloneInputModule;
    // The tiles and piece buttons built at run time are laid out in units this many canvas units wide.
    float uiUnit = 1;
    // The tiles' and piece buttons' colour under their pictures (white pieces need a tinted ground).
    engine::Color tileColor = engine::Color::white();

    // The screens' state.
    std::map<StuffCategoryEnum, engine::Ref<engine::SceneObject>> allCategoriesMainPanels;
    std::map<StuffCategoryEnum, engine::Ref<engine::Image>> allCategoriesEquipedPanels;
    std::map<StuffCategoryEnum, std::shared_ptr<engine::Sprite>> allCategoriesEquipedPanelVisuals;
    std::vector<std::string> allAddedUnlockedItems;  // the list's pieces, locked ones included
    engine::Ref<engine::Button> lastSelectedCategoryBeforeOpenList;
    engine::Ref<engine::Button> lastSelectedPieceBeforeOpenConfirm;
    bool isConfirmStuffPanelReady = false;
    bool mustCloseConfirmPanel = false;

    // This frame's input: the input player's "UISubmit"; its "UICancel" or the Escape key. Replaceable by tests.
    std::function<bool()> submitPressed, backPressed;

    // Loading events announced to the loading bar: one per category, and seven more.
    int GetInitialLoadingEventsNumber() const;

    // The three saved strings: {"items":[{"key":…,"value":…},…]} in each map's order.
    std::string GetJsonEquipment() const;
    std::string GetJsonColors() const;
    std::string GetJsonUnlockedPieces() const;
    void SetEquipmentFromSavedGame(const std::string& jsonequipment, const std::string& jsoncolors);
    void SetUnlockedPiecesFromSavedGame(const std::string& jsonunlockedPieces);
    void RestoreEquipment();
    void RestoreUnlockedPieces();
    void ClearUnlockedPiecesOfStuff();
    void ClearEquipment();

    // Loads the catalogue of that language and every visible piece's pictures, one at a time.
    engine::Routine LoadAllPieces(LanguagesEnum language);

    // Nothing until initialised, and for a key the catalogue does not list.
    std::optional<PieceOfStuffItem> GetItem(const std::string& key);
    bool IsUnlocked(const std::string& key) const;
    // -1 for a key without a price.
    int GetHowManyStarsToUnlockStuffItem(const std::string& key) const;
    bool IsStuffItemUnlockable(const std::string& key) const;
    // Pays the price from the wallet and saves; false, with nothing changed, when the wallet cannot pay.
    bool UnlockItem(const std::string& key);

    void SetEquipmentOfCategoryInScene(StuffCategoryEnum category);
    // Records the category's piece and shows it on the category's tile; saves when store is set.
    void SetCategoryEquipedObjectPanel(StuffCategoryEnum category, const std::string& key, engine::Color color,
                                       std::shared_ptr<engine::Sprite> picture, bool store);
    engine::Image* GetCategoryEquipedObjectPanel(StuffCategoryEnum category) const;

    // The gloves raised while the frog jumps, and back.
    void SetJumpingEquipment();
    void UnsetJumpingEquipment();

    // "glidy", "cloud" and every key that begins with "no_": always unlocked.
    static bool IsFreePiece(const std::string& key);
    // A piece that shows nothing on the frog: "glidy" (the bare frog) and the "no_" pieces.
    static bool ShowsNothing(const std::string& key);
    static std::string DefaultPiece(StuffCategoryEnum category);
    // What a piece's tile shows at a colour position: the bare frog and the empty slots as drawn.
    static engine::Color PieceColor(const std::string& key, float position);
    // A colour position as saved: a whole one without a decimal point.
    static std::string PositionText(float position);
    static std::optional<float> ReadPosition(const std::string& text);

    // The screens.
    void uiBtnCustomize_onClick();
    void uiBtnCloseStuffCategoriesPanel_onClick();
    engine::Routine CreateCategoriesButtons();
    void FeedStuffListPanelWithItems(StuffCategoryEnum category);
    void AddItemToStuffListPanel(const PieceOfStuffItem& item, bool unlocked);
    void OpenStuffListPanel();
    void EmptyStuffList();
    void uiBtnCloseStuffListPanel_onClick();
    void uiBuyAnyAccessoryOnClick(const std::string& key);
    void uiBtnOKBuyAccessory_onClick();
    void uiBtnCancelBuyAccessory_onClick();
    engine::Routine SetConfirmEquipStuffPanelAndOpenIt(std::string key);
    void uiBtnOKConfirmEquipStuff_onClick();
    void uiBtnCloseConfirmEquipStuffPanel_onClick();

    void Start() override;
    void Update() override;

private:
    engine::Routine StartUp();
    engine::Routine Initialisation();
    void Bind(const engine::Ref<engine::Button>& button, void (StuffManager::*handler)());
    void BindPanelButtons();
    void BindConfirmButtons();
    void OpenCategory(StuffCategoryEnum category, engine::Button* tile);
    void OnPieceClick(const std::string& key, bool unlocked, engine::Button* button);
    void GiveFocusBackToPiece();
    void StartEquipConfirmation(const std::string& key);
    void SetRepeatRate(float perSecond, bool onlyFrom60);
    std::shared_ptr<engine::Sprite> Picture(const std::string& name) const;
    engine::SceneObject* FindInList(const std::string& name) const;
};

}  // namespace Korvane::Tessalon
