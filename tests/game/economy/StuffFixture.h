/*
 * Stages a customisation test in two steps. SetUp places the managers, builds the frog and the
 * screens, and wires them together. Start then writes the bundle and perhaps a saved record, sets
 * the wallet, starts the saved game and only then enables the customisation, so what its start-up
 * reads is already there. Tests drive it with frames, clicks and two key flags, and look at the
 * renderers, the tiles and the record on disk.
 */
#pragma once
// The customisation on the screens and frog renderers the game builds, over a small stuff bundle of the test's
// own (a few pieces in every category, a picture for each), a wallet, the saved game in a folder of its own, and
// the other managers placed but not started. The customisation's own start-up runs as in the game.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/automation/Automation.h"
#include "engine/core/Screen.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/ColorSlider.h"
#include "game/economy/StuffManager.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"
#include "game/scene/ArsenalSceneBuilder.h"
#include "game/scene/FrogSceneBuilder.h"
#include "game/scene/FrogTuning.h"
#include "game/scene/MenuSceneBuilder.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/StuffSceneBuilder.h"
#include "game/ui/DataTag.h"
#include "tests/engine/assets/BundleWriter.h"
#include "tests/game/persistence/SavedGameFixture.h"

namespace Korvane::Tessalon::stufftest {

using C = StuffCategoryEnum;

// The key is also the asset name and the picture's file name, so it has to be unique, fit for a
// file name and need no JSON escaping.
struct Piece {
    std::string key;
    C category;
    // In stars; pieces costing 0 are expected to be unlocked from the start.
    int cost;
    bool visible = true;
};

// Two or three pieces a category, free ones first, and one piece that is not for sale.
inline std::vector<Piece> SmallCatalogue() {
    // Order and prices are part of the expectations: the new player's unlocked string lists the
    // pieces in this order, and a wallet of 10 buys the beanie exactly but not the crown at 50.
    return {{"glidy", C::character, 0},    {"cow", C::character, 10},
            {"cloud", C::seat, 0},         {"swim_ring", C::seat, 15},
            {"no_glasses", C::glasses, 0}, {"aviators", C::glasses, 25},
            {"no_hat", C::hat, 0},         {"beanie", C::hat, 10},
            {"crown", C::hat, 50},         {"secret_hat", C::hat, 5, false},
            {"no_tatoo", C::tatoo, 0},     {"tattoo_heart", C::tatoo, 10},
            {"no_wings", C::wings, 0},     {"bat_wings", C::wings, 15},
            {"no_gloves", C::gloves, 0},   {"boxing_gloves", C::gloves, 25},
            {"no_pants", C::pants, 0},     {"kilt", C::pants, 25}};
}

// A saved customisation string: {"items":[{"key":…,"value":…},…]}.
inline std::string Items(const std::vector<std::pair<std::string, std::string>>& items) {
    // Written without spaces or escaping, because tests compare the result with the manager's
    // output as exact text. One pair hat, crown gives {"items":[{"key":"hat","value":"crown"}]};
    // an empty list gives {"items":[]}.
    std::string s = R"({"items":[)";
    for (size_t i = 0; i < items.size(); ++i)
        s += std::string(i ? "," : "") + R"({"key":")" + items[i].first + R"(","value":")" + items[i].second + "\"}";
    return s + "]}";
}

// The pointers are filled by SetUp, except saved, which stays null until Start or the test itself
// starts the saved game.
class StuffTest : public savetest::SavedGameTest {
protected:
    StuffManager* stuff = nullptr;
    SavedGameManager* saved = nullptr;
    LocalizationManager* texts = nullptr;
    AssetsLoadingHelper* assets = nullptr;
    engine::StandaloneInputModule* inputModule = nullptr;
    StuffScene scene;
    ArsenalScene arsenal;
    MenuScene menu;
    RobotFrog* frog = nullptr;
    engine::SpriteRenderer* cloud = nullptr;
    // Sum of the amounts reported, not the number of calls. SetUp does not clear it, so a test
    // that runs SetUp again keeps adding to it.
    int reports = 0;
    // Key states the manager sees through the two callbacks set at the end of SetUp; Submit and
    // Back raise them for one frame.
    bool submitDown = false, backDown = false;

