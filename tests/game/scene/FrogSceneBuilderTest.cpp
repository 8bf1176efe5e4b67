// Builds the frog on its cloud from the real sprites bundle, checks what the other managers look up, and, when
// TESSALON_SHOT_DIR is set, writes a picture of it to look at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "game/scene/FrogSceneBuilder.h"
#include "tests/game/player/FrogFixture.h"
#include "tests/support/BundledScene.h"

namespace Korvane::Tessalon::playertest {
namespace {

// Runs against process-wide engine state: the active scene, the renderer, the clock and the
// managers. When the bundle is absent, SetUp skips: the test body is left out but TearDown still
// runs, so the clean-up has to cope with a renderer that was never started.
class FrogSceneBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::StartBundledScene("spritesbundle"))
            GTEST_SKIP() << "needs the built bundles (TESSALON_DATA_DIR)";
    }
    void TearDown() override {
        engine::Scene::Reset();
        testsupport::ResetManagers();
        engine::Renderer::Get().Shutdown();
        // The simulated step and the render switch are static, so a value left behind would carry
        // into the next test of the same process.
        engine::Time::simulatedDelta = 0;
        engine::Frame::render = true;
    }
};

TEST_F(FrogSceneBuilderTest, TheFrogSitsOnItsCloudAtTheBottomTintedGreenWithItsCrosshair) {
    ASSERT_TRUE(engine::Renderer::Get().InitHeadless(1920, 1080));
    engine::Screen::SetSize(1920, 1080);
    engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    camera->backgroundColor = engine::Color::FromBytes(0x7e, 0xc8, 0xe3);
    auto* loader = engine::SceneObject::Create("AssetsLoadingHelper")->AddComponent<AssetsLoadingHelper>();
    // The loader, and the flow object below, are switched off and flagged as initialised by hand
    // before the builder runs, so that code asking for those flags finds them true without this
    // test running a load or a game.
    loader->SetEnabled(false);
    loader->isInitialized = true;
    auto* flow = engine::SceneObject::Create("Deroulement")->AddComponent<Deroulement>();
    flow->SetEnabled(false);
    flow->isInitialized = true;

    const FrogScene scene = FrogSceneBuilder::Build(camera);
    ASSERT_TRUE(scene.frog && scene.nuageGlidyFrog && scene.shake);
    RobotFrog* frog = scene.frog;
    EXPECT_EQ(engine::Scene::Active().Find("nuageGlidyFrog", true), scene.nuageGlidyFrog);
    auto* cloud = scene.nuageGlidyFrog->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(cloud && cloud->sprite);
    EXPECT_GT(cloud->bounds().height, 1.0f);  // the flies' bottom band
    EXPECT_TRUE(frog->sceneObject()->CompareTag("Player"));
    EXPECT_EQ(frog->detecteurBombe.get(), frog->GetComponent<DetecteurBombe>());
    EXPECT_EQ(frog->roueDentee->name(), "rouedentee");
    EXPECT_EQ(cam->GetComponent<CameraShake>(), scene.shake);
    for (auto* sr :
         {frog->flyingfrogSR.get(), frog->boucheSR.get(), frog->bouche_dessusSR.get(), frog->ventre_maskSR.get()})
        ASSERT_TRUE(sr && sr->sprite);
    EXPECT_EQ(frog->bouche.get(), frog->boucheSR->sceneObject());
    EXPECT_EQ(frog->dessusBouche.get(), frog->bouche_dessusSR->sceneObject());
    for (auto* obj : {frog->crosshairs.get(), frog->fingerTouch.get(), frog->slashTrail.get()}) ASSERT_TRUE(obj);

    // Initialisation is spread over frames: the loop stops at the first frame that completes it
    // and gives up after ten, leaving the assertion below to report the failure.
    for (int i = 0; i < 10 && !frog->isInitialized; ++i) engine::Frame::Run();
    ASSERT_TRUE(frog->isInitialized);
    EXPECT_TRUE(frog->rigidbody && frog->rigidbody->isKinematic());
    EXPECT_TRUE(frog->collider && frog->collider->isTrigger());
    EXPECT_EQ(frog->flyingfrogSR->color, (engine::Color{0, 1, 0, 1}));
    // Three quarters across, near the bottom: the whole picture on screen, about 180 pixels tall.
    const engine::Rect body = frog->flyingfrogSR->bounds();
    // An orthographic size of 10 is half the view height, so 20 world units fill 1080 pixels, or
    // 54 pixels per unit, and world y 0 falls on pixel 540. The body may dip one pixel below the
    // screen, and its height must come to 177 to 217 pixels, about 3.3 to 4 units.
    const float ppu = 1080 / 20.0f;
    EXPECT_GT(body.yMin() * ppu + 540, -1);
    EXPECT_NEAR(body.height * ppu, 197, 20);

    // The crosshair up and to the left, the mouth open, as when aiming and firing.
    frog->crosshairs->transform().SetPosition(frog->transform().position() + engine::Vector3{-3, 6, 0});
    frog->crosshairs->SetActive(true);
    frog->bouche->SetActive(true);
    frog->dessusBouche->SetActive(true);
    const char* shots = std::getenv("TESSALON_SHOT_DIR");
    // The checks above have all run by now, so leaving here only drops the picture.
    if (!shots || !*shots) return;
    std::filesystem::create_directories(shots);
    engine::Renderer::Get().BeginFrame();
    engine::Renderer::Get().Render();
    EXPECT_TRUE(engine::Renderer::Get().SavePNG((std::filesystem::path(shots) / "frog.png").string()));
}

}  // namespace
}  // namespace Korvane::Tessalon::playertest
