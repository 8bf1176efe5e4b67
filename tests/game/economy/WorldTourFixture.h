/*
 * Brings the level selection up to the point where a test can press its buttons and read its
 * state. SetUp marks the managers it depends on as ready by hand, replaces the back input and ends
 * with BuildPanel, which a derived fixture can override to supply another panel. A test then calls
 * Start or StartWith once, which starts the saved game, runs the first frames and checks that the
 * selection is initialised. From there it reaches an area's widgets through At and compares what
 * is shown, focused and written to disk.
 */
#pragma once
// The level selection with a bare world tour panel (one button, picture and text per role and area), a wallet, a
// saved game in a folder of its own, and the other managers placed but not started. The selection's own start-up
// runs as in the game, without bundles: the pictures are the test's.
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/base/EnumNames.h"
#include "game/core/flow/UIManager.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"
#include "tests/game/persistence/SavedGameFixture.h"

namespace Korvane::Tessalon::tourtest {

namespace fs = std::filesystem;

class WorldTourTest : public savetest::SavedGameTest {
protected:
    LevelSelector* selector = nullptr;
    SavedGameManager* saved = nullptr;
    UIManager* ui = nullptr;
    LocalizationManager* texts = nullptr;
    // Read by the selection through the backPressed callback, so a test changes the input by
    // setting this flag.
    bool backDown = false;
    // The two padlock pictures, kept to compare an area's padlock with. BuildPanel below sets
    // them, so they stay null in a fixture that overrides it without doing the same.
    std::shared_ptr<engine::Sprite> locked, unlocked;

    void SetUp() override {
        // The base comes first: the wallet and the placing of managers used below belong to it.
        SavedGameTest::SetUp();
        // Loading events go nowhere, and the loading screen always answers that it is ready, so
        // nothing here has to wait for one.
        LoadingProgress::sink = [](int) {};
        LoadingProgress::screenInitialized = [] { return true; };
        // It has to exist before BuildPanel, since an override may set input callbacks on the
        // current event system.
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        ui = Place<UIManager>("UIManager");
        // The managers are placed but not started, so their ready flags are set by hand.
        Place<AssetsLoadingHelper>("AssetsLoadingHelper")->isInitialized = true;
        stars->isInitialized = true;
        texts = Place<LocalizationManager>("LocalizationManager");
        // Short texts with the {0} slot the selection fills in, so a test can tell the number
        // apart: 20 missing stars would read Stars missing: 20.
        texts->localizedText =
            std::map<std::string, std::string>{{"BTN_CANCEL", "Cancel"},
                                               {"BTN_BEAT_PREVIOUS_AREA_BOSS", "Beat the area {0} boss"},
                                               {"BTN_EARN_MORE_STARS", "Stars missing: {0}"}};
        texts->isReady = true;

        selector = LevelSelector::Instance();
        selector->SetEnabled(true);  // its start-up is what these tests are about
        selector->backPressed = [this] { return backDown; };
        // Called last because the panel's references are stored in the selector.
        BuildPanel();
    }
    void TearDown() override {
        SavedGameTest::TearDown();
        // The time scale is static, so a pause left by one test would otherwise carry over into
        // the next.
        engine::Time::timeScale = 1;
    }
    // A tiny texture is enough, as tests tell pictures apart by the sprite's name or identity, not
    // by their pixels.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
        auto sprite = engine::Sprite::Create(engine::Texture::Create(4, 4, name));
        sprite->name = name;
        return sprite;
    }
    // Creates an object with one component and returns that component; a null parent leaves the
    // object at the top level.
    template <class C>
    static engine::Ref<C> Make(const std::string& name, engine::SceneObject* parent) {
        return engine::SceneObject::Create(name, parent)->AddComponent<C>();
    }
    virtual void BuildPanel() {
        engine::SceneObject* panel = engine::SceneObject::Create("uiSelectLevelPanel");
        selector->uiSelectLevelPanel = panel;
        selector->scrbar = Make<engine::Scrollbar>("scrbar", panel);
        selector->uiBtnCloseSelectLevelPanel = Make<engine::Button>("uiBtnCloseSelectLevelPanel", panel);
        // These two buttons have no parent, so hiding the panel does not hide them.
        selector->uiBtnCurrentWorldTour = Make<engine::Button>("uiBtnCurrentWorldTour", nullptr);
        selector->uiBtnEndStageSelectLevel = Make<engine::Button>("uiBtnEndStageSelectLevel", nullptr);
        locked = selector->lockedSprite = Picture("lock-locked");
        unlocked = selector->unlockedSprite = Picture("lock-unlocked");
        for (LevelEnum level : EnumValues<LevelEnum>()) {
            // Drops the five letters of Level, so Level03 gives 03, the number used inside the
            // widget names.
            const std::string n = std::string(EnumName(level)).substr(5);
            // Refs hands out pointers to the selector's own fields, so each assignment through
            // them wires the selector itself.
            LevelSelector::LevelRefs r = selector->Refs(level);
            *r.picture = Picture("level" + n);
            *r.select = Make<engine::Button>("uiBtnSelectLevel" + n, panel);
            *r.image = Make<engine::Image>("uiImgSelectLevel" + n, (*r.select)->sceneObject());
            *r.padlock = Make<engine::Image>("uiImgLevel" + n + "LockedUnlocked", (*r.select)->sceneObject());
            *r.cost = Make<engine::Button>("uiBtnLevel" + n + "Cost", panel);
            *r.costLabel = Make<engine::Text>("uiTxtBtnSelectLevel" + n + "Cost", (*r.cost)->sceneObject());
            *r.buyPanel = engine::SceneObject::Create("uiSelectLevel" + n + "OKCancelButtonsPanel", panel);
            *r.unlock = Make<engine::Button>("uiBtnSelectLevel" + n + "Unlock", r.buyPanel->get());
            *r.cancel = Make<engine::Button>("uiBtnSelectLevel" + n + "Cancel", r.buyPanel->get());
            *r.cancelLabel = Make<engine::Text>("uiTxtBtnSelectLevel" + n + "Cancel", (*r.cancel)->sceneObject());
        }
    }

