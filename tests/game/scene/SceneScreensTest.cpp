// Builds the menu and in-level screens headless from the real bundles, checks
// what the managers rely on (every reference present, touch-sized buttons,
// everything inside a notched safe area) and that each main screen draws its
// own panels; when TESSALON_SHOT_DIR is set, writes them as screenshots to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"
#include "game/scene/ArsenalSceneBuilder.h"
#include "game/scene/HudSceneBuilder.h"
#include "game/scene/MenuSceneBuilder.h"
#include "game/scene/ScenePictures.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneTheme.h"
#include "tests/support/BundledScene.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon {
namespace {

using engine::SceneObject;

// Each test calls Build to create the screens, switches panels on or off through the hud, menu and
// arsenal handles, then either measures screen rectangles or passes key objects to Shot.
// Measurements need frames or a layout rebuild after a change of visibility, as the tests below
// do, or they may read rectangles from before it.
class SceneScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::StartBundledScene("uibundle")) GTEST_SKIP() << "needs the built bundles (TESSALON_DATA_DIR)";
        // The progress values are swallowed and the loading screen is reported as ready, because
        // no loading screen is built here to receive them or to answer.
        LoadingProgress::sink = [](int) {};
        LoadingProgress::screenInitialized = [] { return true; };
        const char* shots = std::getenv("TESSALON_SHOT_DIR");
        // Building a std::string from a null pointer is undefined, so an unset variable becomes an
        // empty string, which Shot takes to mean that no files are wanted.
        shotDir = shots ? shots : "";
    }
    void TearDown() override {
        engine::Scene::Reset();
        engine::Renderer::Get().Shutdown();
        engine::Time::simulatedDelta = 0;
        engine::Frame::render = true;
        // The notch test sets the insets and Build sets the language. Both are static, so without
        // these two lines the next test in the process would start with a notch or in French.
        engine::Screen::safeInsets = {};
        engine::Application::languageOverride.clear();
        testsupport::ResetManagers();
    }

    // A headless screen, the texts of a language, and both screens built over a
    // sky.
    void Build(int width, int height, const std::string& language = "en") {
        ASSERT_TRUE(engine::Renderer::Get().InitHeadless(width, height));
        // The language is chosen before the localisation manager exists, so the manager cannot
        // start on another one. A failed assertion in this method returns from Build alone, not
        // from the test that called it.
        engine::Application::languageOverride = language;
        SceneObject* managers = SceneObject::Create("Managers");
        SceneObject::Create("AssetsLoadingHelper", managers)->AddComponent<AssetsLoadingHelper>();
        SceneObject::Create("LocalizationManager", managers)->AddComponent<LocalizationManager>();
        BuildWorld();
        hud = HudSceneBuilder::Build();
        menu = MenuSceneBuilder::Build();
        // The arsenal is built on the menu's canvas, so the menu has to come first.
        arsenal = ArsenalSceneBuilder::Build(menu.canvas.get());
        // The tables become ready over a number of frames, not within this call. Tests that read a
        // label or call GetLocalizedValue rely on this wait.
        ASSERT_TRUE(FramesUntil([] { return LocalizationManager::Instance()->GetIsReady(); }));
        Frames(3);  // the localised texts take their values
    }

    // What the menu shows behind it: the first area's sky, the frog on its cloud,
    // a few flies.
    void BuildWorld() {
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetLocalPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        // Half the view height: 20 world units from top to bottom, and about 35.6 across on a 16:9
        // screen.
        camera->orthographicSize = 10;
        camera->backgroundColor = engine::Color::FromBytes(0x7e, 0xc8, 0xe3);
        auto put = [](const std::string& name, std::shared_ptr<engine::Sprite> sprite, engine::Vector3 at, float scale,
                      int order) {
            // A picture missing from the bundle is simply left out. The scenery is only a
            // backdrop, and Shot compares the interface with whatever was drawn behind it.
            if (!sprite) return;
            SceneObject* o = SceneObject::Create(name);
            o->transform().SetLocalPosition(at);
            o->transform().SetLocalScale({scale, scale, 1});
            auto* sr = o->AddComponent<engine::SpriteRenderer>();
            sr->sprite = sprite;
            sr->SetSortingOrder(order);
        };
        if (auto bundle = engine::AssetBundle::Open(AssetsLoadingHelper::BundlePath(AssetsBundlesEnum::backgrounds))) {
            for (const char* name : {"background_inf_001", "background_sup_001"}) {
                auto sprite = bundle->Contains(name) ? bundle->LoadAsset<engine::Sprite>(name) : nullptr;
                // The scale brings the sprite's width to 36, just over the 35.6 units a 16:9 view
                // shows: a sprite 18 wide would be scaled by 2. Height follows by the same factor.
                // Order -5 keeps the sky behind the flies at 4 and the frog at 5.
                if (sprite) put(name, sprite, {0, 0, 0}, 36.0f / sprite->size().x, -5);
            }
        }
        // The pictures are opened before the first lookup below.
        ScenePictures::Open();
        put("frog", ScenePictures::PictureOrNull("frog_portrait"), {0, -7.3f, 0}, 1.0f, 5);
        put("fly1", ScenePictures::PictureOrNull("mouche_001"), {-5, 4, 0}, 0.7f, 4);
        put("fly2", ScenePictures::PictureOrNull("mouche_003"), {3.5f, 5.5f, 0}, 0.7f, 4);
        put("fly3", ScenePictures::PictureOrNull("mouche_002"), {6.5f, 1.5f, 0}, 0.7f, 4);
        put("fly4", ScenePictures::PictureOrNull("mouche_005"), {-1.5f, 2.5f, 0}, 0.7f, 4);
    }

    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last, so a change made by that frame still counts. The short sleep gives
    // work outside this thread some real time: 3000 frames wait at least 0.6 seconds in all.
    bool FramesUntil(const std::function<bool()>& cond, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            engine::Frame::Run();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return cond();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Frame::Run();
    }
    // Draws the frame: the world, then the interface. Each of the screen's key objects must be shown, on screen
    // and drawn (a tenth of the points of its rectangle at least differ from the world under it), and the frame
    // must differ from every frame drawn before it.
    void Shot(const std::string& name, std::initializer_list<SceneObject*> keys) {
        // Callers change visibility and texts just before the call; two frames let those changes
        // reach the layout before anything is drawn or sampled.
        Frames(2);
        engine::Renderer& renderer = engine::Renderer::Get();
        renderer.BeginFrame();
        renderer.Render();
        std::vector<std::vector<engine::Color>> world;
        for (SceneObject* key : keys) {
            // The whole chain of parents must be active, so a key whose panel is still off stops
            // the shot here instead of being reported as not drawn.
            ASSERT_TRUE(key && key->activeInHierarchy()) << name << ": a key object is not shown";
            // These samples have to be taken between the world's rendering and the interface's
            // drawing. Taken after Draw, they would equal the second set and each key would seem
            // undrawn.
            world.push_back(Samples(name, key));
        }
        engine::UiSystem::Get().Draw();
        size_t k = 0;
        for (SceneObject* key : keys) {
            const std::vector<engine::Color> drawn = Samples(name, key);
            ASSERT_EQ(drawn.size(), world[k].size());
            size_t differ = 0;
            // Counts the points whose colour the interface changed. Of the 144 samples at least 15
            // must differ, since 14 * 10 falls short of 144. Multiplying instead of dividing keeps
            // the test in whole numbers and free of a division by zero when Samples returned
            // nothing, a case it has already reported itself.
            for (size_t i = 0; i < drawn.size(); ++i) differ += !(drawn[i] == world[k][i]);
            EXPECT_GE(differ * 10, drawn.size()) << name << ": " << key->name() << " is not drawn";
            ++k;
        }
        std::vector<uint8_t> png = renderer.CapturePNG();
        ASSERT_FALSE(png.empty()) << name;
        // Equal bytes mean that a change of screen had no visible effect. The list belongs to the
        // fixture object, which is new for each test, so only frames of the same test are
        // compared. The frame joins the list after the loop, or it would be compared with itself.
        for (const auto& [other, bytes] : shots) EXPECT_NE(bytes, png) << name << " draws the same frame as " << other;
        shots.emplace_back(name, std::move(png));
        // The checks are complete at this point; only the file on disk depends on the directory.
        if (shotDir.empty()) return;
        std::filesystem::create_directories(shotDir);
        EXPECT_TRUE(renderer.SavePNG((std::filesystem::path(shotDir) / (name + ".png")).string()));
    }
    // The current frame at a 12 x 12 grid of points over an object's rectangle, clipped to the screen.
    std::vector<engine::Color> Samples(const std::string& name, SceneObject* key) {
        auto* rect = key->GetComponent<engine::RectTransform>();
        if (!rect) {
            // ASSERT macros need a function that returns void, so this one records the failure
            // itself and returns an empty list.
            ADD_FAILURE() << name << ": " << key->name() << " has no rectangle";
            return {};
        }
        const engine::Rect r = rect->screenRect();
        engine::Renderer& renderer = engine::Renderer::Get();
        // A rectangle from -40 to 200 on a 1280-pixel screen is sampled from 0 to 200. The points
        // sit in the middle of twelve equal cells, here from pixel 8 to pixel 191, so the far edge
        // is not read even when the rectangle reaches the border of the screen.
        const float x0 = std::max(r.xMin(), 0.0f), x1 = std::min(r.xMax(), float(renderer.width()));
        const float y0 = std::max(r.yMin(), 0.0f), y1 = std::min(r.yMax(), float(renderer.height()));
        // After clipping, a rectangle wholly outside the screen has a negative width or height,
        // and an inactive layout may leave one of zero. Less than one pixel either way counts as
        // off screen.
        if (x1 - x0 < 1 || y1 - y0 < 1) {
            ADD_FAILURE() << name << ": " << key->name() << " is off screen";
            return {};
        }
        std::vector<engine::Color> out;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                out.push_back(
                    renderer.ReadPixel(int(x0 + (x1 - x0) * (i + 0.5f) / 12), int(y0 + (y1 - y0) * (j + 0.5f) / 12)));
        return out;
    }
    // Passing true includes inactive objects, which the name test needs: most in-level elements
    // are still hidden when it looks them up. The result is null when no object has the name.
    SceneObject* Named(const std::string& name) { return engine::Scene::Active().Find(name, true); }

    // The level screen as the game flow shows it mid-wave.
    void ShowLevel() {
        // Build has to run first, since the handles are empty until then. The menu stays hidden
        // after this call, so a test that also wants menu pictures takes them beforehand.
        menu.uiMenuPanel->SetActive(false);
        menu.titleLayout->SetActive(false);
        for (SceneObject* o : {hud.uiBarPanel.get(), hud.uiBonusBarPanel.get(), hud.uiArmesBarPanel.get(),
                               hud.barreDeVieContainer.get(), hud.barreDeFureurContainer.get()})
            o->SetActive(true);
        // The caption is made of two text objects, the plain one and its _surligne twin. They must
        // hold the same string, or two different captions would lie together on the bar.
        hud.uiTextNiveau->text = hud.uiTextNiveau_surligne->text = "Level 12";
        // The range is set before the value, so that 5 is placed on a scale that already ends at
        // 12.
        hud.uiProgressionSlider->SetMaxValue(12);
        hud.uiProgressionSlider->SetValue(5);
        hud.uiTextBtnBonus1->text = "03";
        hud.uiTextBtnBonus2->text = "01";
        hud.uiTxtBtnArme002->text = "200";
        hud.uiTxtBtnArme004->text = "040";
        hud.timerBtnBonus1->fillAmount = 0.65f;
        hud.uiIconBtnArme001->sceneObject()->transform().SetLocalScale({0.8f, 0.8f, 1});
        hud.BarreDeVie->fillAmount = 0.7f;
        hud.BarreDeFureur->fillAmount = 0.45f;
    }

    std::string shotDir;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> shots;  // the frames Shot drew, by name
    // Handles to the objects of the latest Build call; calling it again replaces all three.
    HudScene hud;
    MenuScene menu;
    ArsenalScene arsenal;
};

