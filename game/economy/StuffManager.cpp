/*
 * Loads the equipment catalogue and its pictures from asset bundles, restores what the player owns
 * and wears, and puts the worn pieces on the frog and on the category tiles. Start launches
 * StartUp, which waits for the services it depends on and then runs Initialisation: catalogue
 * first, then ownership and equipment, then tiles and prices. The catalogue, the ownership map,
 * the equipment map and the colour map are the shared state; the restoring methods fill them from
 * saved strings and the GetJson methods turn them back into such strings. Ownership is keyed in
 * lower case, while prices and catalogue pieces are looked up by the key exactly as given.
 */
#include "game/economy/StuffManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRequest.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/core/base/EnumNames.h"
#include "game/economy/ColorSlider.h"
#include "game/economy/DictionaryData.h"
#include "game/economy/PieceOfStuffData.h"
#include "game/economy/StarsManager.h"
#include "game/persistence/SavedGameManager.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool Blank(const std::string& s) {
    // An empty string counts as blank too, because all_of is true for an empty range.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// The text is lower-cased first, so the "True" and "False" written by GetJsonUnlockedPieces read
// back. Other text gives no value rather than false, and the caller can then skip the entry.
std::optional<bool> ReadBool(const std::string& text) {
    const std::string v = Lower(text);
    if (v == "true") return true;
    if (v == "false") return false;
    return std::nullopt;
}

// Looks the player up afresh on each call and returns a pointer the caller does not own. Null
// means that the input manager is not ready or has no player with this id, so callers must test
// it.
engine::Player* InputPlayer(int id) {
    engine::InputManager& im = engine::InputManager::Get();
    if (!im.isReady()) return nullptr;
    for (const auto& p : im.players())
        if (p->id == id) return p.get();
    return nullptr;
}

void Save() {
    // Without a saved game manager the request is dropped silently; the change then lives in
    // memory only.
    if (SavedGameManager* saved = SavedGameManager::Instance()) saved->StartSave();
}

}  // namespace

std::recursive_mutex& StuffManager::syncObj() {
    // A function-local static is built on first use, and the language makes that construction
    // thread-safe, so no start-up order has to be kept.
    static std::recursive_mutex lock;
    return lock;
}

// Must stay in step with the Report calls: LoadAllPieces makes three and Initialisation makes
// four, which gives the seven. Adding or removing a Report means changing this number as well.
int StuffManager::GetInitialLoadingEventsNumber() const {
    // The catalogue read and parsed, its pictures, the two restores, the price map's two, and one tile a category.
    return EnumCount<StuffCategoryEnum>() + 7;
}

bool StuffManager::IsFreePiece(const std::string& key) {
    // rfind with start position 0 can match only at the beginning, so it is a prefix test:
    // "no_hat" passes and "piano_hat" does not.
    return key == "glidy" || key == "cloud" || key.rfind("no_", 0) == 0;
}

// "cloud" is left out on purpose of the drawing rules: it is free like the others, but it is drawn
// and takes the slider's colour.
bool StuffManager::ShowsNothing(const std::string& key) { return key == "glidy" || key.rfind("no_", 0) == 0; }

std::string StuffManager::DefaultPiece(StuffCategoryEnum category) {
    switch (category) {
        case StuffCategoryEnum::character:
            return "glidy";
        case StuffCategoryEnum::seat:
            return "cloud";
        default:
            // The key is built from the enumerator's name, so it starts with "no_" and is
            // therefore both free and undrawn. Renaming an enumerator changes this key.
            return "no_" + std::string(EnumName(category));
    }
}

engine::Color StuffManager::PieceColor(const std::string& key, float position) {
    return ShowsNothing(key) ? engine::Color::white() : ColorSlider::GetColorFromSliderValue(position);
}