    void SetUp() override {
        SavedGameTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        engine::Screen::safeInsets = {};
        LoadingProgress::sink = [this](int n) { reports += n; };
        // Answers yes at once, so nothing that asks has to wait for a screen.
        LoadingProgress::screenInitialized = [] { return true; };
        engine::SceneObject* events = engine::SceneObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        inputModule = events->AddComponent<engine::StandaloneInputModule>();
        Place<UIManager>("UIManager");
        assets = Place<AssetsLoadingHelper>("AssetsLoadingHelper");
        // The loader never loads anything here: it is declared ready by hand, and WriteBundle puts
        // the opened bundle straight into its maps.
        assets->isInitialized = true;
        texts = Place<LocalizationManager>("LocalizationManager");
        texts->currentLanguage = LanguagesEnum::en;
        // Short patterns that leave little besides the arguments, so a test can read which value
        // landed in which place; the bars keep the four purchase values apart.
        texts->localizedText =
            std::map<std::string, std::string>{{"TXT_SHOPPING_CART_LEVELS_AND_ACCESSORIES_DETAILS", "{0}|{1}|{2}|{3}"},
                                               {"TXT_CONFIRM_EQUIP_STUFF_DETAILS", "wear {1} as {0}"},
                                               {"TXT_CONFIRM_REMOVE_STUFF_DETAILS", "take off {0}"},
                                               {"STUFF_CATEGORY_HAT", "Hat"},
                                               {"STUFF_CATEGORY_GLASSES", "Glasses"}};
        texts->isReady = true;
        stars->isInitialized = true;
        // The frog is dressed before the wiring, which hands the same scene structure to the
        // manager.
        BuildFrog();
        engine::SceneObject* root = nullptr;
        SceneStyle::MakeCanvas("uiCanvasMenu", 10, &root);
        StuffSceneBuilder::Build(scene, root);
        arsenal = ArsenalSceneBuilder::Build(root);
        StuffSceneBuilder::AddPurchaseButtons(scene, arsenal);
        // The customise button is the only part of the menu made here; the other members of menu
        // keep their defaults.
        menu.uiBtnCustomize = engine::SceneObject::Create("uiBtnCustomize", root)->AddComponent<engine::Button>();
        stuff = StuffManager::Instance();
        // Comes last because it takes the finished screens, the menu button and the managers
        // together.
        StuffSceneBuilder::Wire(scene, menu, arsenal, *stuff, *UIManager::Instance(), *flow);
        // The callbacks read the flags each time they are called, so a test only has to change the
        // flag.
        stuff->submitPressed = [this] { return submitDown; };
        stuff->backPressed = [this] { return backDown; };
    }

    // The frog's layers the pieces go between: body, belly, details and the cloud.
    void BuildFrog() {
        engine::SceneObject* obj = engine::SceneObject::Create("RobotFrog");
        frog = obj->AddComponent<RobotFrog>();
        // The frog is here for its layers; its own behaviour stays switched off, so tests move the
        // layers themselves.
        frog->SetEnabled(false);
        // Each layer is a child of the frog and sorts relative to the frog's base order, which
        // leaves the distances between layers as FrogTuning sets them.
        auto layer = [&](const char* name, int order) {
            auto* sr = engine::SceneObject::Create(name, obj)->AddComponent<engine::SpriteRenderer>();
            sr->SetSortingOrder(FrogTuning::sortingOrder + order);
            return sr;
        };
        frog->flyingfrogSR = layer("flyingfrog", FrogTuning::kBody);
        frog->ventre_maskSR = layer("ventremask", FrogTuning::kBelly);
        // Created directly under the frog, but looked up by the layer test as a child of the belly
        // once the frog is dressed.
        layer("details", FrogTuning::kDetails);
        cloud = layer("nuageGlidyFrog", FrogTuning::kCloud);
        // Named differently from the bundle's "cloud" picture, so a test can tell the frog's own
        // cloud from the seat piece.
        cloud->sprite = Picture("frog_cloud");
        StuffSceneBuilder::DressFrog(scene, FrogScene{frog, cloud->sceneObject(), nullptr});
    }