TEST_F(SceneScreensTest, EveryReferenceTheManagersNameIsInTheScene) {
    Build(1920, 1080);
    // The lookup is by exact string, so renaming an object in one of the builders fails here with
    // the name that went missing. Numbered families such as the bonus and weapon buttons are
    // covered by a sample of their members.
    for (const char* name : {"uiMenuPanel",
                             "titleLayout",
                             "uiBtnReprendre",
                             "uiBtnReprendreIcone",
                             "uiBtnCurrentWorldTour",
                             "uiBtnNouvellePartie",
                             "uiBtnQuitter",
                             "uiBtnOptions",
                             "uiBtnInfo",
                             "uiBtnKorvane",
                             "uiBtnArsenalPanel",
                             "uiBtnCustomize",
                             "uiGameModesPanel",
                             "uiBtnTraining",
                             "uiBtnTutorial",
                             "uiBtnCloseGameModesPanel",
                             "uiTutorialSelectionPanel",
                             "uiBtnCommonBasicsTutorial",
                             "uiBtnBonusesTutorial",
                             "uiBtnCloseTutorialSelectionPanel",
                             "uiOptionsPanel",
                             "uiBtnSound",
                             "soundIcon",
                             "uiBtnToggleVibration",
                             "uiBtnKeymapRemapper",
                             "uiBtnCleanData",
                             "uiBtnCloseOptionsPanel",
                             "uiTxtVersion",
                             "uiInfoPanel",
                             "uiBtnReadManual",
                             "uiBtnCloseInfoPanel",
                             "uiWipeDataPanel",
                             "uiWipeDataPanelLayout",
                             "uiBtnWipeSettings",
                             "uiBtnWipeSavedGame",
                             "uiBtnCloseWipeDataPanel",
                             "uiConfirmWipeDataPanel",
                             "uiTxtConfirmWipeDataPanel",
                             "whatToWipeImg",
                             "uiBtnOKConfirmWipeData",
                             "uiBtnCancelConfirmWipeData",
                             "uiBarPanel",
                             "uiBtnPause",
                             "uiBarNiveauPanel",
                             "uiBarModeIconImage",
                             "uiTextNiveau",
                             "uiTextNiveau_surligne",
                             "uiProgressionSlider",
                             "uiBarScorePanel",
                             "uiBtnControlMapMentionInUIBar",
                             "uiNbTotalEtoilesPanel",
                             "uiTxtNbTotalEtoiles",
                             "uiTxtNbTotalEtoiles_surligne",
                             "uiBonusBarPanel",
                             "uiBtnBonus1",
                             "uiTextBtnBonus2",
                             "iconBtnBonus3",
                             "timerBtnBonus4",
                             "uiArmesBarPanel",
                             "uiBtnArme001",
                             "uiIconBtnArme005",
                             "uiTxtBtnArme003",
                             "barreDeVieContainer",
                             "BarreDeVie",
                             "barreDeFureurContainer",
                             "BarreDeFureur",
                             "uiBtnBarreFureur",
                             "uiMessagePanel",
                             "uiTxtMessage",
                             "uiTxtMessage_surligne",
                             "uiEndLevelButtons",
                             "uiBtnNextOrReload",
                             "uiTxtBtnNextOrReload",
                             "btnNextOrReloadIcon",
                             "uiBtnEndStageSelectLevel",
                             "uiBtnEndLevelArsenal",
                             "uiBtnReloadTraining",
                             "uiBtnStopTraining",
                             "uiBtnTrainingPreviousStep",
                             "uiBtnTrainingNextStep",
                             "uiBtnTrainingMessagePanel",
                             "uiGamePadPanel",
                             "uiGamePadPanelGamepadSubPanel",
                             "uiGamePadPanelKeyboardMouseSubPanel",
                             "uiBtnToGamepadLayout",
                             "uiBtnToKeyboardMouseLayout",
                             "uiBtnKeymapRemapperFromTraining",
                             "bulleBD",
                             "bulleBDTxt",
                             "warningDeBombe",
                             "bombe"})
        EXPECT_NE(Named(name), nullptr) << name;

    // The handles point at the objects of those names, of the kinds the managers
    // use.
    EXPECT_EQ(menu.uiBtnReprendreIcone->sceneObject()->name(), "uiBtnReprendreIcone");
    EXPECT_EQ(menu.soundIcon->sceneObject()->name(), "soundIcon");
    EXPECT_EQ(hud.btnNextOrReloadIcon->sceneObject()->name(), "btnNextOrReloadIcon");
    EXPECT_EQ(hud.uiTxtBtnNextOrReload->sceneObject()->name(), "uiTxtBtnNextOrReload");
    EXPECT_EQ(hud.uiTxtMessage_surligne->sceneObject()->name(), "uiTxtMessage_surligne");
    EXPECT_EQ(hud.uiMessagePanelRectTransform->sceneObject(), hud.uiMessagePanel.get());
    // Two handles name one object: showing or hiding it through either must act on the same
    // button.
    EXPECT_EQ(hud.uiBtnEndLevelArsenal.get(), hud.uiBtnEndLevelArsenalPanel.get());
    EXPECT_TRUE(menu.uiBtnReprendreIcone->sceneObject()->IsChildOf(menu.uiBtnReprendre->sceneObject()));
    EXPECT_TRUE(hud.uiEndLevelButtons->IsChildOf(hud.uiMessagePanel.get()));
    EXPECT_TRUE(menu.uiInfoScrollbar->sceneObject()->IsChildOf(menu.uiInfoPanel.get()));
    // Gauges are driven through fillAmount, as ShowLevel does, which calls for an image of the
    // Filled type.
    EXPECT_EQ(hud.timerBtnBonus1->type, engine::Image::Type::Filled);
    EXPECT_EQ(hud.BarreDeVie->type, engine::Image::Type::Filled);
    EXPECT_TRUE(hud.uiTextNiveau->sceneObject()->IsChildOf(hud.uiBarNiveauPanel.get()));
    EXPECT_EQ(hud.uiBarNiveauPanel->GetComponent<engine::RectTransform>()->anchoredPosition(),
              (engine::Vector2{21, 0}));

    // As start-up finds them: the menu up, its panels and every in-level element
    // hidden, the bomb a template whose copies are recognised by name.
    EXPECT_TRUE(menu.uiMenuPanel->activeInHierarchy());
    // activeInHierarchy also accounts for the parents, so an element passes when it is off itself
    // or sits under something that is off.
    for (SceneObject* hidden :
         {menu.uiGameModesPanel.get(), menu.uiOptionsPanel.get(), menu.uiInfoPanel.get(),
          menu.uiTutorialSelectionPanel.get(), menu.uiWipeDataPanel.get(), menu.uiConfirmWipeDataPanel.get(),
          hud.uiBarPanel.get(), hud.uiMessagePanel.get(), hud.bulleBD.get(), hud.warningDeBombe.get(), hud.bombe.get(),
          hud.uiGamePadPanel.get(), hud.uiBtnTrainingMessagePanel.get(), arsenal.uiArsenalPanel.get(),
          arsenal.uiShoppingCartPanel.get()})
        EXPECT_FALSE(hidden->activeInHierarchy()) << hidden->name();
    EXPECT_TRUE(menu.uiBtnArsenalPanel->sceneObject()->activeInHierarchy());
    EXPECT_TRUE(menu.uiBtnCustomize->sceneObject()->activeInHierarchy());
    // rfind with position 0 can match only at the start, so this is a prefix test: "bombe" gives
    // 0, and a name with "bomb" further in gives npos.
    EXPECT_EQ(hud.bombe->name().rfind("bomb", 0), 0u);
    EXPECT_TRUE(hud.bombe->GetComponent<engine::SpriteRenderer>()->sprite);

    // Localised labels read from the tables, not the missing-text marker.
    EXPECT_EQ(Named("uiBtnNouvellePartieLabel")->FindChild("Text")->GetComponent<engine::Text>()->text, "Game modes");
}