std::string StuffManager::PositionText(float position) {
    // The finite test and the 1e9 limit keep the cast to int64_t within range; converting a float
    // that does not fit is undefined. A larger whole value falls through to to_chars.
    if (std::isfinite(position) && position == std::round(position) && std::fabs(position) < 1e9f)
        return std::to_string(int64_t(position));
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, position);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// Accepts a number only if it fills the whole text apart from surrounding spaces. " +0.5 " gives
// 0.5, while "0.5px" and "0,5" give nothing because parsing stops before the end.
std::optional<float> StuffManager::ReadPosition(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    // from_chars accepts a leading minus but not a plus, and it does not skip spaces, so both are
    // removed by hand first.
    if (begin < end && *begin == '+') ++begin;
    float value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // "nan" and "inf" read as numbers but are no place on the slider.
    if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// --- Start-up ---------------------------------------------------------------------------------------------------

void StuffManager::Start() {
    // The callbacks capture this copy and not the manager itself, so a playerId changed after
    // Start has no effect on them.
    const int id = playerId;
    // Only an empty callback is filled in, so one installed before Start is kept.
    if (!submitPressed)
        submitPressed = [id] {
            engine::Player* p = InputPlayer(id);
            return p && p->GetButtonDown("UISubmit");
        };
    if (!backPressed)
        backPressed = [id] {
            // Escape is tested before the player is looked up, so it works even when no input
            // player is available.
            if (engine::Input::GetKeyDown(engine::Keys::Escape)) return true;
            engine::Player* p = InputPlayer(id);
            return p && p->GetButtonDown("UICancel");
        };
    StartRoutine("StartUp", StartUp());
}

engine::Routine StuffManager::StartUp() {
    // The instances are fetched again on each check because any of them may not exist yet in the
    // first frames. Everything below relies on this wait: bundles, language, stars and saved game
    // are read without another readiness check.
    auto ready = [] {
        AssetsLoadingHelper* assets = AssetsLoadingHelper::Instance();
        LocalizationManager* texts = LocalizationManager::Instance();
        StarsManager* stars = StarsManager::Instance();
        SavedGameManager* saved = SavedGameManager::Instance();
        return assets && assets->isInitialized && texts && texts->GetIsReady() && stars && stars->isInitialized &&
               LoadingProgress::ScreenInitialized() && saved && saved->isInitialized;
    };
    while (!ready()) co_await engine::NextFrame();

    BindPanelButtons();
    AssetsLoadingHelper* assets = AssetsLoadingHelper::Instance();
    stuffbundle = assets->GetLoadedAssetBundle(AssetsBundlesEnum::stuff);
    uibundle = assets->GetLoadedAssetBundle(AssetsBundlesEnum::ui);
    spritesbundle = assets->GetLoadedAssetBundle(AssetsBundlesEnum::sprites);
    // All three requests are started before the first wait, so their loading can overlap. A
    // missing bundle leaves its requests null, and the matching sprite members keep their value.
    std::shared_ptr<engine::AssetRequest> locked, unlocked, star;
    if (uibundle) {
        locked = uibundle->LoadAssetAsync<engine::Sprite>("lock-locked");
        unlocked = uibundle->LoadAssetAsync<engine::Sprite>("lock-unlocked");
    }
    if (spritesbundle) star = spritesbundle->LoadAssetAsync<engine::Sprite>("etoile");
    for (auto* request : {&locked, &unlocked, &star})
        while (*request && !(*request)->isDone()) co_await engine::NextFrame();
    if (locked) lockedSprite = locked->asset<engine::Sprite>();
    if (unlocked) unlockedSprite = unlocked->asset<engine::Sprite>();
    if (star) starSprite = star->asset<engine::Sprite>();

    co_await Initialisation();
}

engine::Routine StuffManager::Initialisation() {
    // The restoring methods merge into these maps, so leftovers from an earlier run would survive
    // without this clearing. The loaded pictures are not cleared, and LoadAllPieces keeps those
    // already there.
    allPieces.Clear();
    unlockedPiecesOfStuff.Clear();
    equipment.Clear();
    allCategoriesEquipedColorIndex.Clear();
    nbStarsToUnlockAccessory.clear();
    allCategoriesMainPanels.clear();
    allCategoriesEquipedPanels.clear();
    allCategoriesEquipedPanelVisuals.clear();
    allAddedUnlockedItems.clear();

    LocalizationManager* texts = LocalizationManager::Instance();
    co_await LoadAllPieces(texts ? texts->currentLanguage : LanguagesEnum::fr);

    // Must follow LoadAllPieces: the free pieces and a new game's ownership entries are found by
    // walking the catalogue.
    RestoreUnlockedPieces();
    LoadingProgress::Report(1);
    RestoreEquipment();
    LoadingProgress::Report(1);

    co_await CreateCategoriesButtons();

    LoadingProgress::Report(1);
    // Pieces absent from this map have no price: GetHowManyStarsToUnlockStuffItem answers -1 for
    // them and UnlockItem refuses them.
    for (const auto& [key, piece] : allPieces)
        if (piece.visible) nbStarsToUnlockAccessory[key] = piece.cost;
    LoadingProgress::Report(1);

    BindConfirmButtons();
    // Hidden before the rebuild, so that the layout is computed without these buttons.
    if (BuyAccessoryButtonsLayout) BuyAccessoryButtonsLayout->SetActive(false);
    engine::LayoutRebuilder::MarkDirty();
    engine::LayoutRebuilder::RebuildAll();
    // Set last because GetItem returns nothing until then; callers thus never see a catalogue
    // whose first set-up is only half done.
    isInitialized = true;
}

engine::Routine StuffManager::LoadAllPieces(LanguagesEnum language) {
    // The lock lives in the coroutine and stays held across each wait. A recursive_mutex must be
    // released by the thread that took it, so the routine has to be resumed on that same thread.
    // GetItem called there meanwhile can enter, while another thread blocks until loading ends.
    std::unique_lock lock(syncObj());
    allPieces.Clear();

    std::string text;
    if (stuffbundle) {
        std::shared_ptr<engine::AssetRequest> request =
            stuffbundle->LoadAssetAsync<engine::TextAsset>(std::string(EnumName(language)));
        while (!request->isDone()) co_await engine::NextFrame();
        if (auto asset = request->asset<engine::TextAsset>()) text = asset->text;
    }
    if (text.empty())
        engine::Log::Error("Korvane.Tessalon.StuffManager: no equipment catalogue \"" +
                           std::string(EnumName(language)) + "\" in the stuff bundle; there is nothing to wear");
    LoadingProgress::Report(1);
    // A missing bundle or asset leaves the text empty. The reports around this line are made in
    // that case too, so the loading count still adds up.
    const std::optional<PieceOfStuffData> data = PieceOfStuffData::FromJson(text);
    LoadingProgress::Report(1);

    if (data)
        for (const PieceOfStuffItem& piece : data->items) {
            // Hidden pieces never enter the catalogue, so they get neither a picture nor a price
            // here. Ownership saved for them is still kept.
            if (!piece.visible) continue;
            allPieces.Set(piece.key, piece);
            std::vector<std::string> names = {piece.key};
            // Gloves need a second picture for the jump: a key "red" loads "red" and
            // "jumping_red". SetEquipmentOfCategoryInScene builds the same name to find it again.
            if (piece.category == StuffCategoryEnum::gloves) names.push_back("jumping_" + piece.key);
            for (const std::string& name : names) {
                if (!stuffbundle) break;
                std::shared_ptr<engine::AssetRequest> request = stuffbundle->LoadAssetAsync<engine::Sprite>(name);
                while (!request->isDone()) co_await engine::NextFrame();
                // emplace leaves an existing entry alone, so after a second load, for instance in
                // another language, the first picture stays.
                allLoadedAssetsSprites.emplace(name, request->asset<engine::Sprite>());
            }
        }
    LoadingProgress::Report(1);
}

// --- Restoring and saving ---------------------------------------------------------------------------------------

void StuffManager::RestoreUnlockedPieces() {
    std::optional<TessalonSavedGame> record;
    if (SavedGameManager* saved = SavedGameManager::Instance()) record = saved->GetLastRestoredSavedGame();
    // A blank string is treated like no saved game at all, and ownership then starts from the
    // catalogue.
    if (record && !Blank(record->unlockedPiecesOfStuff)) {
        SetUnlockedPiecesFromSavedGame(record->unlockedPiecesOfStuff);
        return;
    }
    unlockedPiecesOfStuff.Clear();
    // Each catalogue piece gets an entry, true only for the free ones, so the saved string also
    // lists the pieces still locked.
    for (const auto& [key, piece] : allPieces) unlockedPiecesOfStuff.Set(Lower(key), IsFreePiece(key));
}

// Merges into the map instead of replacing it; callers wanting a fresh state must clear it first.
// Entries whose value is neither true nor false are skipped.
void StuffManager::SetUnlockedPiecesFromSavedGame(const std::string& jsonunlockedPieces) {
    if (std::optional<DictionaryData> data = DictionaryData::FromJson(jsonunlockedPieces))
        for (const DictionaryItem& item : data->items)
            if (std::optional<bool> value = ReadBool(item.value)) unlockedPiecesOfStuff.Set(Lower(item.key), *value);
    // Done after the saved entries so that it wins over them: a free piece saved as "False" is
    // unlocked again.
    for (const auto& [key, piece] : allPieces)
        if (IsFreePiece(key)) unlockedPiecesOfStuff.Set(Lower(key), true);
}

void StuffManager::RestoreEquipment() {
    std::optional<TessalonSavedGame> record;
    if (SavedGameManager* saved = SavedGameManager::Instance()) record = saved->GetLastRestoredSavedGame();
    // The equipment is only read together with its colours.
    if (record && !Blank(record->equipment) && !Blank(record->equipmentColors)) {
        SetEquipmentFromSavedGame(record->equipment, record->equipmentColors);
        return;
    }
    equipment.Clear();
    allCategoriesEquipedColorIndex.Clear();
    for (StuffCategoryEnum category : EnumValues<StuffCategoryEnum>()) {
        equipment.Set(category, DefaultPiece(category));
        allCategoriesEquipedColorIndex.Set(category, 0);
    }
}

// Merges the saved entries, fills the gaps with defaults, then refreshes frog and tiles.
// Categories that EnumParse does not recognise are skipped. An unreadable colour leaves the
// category's present position, or 0 if it has none.
void StuffManager::SetEquipmentFromSavedGame(const std::string& jsonequipment, const std::string& jsoncolors) {
    if (std::optional<DictionaryData> data = DictionaryData::FromJson(jsonequipment))
        for (const DictionaryItem& item : data->items)
            if (std::optional<StuffCategoryEnum> category = EnumParse<StuffCategoryEnum>(item.key))
                equipment.Set(*category, Lower(item.value));
    if (std::optional<DictionaryData> data = DictionaryData::FromJson(jsoncolors))
        for (const DictionaryItem& item : data->items)
            if (std::optional<StuffCategoryEnum> category = EnumParse<StuffCategoryEnum>(item.key))
                if (std::optional<float> position = ReadPosition(item.value))
                    allCategoriesEquipedColorIndex.Set(*category, *position);
    // Runs over all categories before anything is shown, so the loop below finds both a piece and
    // a position for each one.
    for (StuffCategoryEnum category : EnumValues<StuffCategoryEnum>()) {
        if (!equipment.Contains(category)) equipment.Set(category, DefaultPiece(category));
        if (!allCategoriesEquipedColorIndex.Contains(category)) allCategoriesEquipedColorIndex.Set(category, 0);
    }
    for (StuffCategoryEnum category : EnumValues<StuffCategoryEnum>()) {
        SetEquipmentOfCategoryInScene(category);
        const std::string* key = equipment.Find(category);
        const float* position = allCategoriesEquipedColorIndex.Find(category);
        std::shared_ptr<engine::Sprite> picture = key ? Picture(*key) : nullptr;
        // Passes false for store, since restoring must not trigger a save. During Initialisation
        // the tile map has just been emptied, so this call returns without effect and only the
        // frog is dressed.
        if (key && position && picture)
            SetCategoryEquipedObjectPanel(category, *key, PieceColor(*key, *position), picture, false);
    }
}

namespace {
// The two converters turn a key and a value into text, which lets the three saved maps share one
// format. Items keep the map's own order.
template <class Map, class KeyText, class ValueText>
std::string ToJson(const Map& map, KeyText keyText, ValueText valueText) {
    DictionaryData data;
    for (const auto& [key, value] : map) data.items.push_back({keyText(key), valueText(value)});
    return data.ToJson();
}
}  // namespace

std::string StuffManager::GetJsonEquipment() const {
    // Categories are saved by enumerator name and read back with EnumParse, so a renamed
    // enumerator no longer matches what older saves contain.
    return ToJson(
        equipment, [](StuffCategoryEnum c) { return std::string(EnumName(c)); },
        [](const std::string& key) { return key; });
}

std::string StuffManager::GetJsonColors() const {
    return ToJson(
        allCategoriesEquipedColorIndex, [](StuffCategoryEnum c) { return std::string(EnumName(c)); },
        [](float position) { return PositionText(position); });
}

std::string StuffManager::GetJsonUnlockedPieces() const {
    return ToJson(
        unlockedPiecesOfStuff, [](const std::string& key) { return key; },
        [](bool unlocked) { return std::string(unlocked ? "True" : "False"); });
}

void StuffManager::ClearUnlockedPiecesOfStuff() {
    // Cleared first because the saved-game path only adds and overwrites entries. What the last
    // restored game lists as unlocked then comes back.
    unlockedPiecesOfStuff.Clear();
    RestoreUnlockedPieces();
}

void StuffManager::ClearEquipment() {
    // Both maps must be empty before the call: it gives defaults only to categories that have no
    // entry, so old pieces would otherwise stay on.
    equipment.Clear();
    allCategoriesEquipedColorIndex.Clear();
    SetEquipmentFromSavedGame("", "");
}

// --- The catalogue and buying -----------------------------------------------------------------------------------

std::optional<PieceOfStuffItem> StuffManager::GetItem(const std::string& key) {
    std::lock_guard lock(syncObj());
    if (!isInitialized) return std::nullopt;
    const PieceOfStuffItem* piece = allPieces.Find(key);
    // Returns a copy, so the caller holds no pointer into a catalogue that a later load clears.
    return piece ? std::optional<PieceOfStuffItem>(*piece) : std::nullopt;
}

// A key with no entry and a key stored as false both count as locked.
bool StuffManager::IsUnlocked(const std::string& key) const {
    const bool* unlocked = unlockedPiecesOfStuff.Find(Lower(key));
    return unlocked && *unlocked;
}

int StuffManager::GetHowManyStarsToUnlockStuffItem(const std::string& key) const {
    auto it = nbStarsToUnlockAccessory.find(key);
    return it == nbStarsToUnlockAccessory.end() ? -1 : it->second;
}

// Only asks and takes nothing. With a price of 5, a wallet of 5 stars is enough and 4 is not; a
// piece already owned gives false whatever the wallet holds.
bool StuffManager::IsStuffItemUnlockable(const std::string& key) const {
    const int price = GetHowManyStarsToUnlockStuffItem(key);
    if (price < 0 || IsUnlocked(key)) return false;
    StarsManager* stars = StarsManager::Instance();
    return stars && stars->nbStars >= price;
}

bool StuffManager::UnlockItem(const std::string& key) {
    const int price = GetHowManyStarsToUnlockStuffItem(key);
    StarsManager* stars = StarsManager::Instance();
    // A key without a price is nothing the shop sells.
    if (price < 0 || !stars || !stars->SubstractStars(price)) return false;
    // Reached only once the stars are paid. The payment is the last test in the condition above,
    // so an unpriced key costs nothing, and the save comes after both changes.
    unlockedPiecesOfStuff.Set(Lower(key), true);
    Save();
    return true;
}

// --- On the frog -------------------------------------------------------------------------------------------------

std::shared_ptr<engine::Sprite> StuffManager::Picture(const std::string& name) const {
    // find is used rather than the index operator, which would add empty entries. Null covers both
    // a name never loaded and one whose loading gave no picture.
    auto it = allLoadedAssetsSprites.find(name);
    return it == allLoadedAssetsSprites.end() ? nullptr : it->second;
}

// Reads the maps and changes only the renderers and the two cached glove pictures, so equipment
// and colour must be recorded before the call.
void StuffManager::SetEquipmentOfCategoryInScene(StuffCategoryEnum category) {
    const std::string* key = equipment.Find(category);
    if (!key) return;
    const float* position = allCategoriesEquipedColorIndex.Find(category);
    const std::shared_ptr<engine::Sprite> picture = Picture(*key);
    // The bare frog and the empty slots have tile pictures only: nothing of theirs is drawn on the frog.
    const bool shown = !ShowsNothing(*key);
    // The sprite is assigned even when the renderer is switched off. A category without a recorded
    // position keeps its renderer's colour.
    auto dress = [&](const engine::Ref<engine::SpriteRenderer>& sr, const std::shared_ptr<engine::Sprite>& sprite) {
        if (!sr) return;
        sr->sprite = sprite;
        sr->SetEnabled(shown);
        if (position) sr->color = ColorSlider::GetColorFromSliderValue(*position);
    };
    switch (category) {
        case StuffCategoryEnum::glasses:
            dress(glassesSR, picture);
            break;
        case StuffCategoryEnum::hat:
            dress(hatSR, picture);
            break;
        case StuffCategoryEnum::pants:
            dress(pantsSR, picture);
            break;
        case StuffCategoryEnum::character:
            dress(characterSR, picture);
            break;
        case StuffCategoryEnum::tatoo:
            dress(tatooSR, picture);
            break;
        case StuffCategoryEnum::wings:
            dress(wingsSR, picture);
            break;
        case StuffCategoryEnum::gloves:
            // Both poses are cached here, so a jump only swaps sprites. Changing gloves without
            // coming through here would leave the jump showing the old pair.
            gloves_normal = picture;
            gloves_jumping = Picture("jumping_" + *key);
            dress(glovesSR, gloves_normal);
            dress(glovesMirrorSR, gloves_normal);
            break;
        case StuffCategoryEnum::seat:
            // The frog keeps its own cloud rather than float on nothing when a seat has no picture.
            if (seatSR && picture) dress(seatSR, picture);
            break;
    }
}

// Swaps only the sprites. Colour and visibility stay as SetEquipmentOfCategoryInScene left them,
// so a "no_" glove piece remains hidden during the jump.
void StuffManager::SetJumpingEquipment() {
    if (!equipment.Contains(StuffCategoryEnum::gloves)) return;
    if (glovesSR) glovesSR->sprite = gloves_jumping;
    if (glovesMirrorSR) glovesMirrorSR->sprite = gloves_jumping;
}

void StuffManager::UnsetJumpingEquipment() {
    if (!equipment.Contains(StuffCategoryEnum::gloves)) return;
    if (glovesSR) glovesSR->sprite = gloves_normal;
    if (glovesMirrorSR) glovesMirrorSR->sprite = gloves_normal;
}

void StuffManager::SetCategoryEquipedObjectPanel(StuffCategoryEnum category, const std::string& key,
                                                 engine::Color color, std::shared_ptr<engine::Sprite> picture,
                                                 bool store) {
    engine::Image* image = GetCategoryEquipedObjectPanel(category);
    const PieceOfStuffItem* piece = allPieces.Find(key);
    // All checks come before the first change, so a refused call leaves everything as it was. The
    // category test stops, for example, a hat from being recorded as glasses.
    if (!image || !piece || piece->category != category) return;
    equipment.Set(category, key);
    // A null picture does not replace the remembered one, although the tile itself is given
    // whatever was passed.
    if (picture) allCategoriesEquipedPanelVisuals[category] = picture;
    image->sprite = picture;
    image->color = color;
    if (store) Save();
}

// Null means the category has no tile yet, which callers must expect before the tiles are built.
// The pointer is not owned by the caller.
engine::Image* StuffManager::GetCategoryEquipedObjectPanel(StuffCategoryEnum category) const {
    auto it = allCategoriesEquipedPanels.find(category);
    return it == allCategoriesEquipedPanels.end() ? nullptr : it->second.get();
}

}  // namespace Korvane::Tessalon
