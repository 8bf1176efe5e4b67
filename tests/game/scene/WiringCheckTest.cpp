// The game scene built in process from the real bundles: every manager's reference is wired, and a reference left
// unwired fails the check loudly, by its name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "engine/render/Renderer.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/StarsManager.h"
#include "game/player/RobotFrog.h"
#include "game/scene/GameScene.h"
#include "game/scene/WiringCheck.h"
#include "tests/support/BundledScene.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon {
namespace {

// The tests run on the built bundles and skip where these are not found. Each one calls BuildGame
// first, then runs the check through Failures as often as it likes on the same scene.
class WiringCheckTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here still leads to TearDown, which can therefore run without a
    // renderer having been started.
    void SetUp() override {
        if (!testsupport::StartBundledScene("uibundle")) GTEST_SKIP() << "needs the built bundles (TESSALON_DATA_DIR)";
        ASSERT_TRUE(engine::Renderer::Get().InitHeadless(1280, 720));
        engine::Screen::SetSize(1280, 720);
    }
    // The scene, the managers, the clock's step and the render flag are shared by the whole
    // process, so they are put back for the next test. The scene goes first, while the renderer is
    // still up.
    void TearDown() override {
        engine::Scene::Reset();
        engine::Renderer::Get().Shutdown();
        testsupport::ResetManagers();
        engine::Time::simulatedDelta = 0;
        engine::Frame::render = true;
    }
    // The check's failures, caught instead of aborting.
    std::vector<std::string> Failures() {
        std::vector<std::string> caught;
        // The handler writes into caught, so the scope is declared after it and ends before it.
        // Since the handler returns, Run carries on after a failure and several can be collected
        // in one pass.
        engine::AssertHandlerScope scope(
            [&](const std::string& message, const std::source_location&) { caught.push_back(message); });
        WiringCheck::Run();
        return caught;
    }
    void BuildGame() {
        engine::Options options;
        GameScene::AddFlags(options);
        std::vector<std::string> failed;
        engine::AssertHandlerScope scope(
            [&](const std::string& message, const std::source_location&) { failed.push_back(message); });
        ASSERT_TRUE(GameScene::Build(options));
        // The streamed part is evaluated only when the assertion fails, so front() is not reached
        // on an empty list.
        ASSERT_TRUE(failed.empty()) << failed.front();
    }
};

TEST_F(WiringCheckTest, TheBuiltSceneWiresEveryReference) {
    BuildGame();
    EXPECT_TRUE(Failures().empty());
}

template <class T>
T* Placed() {
    return engine::Scene::Active().FindObjectOfType<T>(true);
}

// Empties one reference of the manager T (a field of T or of its base) and gives back what puts it back.
template <class T, class R, class Base>
std::function<void()> UnwireIn(R Base::*field) {
    // Base is deduced from the member pointer and T is given by the caller, so an inherited field
    // is emptied on the right manager: &FlowState::uiMenuPanel is applied to the Deroulement of
    // the scene. The manager must exist, as the pointer is used unchecked.
    T* manager = Placed<T>();
    R kept = manager->*field;
    manager->*field = {};
    // The old value is held by copy but the manager by plain pointer, so this must be called while
    // the manager is still in the scene.
    return [manager, field, kept] { manager->*field = kept; };
}
template <class T, class R>
std::function<void()> Unwire(R T::*field) {
    // Here T comes from the field itself, so this short form suits only a field declared in the
    // manager's own class.
    return UnwireIn<T>(field);
}

TEST_F(WiringCheckTest, AReferenceLeftUnwiredFailsByItsName) {
    BuildGame();
    struct Case {
        const char* expected;
        // A function that returns a function: nothing is emptied when the table is built, only
        // when the loop reaches the case.
        std::function<std::function<void()>()> unwire;
    };
    const Case cases[] = {
        {"Deroulement.uiBtnPause is not wired", [] { return Unwire(&Deroulement::uiBtnPause); }},
        {"Deroulement.uiMenuPanel is not wired", [] { return UnwireIn<Deroulement>(&FlowState::uiMenuPanel); }},
        {"UIManager.uiTxtMessage is not wired", [] { return Unwire(&UIManager::uiTxtMessage); }},
        {"StarsManager.uiBtnOKBuyBonus003 is not wired", [] { return Unwire(&StarsManager::uiBtnOKBuyBonus003); }},
        {"RobotFrog.uiBtnBarreFureur is not wired", [] { return Unwire(&RobotFrog::uiBtnBarreFureur); }},
    };
    for (const Case& c : cases) {
        std::function<void()> rewire = c.unwire();
        const std::vector<std::string> failures = Failures();
        ASSERT_EQ(failures.size(), 1u) << c.expected;
        EXPECT_EQ(failures[0], c.expected);
        // Put back before the next case, or its count of one failure would include this one too.
        rewire();
        EXPECT_TRUE(Failures().empty());
    }
}

TEST_F(WiringCheckTest, AnObjectDestroyedAfterTheBuildCountsAsUnwiredAndAManagerMissingIsNamed) {
    BuildGame();
    // The field is not assigned; it counts as empty because the object it refers to is gone.
    engine::Scene::DestroyImmediate(Placed<Deroulement>()->uiBtnQuitter->sceneObject());
    std::vector<std::string> failures = Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "Deroulement.uiBtnQuitter is not wired");

    engine::Scene::DestroyImmediate(Placed<UIManager>()->sceneObject());
    failures = Failures();
    // The destroyed button is still reported, at index 0. The missing manager adds a single
    // failure, not one for each of its references.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1], "no Korvane.Tessalon.UIManager in the scene");
}

}  // namespace
}  // namespace Korvane::Tessalon