TEST_F(SceneScreensTest, ButtonsAreTouchSizedAtTheReference) {
    Build(1920, 1080);  // one screen pixel per reference unit
    // Everything is shown, so that layout groups place their children.
    for (SceneObject* panel :
         {menu.uiGameModesPanel.get(), menu.uiOptionsPanel.get(), menu.uiInfoPanel.get(),
          menu.uiTutorialSelectionPanel.get(), menu.uiWipeDataPanel.get(), menu.uiConfirmWipeDataPanel.get(),
          hud.uiBarPanel.get(), hud.uiBonusBarPanel.get(), hud.uiArmesBarPanel.get(), hud.barreDeFureurContainer.get(),
          hud.uiMessagePanel.get(), hud.uiGamePadPanel.get(), hud.uiBtnTrainingMessagePanel.get(),
          arsenal.uiArsenalPanel.get(), arsenal.uiShoppingCartPanel.get()})
        panel->SetActive(true);
    // Opening a panel does not switch on the buttons inside it that are off themselves, so each
    // one is activated too. Otherwise its layout group could leave it out and its measured size
    // would mean nothing.
    for (auto* b : engine::Scene::Active().FindObjectsOfType<engine::Button>(true)) b->sceneObject()->SetActive(true);
    // No frame runs between the activation and the measuring, so the layout has to be rebuilt
    // explicitly.
    engine::LayoutRebuilder::RebuildAll();
    int checked = 0;
    auto check = [&](engine::Selectable* s) {
        const engine::Rect r = s->rectTransform()->screenRect();
        // The smaller side decides, because a wide but flat button is still hard to hit. Half a
        // pixel is allowed for rounding.
        EXPECT_GE(std::min(r.width, r.height), SceneTheme::minTouch - 0.5f) << s->sceneObject()->name();
        ++checked;
    };
    for (auto* b : engine::Scene::Active().FindObjectsOfType<engine::Button>(true)) check(b);
    for (auto* t : engine::Scene::Active().FindObjectsOfType<engine::Toggle>(true)) check(t);
    // Guards against an empty pass: if the searches found nothing, the loops above would succeed
    // without checking a single control.
    EXPECT_GT(checked, 40);
}