    // A saved game on disk with these progress strings and stars, then the saved game and the selection started.
    void StartWith(const std::string& unlockedLevels, const std::string& beatenBosses, int nbStars) {
        // The record must be on disk before Start, which is where the saved game is started. In
        // both progress strings the first character stands for area 1, the second for area 2 and
        // so on, with 1 for done.
        TessalonSavedGame r;
        r.currentLevel = 3;
        r.nbStars = nbStars;
        r.unlockedLevels = unlockedLevels;
        r.beatenBosses = beatenBosses;
        WriteRecord(r);
        // The wallet is given the same amount as the record, so the two agree from the start.
        stars->nbStars = nbStars;
        Start();
    }
    // No saved game: a new player.
    void Start() {
        saved = StartSavedGame();
        Frames(2);
        ASSERT_TRUE(selector->isInitialized);
    }
    void Back() {
        // The flag is up for a single frame, so one call is one press and later frames do not go
        // on closing things.
        backDown = true;
        Frames(1);
        backDown = false;
    }
    std::optional<TessalonSavedGame> OnDisk() const {
        // No file means that nothing was saved, which a test can tell apart from a record with
        // default values.
        if (!fs::exists(SavePath())) return std::nullopt;
        return ReadRecord();
    }
    LevelSelector::LevelRefs At(LevelEnum level) { return selector->Refs(level); }
    // A reference that is not set counts as not shown.
    static bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj && obj->activeSelf(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->sceneObject()->activeSelf();
    }
    static engine::SceneObject* Focused() { return engine::EventSystem::current()->currentSelectedGameObject(); }
};

}  // namespace Korvane::Tessalon::tourtest
