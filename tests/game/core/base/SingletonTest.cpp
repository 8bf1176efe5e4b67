/*
 * Checks how Singleton finds, creates and gives up the one component behind Instance(). The
 * accessor returns an active component already in the scene or else creates one on a new object.
 * Once that instance is destroyed, or the inherited quit handler has run, it returns null and
 * creates nothing more. This state belongs to the manager type and not to the scene, so the
 * fixture resets the probe types around each test.
 */
#include "engine/core/SceneObject.h"
#include "game/core/base/Singleton.h"
#include "tests/support/GameCoreTest.h"

namespace Korvane::Tessalon {

// Overrides nothing, so it shows the behaviour of Singleton itself.
class ProbeManager : public Singleton<ProbeManager> {};

// Reaches its own accessor while being created.
class SelfReachingManager : public Singleton<SelfReachingManager> {
public:
    SelfReachingManager* reached = nullptr;
    // Awake runs while the outer Instance() call is still creating the object, so this call enters
    // the accessor a second time.
    void Awake() override { reached = Instance(); }
};

// Has its own quit handler: only its destruction shuts the accessor.
class OwnQuitManager : public Singleton<OwnQuitManager> {
public:
    bool quitSeen = false;
    // Does not call the base handler, which is what shuts the accessor on quit.
    void OnApplicationQuit() override { quitSeen = true; }
};

namespace test {
namespace {

using engine::Scene;
using engine::SceneObject;

class SingletonTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        ResetProbes();
    }
    void TearDown() override {
        // The reset comes last, so an instance destroyed during the base teardown cannot leave its
        // accessor shut for the next test.
        GameCoreTest::TearDown();
        ResetProbes();
    }
    static void ResetProbes() {
        ProbeManager::ResetForTests();
        SelfReachingManager::ResetForTests();
        OwnQuitManager::ResetForTests();
    }
};

TEST_F(SingletonTest, PlacedComponentIsReturnedAndNothingIsCreated) {
    auto* placed = SceneObject::Create("Managers")->AddComponent<ProbeManager>();
    size_t objects = Scene::Active().ObjectCount();
    EXPECT_EQ(ProbeManager::Instance(), placed);
    EXPECT_EQ(ProbeManager::Instance(), placed);
    EXPECT_EQ(Scene::Active().ObjectCount(), objects);
}

TEST_F(SingletonTest, MissingComponentIsCreatedOnceOnANamedObject) {
    size_t objects = Scene::Active().ObjectCount();
    ProbeManager* first = ProbeManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneObject()->name(), "Korvane.Tessalon.ProbeManager (Singleton)");
    EXPECT_EQ(ProbeManager::Instance(), first);
    EXPECT_EQ(Scene::Active().ObjectCount(), objects + 1);

    Deroulement* game = Deroulement::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->sceneObject()->name(), "Korvane.Tessalon.Deroulement (Singleton)");
}

TEST_F(SingletonTest, InactivePlacedComponentIsNotFound) {
    SceneObject* hidden = SceneObject::Create("Hidden");
    auto* placed = hidden->AddComponent<ProbeManager>();
    // The search passes over inactive objects, so Instance() creates a second component while the
    // hidden one still exists.
    hidden->SetActive(false);
    ProbeManager* found = ProbeManager::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, placed);
}

TEST_F(SingletonTest, AwakeReachingTheAccessorMakesNoSecondObject) {
    size_t objects = Scene::Active().ObjectCount();
    SelfReachingManager* m = SelfReachingManager::Instance();
    ASSERT_NE(m, nullptr);
    // The inner call got the very component being woken, neither null nor a second one.
    EXPECT_EQ(m->reached, m);
    EXPECT_EQ(Scene::Active().ObjectCount(), objects + 1);
    EXPECT_EQ(Scene::Active().FindObjectsOfType<SelfReachingManager>().size(), 1u);
}

TEST_F(SingletonTest, DestroyedInstanceShutsTheAccessorEvenWithAnotherComponentLeft) {
    auto* first = SceneObject::Create("First")->AddComponent<ProbeManager>();
    SceneObject* secondObj = SceneObject::Create("Second");
    secondObj->AddComponent<ProbeManager>();
    SceneObject* thirdObj = SceneObject::Create("Third");
    thirdObj->AddComponent<ProbeManager>();
    ASSERT_EQ(ProbeManager::Instance(), first);

    // A stray copy going away leaves the instance alone.
    Scene::DestroyImmediate(thirdObj);
    EXPECT_EQ(ProbeManager::Instance(), first);

    Scene::DestroyImmediate(first->sceneObject());
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    EXPECT_NE(secondObj->GetComponent<ProbeManager>(), nullptr);
    // The component on "Second" is still in the scene, yet the accessor neither adopts it nor
    // creates a new one: once shut, it stays shut until the reset.
    size_t objects = Scene::Active().ObjectCount();
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    EXPECT_EQ(Scene::Active().ObjectCount(), objects);
}

TEST_F(SingletonTest, DeferredDestroyShutsTheAccessorAtTheEndOfTheFrame) {
    ProbeManager* m = ProbeManager::Instance();
    Scene::Destroy(m->sceneObject());
    // Destroy takes effect when the frame ends, so until then the accessor still returns the same
    // instance.
    EXPECT_EQ(ProbeManager::Instance(), m);
    Frames(1);
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
}

TEST_F(SingletonTest, QuitShutsTheAccessorUnlessTheManagerHandlesQuitItself) {
    ProbeManager* probe = ProbeManager::Instance();
    OwnQuitManager* own = OwnQuitManager::Instance();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(own, nullptr);

    // Quitting reaches both managers: the probe's inherited handler shuts its accessor, while the
    // override just records the call and leaves its own accessor open.
    Scene::Active().ApplicationQuit();
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    EXPECT_TRUE(own->quitSeen);
    EXPECT_EQ(OwnQuitManager::Instance(), own);

    Scene::DestroyImmediate(own->sceneObject());
    EXPECT_EQ(OwnQuitManager::Instance(), nullptr);
}

}  // namespace
}  // namespace test
}  // namespace Korvane::Tessalon
