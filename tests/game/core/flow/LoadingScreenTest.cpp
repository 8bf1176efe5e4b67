#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "tests/support/GameCoreTest.h"

namespace Korvane::Tessalon::test {
namespace {

using engine::SceneObject;

class LoadingScreenTest : public GameCoreTest {
protected:
    void TearDown() override {
        GameCoreTest::TearDown();
        engine::Application::SetDataPath("");
    }
    // Frames until the screen is initialised, with a real-time limit for the asset worker.
    bool RunUntilInitialized(LoadingScreen* screen) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!screen->isInitialized && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return screen->isInitialized;
    }
};

// 108 from the managers, plus the controller pictures' two (a bare manager has no diagram pictures to load).
constexpr int kBareTotal = 110;

TEST_F(LoadingScreenTest, TotalOfTheAnnouncedCountsIs110AndCreatesMissingManagers) {
    // Every manager announces what it reports, so the bar is full once they have all started.
    EXPECT_EQ(LoadingScreen::InitialLoadingTotal(), kBareTotal);
    EXPECT_NE(engine::Scene::Active().Find("Korvane.Tessalon.StuffManager (Singleton)"), nullptr);
    EXPECT_NE(engine::Scene::Active().Find("Korvane.Tessalon.AssetsLoadingHelper (Singleton)"), nullptr);
    EXPECT_NE(engine::Scene::Active().Find("Korvane.Tessalon.ControllerMapperFaceManager (Singleton)"), nullptr);
}

TEST_F(LoadingScreenTest, BarMaximumIsSetAtStartAndExtraReportsKeepItFull) {
    engine::Application::SetDataPath("/nonexistent-tessalon-data");
    LoadingScreen* screen = SceneObject::Create("Loading")->AddComponent<LoadingScreen>();
    screen->ProgressOnLoad(3);  // a report before the start-up routine runs is kept
    Frames(1);
    EXPECT_EQ(screen->barMinimum, 0);
    EXPECT_EQ(screen->barMaximum, kBareTotal);
    EXPECT_GE(screen->barValue, 3);

    screen->ProgressOnLoad(500);
    EXPECT_GT(screen->barValue, kBareTotal);
    EXPECT_EQ(screen->DisplayedValue(), kBareTotal);
}

TEST_F(LoadingScreenTest, MissingSpritesBundleStillFinishesWithEmptyPictures) {
    engine::Application::SetDataPath("/nonexistent-tessalon-data");
    LoadingScreen* screen = SceneObject::Create("Loading")->AddComponent<LoadingScreen>();
    ASSERT_TRUE(RunUntilInitialized(screen));
    EXPECT_EQ(screen->imgjump, nullptr);
    EXPECT_EQ(screen->imgnojump, nullptr);
    // The eight failed bundles were reported to the bar all the same (managers made for the total may add theirs).
    EXPECT_GE(screen->barValue, 15);
}

TEST_F(LoadingScreenTest, LoadsBothFrogPicturesFromTheSpritesBundle) {
    if (AssetsLoadingHelper::BundlePath(AssetsBundlesEnum::sprites).empty() ||
        !std::ifstream(AssetsLoadingHelper::BundlePath(AssetsBundlesEnum::sprites)))
        GTEST_SKIP() << "the asset bundles are not built";
    LoadingScreen* screen = SceneObject::Create("Loading")->AddComponent<LoadingScreen>();
    ASSERT_TRUE(RunUntilInitialized(screen));
    EXPECT_NE(screen->imgjump, nullptr);
    EXPECT_NE(screen->imgnojump, nullptr);
    EXPECT_NE(screen->imgjump, screen->imgnojump);
}

TEST_F(LoadingScreenTest, HandleSwitchesPictureEvery40FramesOnceInitialised) {
    LoadingScreen* screen = SceneObject::Create("Loading")->AddComponent<LoadingScreen>();
    screen->imgjump = std::make_shared<engine::Sprite>();
    screen->imgnojump = std::make_shared<engine::Sprite>();

    engine::Time::frameCount = 40;
    screen->Update();
    EXPECT_EQ(screen->handleSprite, nullptr) << "not initialised yet";
    EXPECT_FALSE(screen->isJumpingImg);

    screen->isInitialized = true;
    std::vector<std::pair<int64_t, std::shared_ptr<engine::Sprite>>> switches;
    for (int64_t f = 41; f <= 160; ++f) {
        auto before = screen->handleSprite;
        engine::Time::frameCount = f;
        screen->Update();
        if (screen->handleSprite != before) switches.emplace_back(f, screen->handleSprite);
    }
    ASSERT_EQ(switches.size(), 3u);
    EXPECT_EQ(switches[0], std::make_pair(int64_t(80), screen->imgjump));
    EXPECT_EQ(switches[1], std::make_pair(int64_t(120), screen->imgnojump));
    EXPECT_EQ(switches[2], std::make_pair(int64_t(160), screen->imgjump));
    EXPECT_TRUE(screen->isJumpingImg);

    // A picture that failed to load shows as empty in its phase.
    screen->imgnojump = nullptr;
    engine::Time::frameCount = 200;
    screen->Update();
    EXPECT_EQ(screen->handleSprite, nullptr);
    EXPECT_FALSE(screen->isJumpingImg);
}

}  // namespace
}  // namespace Korvane::Tessalon::test