    static std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
        auto sprite = engine::Sprite::Create(engine::Texture::Create(4, 4, name));
        // Drawn compares this name, so a picture without it would look like nothing drawn.
        sprite->name = name;
        return sprite;
    }

    // The stuff bundle: the catalogue "en" and a picture per visible piece (and its jump for gloves).
    void WriteBundle(const std::vector<Piece>& pieces) {
        std::string catalogue = R"({"items":[)";
        // The catalogue text is already listed as the first asset, so each picture entry can begin
        // with a comma without checking its position, unlike the catalogue's rows.
        std::string manifest = R"({"bundle":"stuffbundle","assets":{"en":{"kind":"text","file":"en.json"})";
        testbundles::BundleWriter bundle;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            catalogue += std::string(i ? "," : "") + R"({"key":")" + p.key + R"(","category":)" +
                         std::to_string(int(p.category)) + R"(,"name":"Name of )" + p.key +
                         R"(","description":"About )" + p.key + R"(","cost":)" + std::to_string(p.cost) +
                         R"(,"visible":)" + (p.visible ? "true" : "false") + "}";
            std::vector<std::string> names = {p.key};
            // Bare hands get one too: no_gloves also brings jumping_no_gloves, which the jump test
            // expects.
            if (p.category == C::gloves) names.push_back("jumping_" + p.key);
            // Runs for hidden pieces as well, so their absence from the shop cannot come from a
            // missing picture.
            for (const std::string& n : names) {
                manifest += ",\"" + n + R"(":{"kind":"image","file":")" + n + R"(.png","ppu":100})";
                bundle.File(n + ".png", testbundles::MakeSolidPng(8, 8, 0xc0c0c0ff));
            }
        }
        const std::filesystem::path path = dir / "stuffbundle";
        bundle.Manifest(manifest + "}}").File("en.json", testbundles::ToBytes(catalogue + "]}")).Write(path.string());
        // Opened only after the file is written, then marked as loaded, since the loader's own
        // path is not run.
        assets->assetsBundles[AssetsBundlesEnum::stuff] = engine::AssetBundle::Open(path.string());
        assets->loadedBundles[AssetsBundlesEnum::stuff] = true;
    }

    // A saved game with these customisation strings (none: a new player), then the start-ups.
    void Start(int nbStars, const std::string& equipment = "", const std::string& colors = "",
               const std::string& unlocked = "", const std::vector<Piece>& pieces = SmallCatalogue()) {
        WriteBundle(pieces);
        // Start(-1) with empty strings writes no record, which makes a new player. Start(0) does
        // write one, with no stars and empty strings.
        if (nbStars >= 0 || !equipment.empty() || !colors.empty() || !unlocked.empty()) {
            TessalonSavedGame record;
            record.nbStars = std::max(0, nbStars);
            record.equipment = equipment;
            record.equipmentColors = colors;
            record.unlockedPiecesOfStuff = unlocked;
            WriteRecord(record);
        }
        stars->nbStars = std::max(0, nbStars);
        saved = StartSavedGame();
        stuff->SetEnabled(true);
        // Stops at the first frame that finds the manager ready, with 300 frames as the limit. A
        // failed assertion below ends Start only, not the test that called it.
        for (int i = 0; i < 300 && !stuff->isInitialized; ++i) Frames(1);
        ASSERT_TRUE(stuff->isInitialized);
    }

    void Submit() {
        submitDown = true;
        Frames(1);
        submitDown = false;
    }
    void Back() {
        backDown = true;
        Frames(1);
        backDown = false;
    }
    engine::SceneObject* Named(const std::string& name) const { return engine::Scene::Active().Find(name, true); }
    engine::Button* ButtonNamed(const std::string& name) const {
        engine::SceneObject* obj = Named(name);
        return obj ? obj->GetComponent<engine::Button>() : nullptr;
    }
    // As a player's press: refused when the button is hidden or cannot be pressed.
    void Click(const std::string& name) {
        engine::ClickUiElement(engine::Scene::Active().Find(name));
        // Gives the press one frame to take effect before the test looks at the result.
        Frames(1);
    }
    // Looks at the object's own flag only, so an object under a hidden parent still counts as
    // shown.
    static bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj && obj->activeSelf(); }
    engine::SceneObject* Selected() const { return engine::EventSystem::current()->currentSelectedGameObject(); }
    engine::Slider* SliderOf() const { return scene.colorSlider->slider.get(); }
    // What a renderer draws on the frog: its picture's name, or "" when it draws nothing.
    static std::string Drawn(const engine::Ref<engine::SpriteRenderer>& sr) {
        // A piece such as no_hat can leave its picture on a disabled renderer, so the enabled flag
        // counts as much as the picture.
        return sr && sr->enabled() && sr->sprite ? sr->sprite->name : "";
    }
    std::optional<TessalonSavedGame> OnDisk() const {
        // No file gives an empty optional, which keeps "never saved" distinct from a saved record
        // of default values.
        if (!std::filesystem::exists(SavePath())) return std::nullopt;
        return ReadRecord();
    }
};

}  // namespace Korvane::Tessalon::stufftest
