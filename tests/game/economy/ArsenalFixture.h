/*
 * Gives the arsenal tests a built shop and short helpers to drive and read it. SetUp places the
 * managers with their ready flags set by hand and builds the panels. StartArsenal then writes a
 * record, starts the saved game, wires the panels to the managers and enables the wallet. A test
 * must call StartArsenal before it presses buttons or reads restored values. After that, presses
 * go straight to the buttons' click events, and results are read back as the text, state and
 * selection on screen.
 */
#pragma once
// The arsenal as the game lays it out, on a 1280 x 720 screen, with the managers it reads placed but not started
// (the wallet's own start-up runs), the saved game's folder of its own and the English cart text.
#include <gtest/gtest.h>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/ArsenalToggleButtonsGroup.h"
#include "game/economy/StarsManager.h"
#include "game/persistence/SavedGameCodec.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/MunitionsManager.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"
#include "game/scene/ArsenalSceneBuilder.h"
#include "game/scene/HudSceneBuilder.h"
#include "game/scene/MenuSceneBuilder.h"
#include "game/scene/SceneStyle.h"
#include "tests/game/persistence/SavedGameFixture.h"

namespace Korvane::Tessalon::arsenaltest {

class ArsenalTest : public savetest::SavedGameTest {
protected:
    SavedGameManager* saved = nullptr;
    LoadingScreen* loading = nullptr;
    ArsenalScene scene;

    // Starts the saved game with a record holding `starsSaved`, then the wallet.
    void StartArsenal(int starsSaved) {
        // The record has to be on disk before the saved game starts, since that is where the
        // wallet's restored stars come from.
        TessalonSavedGame record;
        record.nbStars = starsSaved;
        WriteRecord(record);
        saved = StartSavedGame();
        // Wiring comes before the wallet is enabled, so its start-up already finds the labels and
        // rows it fills in.
        ArsenalSceneBuilder::Wire(scene, MenuScene{}, HudScene{}, *stars, *flow, *UIManager::Instance());
        stars->SetEnabled(true);
        Frames(3);
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with an
        // unready wallet.
        ASSERT_TRUE(stars->isInitialized);
    }

    void SetUp() override {
        SavedGameTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        engine::Screen::safeInsets = {};
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        Place<UIManager>("UIManager");
        Place<AssetsLoadingHelper>("AssetsLoadingHelper")->isInitialized = true;
        loading = Place<LoadingScreen>("LoadingScreen");
        loading->isInitialized = true;
        auto* texts = Place<LocalizationManager>("LocalizationManager");
        // Slots {1} and {4} take the plural endings: 400 units leaving 68 stars puts an "s" in
        // both, 1 unit leaving 1 star leaves both blank.
        texts->localizedText = std::map<std::string, std::string>{
            {"TXT_SHOPPING_CART_DETAILS", "Buy {0} unit{1} for {2} stars? You'll have {3} star{4} left."},
            {"LBL_ARSENAL_OWNED", "In stock: {0}"}};
        texts->isReady = true;

        engine::SceneObject* root = nullptr;
        SceneStyle::MakeCanvas("uiCanvasMenu", 10, &root);
        scene = ArsenalSceneBuilder::Build(root);
    }
    void TearDown() override { SavedGameTest::TearDown(); }

    static const StarsManager::Item& ItemNamed(const std::string& name) {
        for (const auto& item : StarsManager::Items())
            if (name == item.name) return item;
        throw std::runtime_error("no item " + name);
    }
    const ArsenalScene::Row& RowOf(const std::string& name) const { return scene.rows.at(name); }
    std::string Quantity(const std::string& name) const { return RowOf(name).quantity->text; }
    std::string Price(const std::string& name) const { return RowOf(name).price->text; }
    bool BuyUsable(const std::string& name) const { return RowOf(name).buy->interactable(); }
    // Invokes the click event directly, without looking at interactable(), so a press on a greyed
    // button still reaches its handler.
    static void Press(const engine::Ref<engine::Button>& b, int times = 1) {
        for (int i = 0; i < times; ++i) b->onClick.Invoke();
    }
    engine::SceneObject* Selected() const { return engine::EventSystem::current()->currentSelectedGameObject(); }
    // A null reference counts as not shown, and so does an active object under an inactive parent.
    bool Shown(const engine::Ref<engine::SceneObject>& obj) const { return obj && obj->activeInHierarchy(); }
};

}  // namespace Korvane::Tessalon::arsenaltest