TEST_F(SceneScreensTest, PanelsStayInsideANotchedSafeArea) {
    // The insets are in place before Build, so the screens are laid out with them from the start.
    // On 1280 x 720 they leave x from 120 to 1190 and y from 36 to 692, with y counted from the
    // bottom.
    engine::Screen::safeInsets = {120, 36, 90, 28};  // left, bottom, right, top pixels
    Build(1280, 720);
    for (SceneObject* panel : {hud.uiBarPanel.get(), hud.uiBonusBarPanel.get(), hud.uiArmesBarPanel.get(),
                               hud.barreDeVieContainer.get(), hud.barreDeFureurContainer.get(),
                               hud.uiMessagePanel.get(), hud.uiGamePadPanel.get(), hud.uiBtnTrainingMessagePanel.get()})
        panel->SetActive(true);
    for (auto* b : engine::Scene::Active().FindObjectsOfType<engine::Button>(true)) b->sceneObject()->SetActive(true);
    const engine::Rect safe = engine::Screen::safeArea();
    auto inside = [&](SceneObject* o) {
        // Named and FindChild give null for a missing object, and the lines below dereference it.
        // The assertion leaves only this lambda, so the remaining objects are still checked.
        ASSERT_NE(o, nullptr);
        const engine::Rect r = o->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(r.xMin(), safe.xMin() - 1) << o->name();
        EXPECT_GE(r.yMin(), safe.yMin() - 1) << o->name();
        EXPECT_LE(r.xMax(), safe.xMax() + 1) << o->name();
        EXPECT_LE(r.yMax(), safe.yMax() + 1) << o->name();
    };
    std::vector<SceneObject*> checked = {menu.titleLayout.get(),
                                         Named("uiMenuButtons"),
                                         Named("uiMenuRoundButtonsLeft"),
                                         Named("uiMenuRoundButtonsRight"),
                                         menu.uiBtnKorvane->sceneObject(),
                                         hud.uiNbTotalEtoilesPanel.get(),
                                         hud.uiBarPanel.get(),
                                         hud.uiBonusBarPanel.get(),
                                         hud.uiArmesBarPanel.get(),
                                         hud.barreDeVieContainer.get(),
                                         hud.barreDeFureurContainer.get(),
                                         hud.uiMessagePanel.get(),
                                         hud.uiEndLevelButtons.get(),
                                         hud.uiBtnTrainingMessagePanel.get(),
                                         Named("uiGamePadPanelCard")};
    for (SceneObject* panel :
         {menu.uiGameModesPanel.get(), menu.uiOptionsPanel.get(), menu.uiInfoPanel.get(),
          menu.uiTutorialSelectionPanel.get(), menu.uiWipeDataPanel.get(), menu.uiConfirmWipeDataPanel.get(),
          arsenal.uiArsenalPanel.get(), arsenal.uiShoppingCartPanel.get()}) {
        panel->SetActive(true);
        // For these panels it is the card that must stay inside, not the panel around it. The
        // child is found by convention, the panel's name followed by "Card", as in
        // "uiOptionsPanelCard"; a builder that breaks the pattern fails the null check in the
        // lambda.
        checked.push_back(panel->FindChild(panel->name() + "Card"));
    }
    Frames(2);  // the safe-area rectangles follow the insets
    engine::LayoutRebuilder::RebuildAll();
    for (SceneObject* o : checked) inside(o);

    // Everything opened for the measurements is closed again, so that the picture shows the bars
    // as they appear in play and no card covers the key objects.
    for (SceneObject* panel :
         {menu.uiGameModesPanel.get(), menu.uiOptionsPanel.get(), menu.uiInfoPanel.get(),
          menu.uiTutorialSelectionPanel.get(), menu.uiWipeDataPanel.get(), menu.uiConfirmWipeDataPanel.get(),
          arsenal.uiArsenalPanel.get(), arsenal.uiShoppingCartPanel.get(), hud.uiGamePadPanel.get(),
          hud.uiBtnTrainingMessagePanel.get(), hud.uiBtnControlMapMentionInUIBar->sceneObject(),
          hud.uiBtnReloadTraining->sceneObject(), hud.uiBtnStopTraining->sceneObject()})
        panel->SetActive(false);
    ShowLevel();
    hud.uiTxtMessage->text = hud.uiTxtMessage_surligne->text = "GET READY";
    hud.uiTxtBtnNextOrReload->text = "Next";
    Shot("notched_hud", {hud.uiBarPanel.get(), hud.uiBonusBarPanel.get(), hud.uiArmesBarPanel.get()});
}

// Menu cards are made for a wide screen: on a tall phone they shrink to fit across, on a wide one they keep their size.
TEST_F(SceneScreensTest, MenuCardsShrinkToFitATallPhoneAndKeepTheirSizeOnAWideScreen) {
    for (const auto& [w, h] : {std::pair{720, 1560}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Build replaces the handles, so the panels gathered below belong to the shape of this
        // pass. The phone comes first, then the wide screen.
        Build(w, h);
        std::vector<SceneObject*> cards;
        for (SceneObject* panel : {menu.uiGameModesPanel.get(), menu.uiOptionsPanel.get(), menu.uiInfoPanel.get(),
                                   menu.uiWipeDataPanel.get(), arsenal.uiArsenalPanel.get(),
                                   arsenal.uiShoppingCartPanel.get(), hud.uiGamePadPanel.get()}) {
            panel->SetActive(true);
            cards.push_back(panel->FindChild(panel->name() + "Card"));
        }
        Frames(2);
        engine::LayoutRebuilder::RebuildAll();
        for (SceneObject* card : cards) {
            ASSERT_NE(card, nullptr);
            const engine::Rect r = card->GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_GE(r.xMin(), -1) << card->name();
            EXPECT_LE(r.xMax(), float(w) + 1) << card->name();
            // Shrinking is done through the card's local scale, so a scale of 1 means full size.
            // The size read from rect() below is the card's own, before that scale, while
            // screenRect() above includes it.
            const float scale = card->transform().localScale().x;
            // The controls card has a tall layout of its own instead of shrinking.
            const bool ownLayout = card->name() == "uiGamePadPanelCard";
            const engine::Vector2 size = card->GetComponent<engine::RectTransform>()->rect().size();
            // The wide screen demands a scale of exactly 1 for every card in the list, the
            // controls card included. On the phone the controls card must be taller than wide, and
            // the others must have a scale below 1.
            if (w > h) {
                EXPECT_EQ(scale, 1) << card->name();
            } else if (ownLayout) {
                EXPECT_GT(size.y, size.x) << card->name();
            } else {
                EXPECT_LT(scale, 1) << card->name();
            }
        }
    }
}

TEST_F(SceneScreensTest, Screenshots) {
    Build(1280, 720);
    hud.uiTxtNbTotalEtoiles->text = hud.uiTxtNbTotalEtoiles_surligne->text = "128";
    Shot("main_menu", {menu.uiMenuPanel.get(), menu.titleLayout.get()});

    menu.uiOptionsPanel->SetActive(true);
    Shot("options", {menu.uiOptionsPanel->FindChild(menu.uiOptionsPanel->name() + "Card")});
    // Each panel is closed before the next one opens, so a picture holds a single panel over the
    // menu and cannot match an earlier frame just because the old panel still covers the new one.
    menu.uiOptionsPanel->SetActive(false);

    menu.uiGameModesPanel->SetActive(true);
    Shot("game_modes", {menu.uiGameModesPanel->FindChild(menu.uiGameModesPanel->name() + "Card")});
    menu.uiGameModesPanel->SetActive(false);

    menu.uiInfoPanel->SetActive(true);
    Shot("info", {menu.uiInfoPanel->FindChild(menu.uiInfoPanel->name() + "Card")});
    menu.uiInfoPanel->SetActive(false);

    menu.uiConfirmWipeDataPanel->SetActive(true);
    Shot("confirm_wipe", {menu.uiConfirmWipeDataPanel->FindChild(menu.uiConfirmWipeDataPanel->name() + "Card")});
    menu.uiConfirmWipeDataPanel->SetActive(false);

    arsenal.uiArsenalPanel->SetActive(true);
    Shot("arsenal", {arsenal.uiArsenalPanel->FindChild(arsenal.uiArsenalPanel->name() + "Card")});
    arsenal.uiShoppingCartPanel->SetActive(true);
    // at() throws when the arsenal has no row of this name, so a renamed row ends the test here.
    // The arsenal stays open under the cart for this picture.
    arsenal.rows.at("Object003").buttonsLayout->SetActive(true);
    arsenal.uiTxtShoppingCart->text = "Buy 200 units for 48 stars? You’ll have 80 stars left.";
    Shot("shopping_cart", {arsenal.uiShoppingCartPanel->FindChild(arsenal.uiShoppingCartPanel->name() + "Card")});
    arsenal.uiShoppingCartPanel->SetActive(false);
    arsenal.uiArsenalPanel->SetActive(false);

    // From here on the menu is hidden, which is why its pictures were taken first.
    ShowLevel();
    hud.bulleBD->SetActive(true);
    hud.bulleBDTxt->text = LocalizationManager::Instance()->GetLocalizedValue("BULLE_BD_BOMB_APPROACHING");
    hud.bulleBD->GetComponent<engine::RectTransform>()->SetAnchoredPosition({560, 250});
    hud.warningDeBombe->transform().SetLocalPosition({0, 5, 0});
    hud.warningDeBombe->SetActive(true);
    Shot("hud", {hud.uiBarPanel.get(), hud.uiBonusBarPanel.get(), hud.uiArmesBarPanel.get(), hud.bulleBD.get()});

    hud.bulleBD->SetActive(false);
    hud.warningDeBombe->SetActive(false);
    hud.uiMessagePanel->SetActive(true);
    hud.uiMessagePanelImage->color = engine::Color::red();
    hud.uiTxtMessage->text = hud.uiTxtMessage_surligne->text =
        LocalizationManager::Instance()->GetLocalizedValue("MSG_LOSE");
    hud.uiTxtBtnNextOrReload->text = LocalizationManager::Instance()->GetLocalizedValue("BTN_RETRY");
    hud.btnNextOrReloadIcon->sprite = ScenePictures::Picture("reload-level");
    // The buttons are hidden one by one as well as through their panel. Both levels must be on,
    // since Shot below takes them as keys and asserts that they are active in the hierarchy.
    for (auto& b : {hud.uiBtnNextOrReload, hud.uiBtnEndStageSelectLevel, hud.uiBtnEndLevelArsenal})
        b->sceneObject()->SetActive(true);
    Shot("lose", {hud.uiMessagePanel.get(), hud.uiBtnNextOrReload->sceneObject(),
                  hud.uiBtnEndStageSelectLevel->sceneObject(), hud.uiBtnEndLevelArsenal->sceneObject()});

    // The same panel serves for losing and for getting ready; the colour, the message and the
    // hidden buttons are what make this frame differ from the previous one. The buttons are no
    // longer keys, as Shot would reject them.
    hud.uiMessagePanelImage->color = engine::Color(1, 0.92f, 0.016f, 1);
    hud.uiTxtMessage->text = hud.uiTxtMessage_surligne->text = "GET READY";
    for (auto& b : {hud.uiBtnNextOrReload, hud.uiBtnEndStageSelectLevel, hud.uiBtnEndLevelArsenal})
        b->sceneObject()->SetActive(false);
    Shot("get_ready", {hud.uiMessagePanel.get()});
}

// The in-level bars at every screen shape: nothing overlaps, the progress bar
// keeps a usable length, the corners leave the frog's starting place clear, and
// the speech bubble is drawn under the level's message.
TEST_F(SceneScreensTest, InLevelBarsKeepClearOfEachOtherAtEveryShape) {
    struct Shape {
        int w, h;
        bool narrow;  // the progress bar takes a second row
    };
    // Only the last shape is upright, so the loop also covers the change from one row to two on
    // screens that are already built.
    const Shape shapes[] = {
        {1280, 720, false}, {2560, 1440, false}, {1560, 720, false}, {1024, 768, false}, {720, 1560, true}};
    Build(1280, 720);
    ShowLevel();
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        // Only the logical screen changes; the renderer keeps its 1280 x 720 surface. That is
        // enough here because the test reads rectangles and no pixels.
        engine::Screen::SetSize(shape.w, shape.h);  // the window resized: the canvas follows
        Frames(2);
        engine::LayoutRebuilder::RebuildAll();
        auto rect = [](SceneObject* o) { return o->GetComponent<engine::RectTransform>()->screenRect(); };
        // Rectangles must share more than one pixel in both directions to count. Spans of 0 to 100
        // and 99.5 to 200 do not overlap, while 0 to 100 and 98 to 200 do.
        auto overlap = [](engine::Rect a, engine::Rect b) {
            return a.xMin() < b.xMax() - 1 && b.xMin() < a.xMax() - 1 && a.yMin() < b.yMax() - 1 &&
                   b.yMin() < a.yMax() - 1;
        };
        const engine::Rect bar = rect(hud.uiBarPanel.get());
        const engine::Rect slider = rect(hud.uiProgressionSlider->sceneObject());
        auto* layout = hud.uiBarPanel->GetComponent<HudSceneBuilder::TopBarLayout>();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->narrow(), shape.narrow);
        EXPECT_GE(slider.width, bar.width * 0.25f) << "a usable progress bar";
        EXPECT_GE(slider.xMin(), bar.xMin());
        EXPECT_LE(slider.xMax(), bar.xMax());
        // With the slider on a second row, the bar has to reach far enough down to hold it.
        EXPECT_GE(slider.yMin(), bar.yMin());
        EXPECT_FALSE(overlap(slider, rect(hud.uiNbTotalEtoilesPanel.get())));
        EXPECT_FALSE(overlap(slider, rect(hud.uiBarNiveauPanel.get())));
        EXPECT_FALSE(overlap(slider, rect(hud.uiBtnPause->sceneObject())));

        const engine::Rect life = rect(hud.barreDeVieContainer.get());
        const engine::Rect fury = rect(hud.barreDeFureurContainer.get());
        EXPECT_FALSE(overlap(life, fury));
        EXPECT_FALSE(overlap(life, rect(hud.uiBonusBarPanel.get())));
        EXPECT_FALSE(overlap(fury, rect(hud.uiArmesBarPanel.get())));
        // y grows upwards, so the top edge of each side bar must lie below the bottom edge of the
        // top bar.
        EXPECT_LT(rect(hud.uiArmesBarPanel.get()).yMax(), bar.yMin());
        EXPECT_LT(rect(hud.uiBonusBarPanel.get()).yMax(), bar.yMin());
        // The frog starts at three quarters of the width, an eighth of the height up.
        const engine::Vector2 start{0.75f * float(shape.w), 0.125f * float(shape.h)};
        // Four hundredths of the shorter side. At 1280 x 720 the frog starts at (960, 90) with a
        // margin of 28.8 pixels, so the fury bar must begin beyond 988.8 and the life bar end
        // before 931.2. Only the horizontal distance is tested.
        const float clearance = 0.04f * float(std::min(shape.w, shape.h));
        EXPECT_GT(fury.xMin(), start.x + clearance);
        EXPECT_LT(life.xMax(), start.x - clearance);

        SceneObject* bubble = hud.bulleBD.get();
        SceneObject* message = hud.uiMessagePanel.get();
        // Positions in the list of children can be compared only between siblings, so a change of
        // parent for either one has to stop the test here.
        ASSERT_EQ(bubble->parent(), message->parent());
        const auto& siblings = bubble->parent()->children();
        // Gives the index of an object among the children. The entries are owning handles, hence
        // the comparison through get().
        auto at = [&](SceneObject* o) {
            return std::find_if(siblings.begin(), siblings.end(), [o](const auto& c) { return c.get() == o; }) -
                   siblings.begin();
        };
        EXPECT_LT(at(bubble), at(message)) << "the bubble is drawn first, under the message";
    }
}

TEST_F(SceneScreensTest, FrenchMenuAtHighResolution) {
    // The expected label below proves the whole path, from the language override through the
    // tables to the text on the button.
    Build(2560, 1440, "fr");
    EXPECT_EQ(Named("uiBtnCurrentWorldTourLabel")->FindChild("Text")->GetComponent<engine::Text>()->text,
              "Tour du monde");
    // Pictures from all tests go into one directory and the comparison of frames stays within a
    // test, so a name reused from another test would silently overwrite its file. The suffix keeps
    // these apart from the English ones.
    Shot("main_menu_fr_2560", {menu.uiMenuPanel.get(), menu.titleLayout.get()});
    menu.uiOptionsPanel->SetActive(true);
    Shot("options_fr_2560", {menu.uiOptionsPanel->FindChild(menu.uiOptionsPanel->name() + "Card")});
}

}  // namespace
}  // namespace Korvane::Tessalon
