/*
 * Builds the scene that the player tests share and offers them ways to drive it. SetUp clears what
 * an earlier test left, makes the camera and the managers, assembles the frog, and runs frames
 * until the frog reports that it has started. After that a test sets positions, axes and actions,
 * advances time with the frame helpers and reads the result in screen pixels. TearDown puts the
 * shared engine state back, so tests do not depend on their order.
 */
#pragma once
// A 1280 x 720 screen under the main camera (36 pixels per world unit, screen centre = world origin), the managers
// the frog talks to, and a frog set up by hand with its crosshair, mouth and four tinted layers, started.
#include <gtest/gtest.h>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/input/Player.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/base/Helpers.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/player/CameraShake.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/Munition.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "tests/support/HeadlessScene.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon::playertest {

// A derived fixture that has its own SetUp must call this one first, since the pointers below are
// null until then.
class FrogTest : public ::testing::Test {
protected:
    // The 720 pixels of height show 20 world units, and 720 / 20 = 36.
    static constexpr float ppu = 36;  // screen pixels per world unit

    void SetUp() override {
        engine::Log::quiet = true;
        testsupport::StartHeadlessScene();
        engine::Physics2D::Get().ResetSettings();
        engine::Screen::SetSize(1280, 720);
        engine::Screen::safeInsets = {};
        // Overrides belong to a shared input manager and outlast a scene, so they are cleared here
        // as well as at the end.
        engine::InputManager::Get().ClearOverrides();
        testsupport::ResetManagers();

        camObject = engine::SceneObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetLocalPosition({0, 0, -10});
        // This is half the height seen, so the view runs from -10 to 10 around the origin.
        camObject->AddComponent<engine::Camera>()->orthographicSize = 10;

        auto* loader = engine::SceneObject::Create("AssetsLoadingHelper")->AddComponent<AssetsLoadingHelper>();
        loader->SetEnabled(false);  // no bundles: the frog's sounds stay empty
        loader->isInitialized = true;
        flow = engine::SceneObject::Create("Deroulement")->AddComponent<Deroulement>();
        flow->SetEnabled(false);
        // The manager is switched off, so the flag is set by hand to present it as ready.
        flow->isInitialized = true;
        ui = engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
        ui->SetEnabled(false);

        engine::SceneObject* f = engine::SceneObject::Create("RobotFrog");
        f->SetTag("Player");
        auto* body = f->AddComponent<engine::Rigidbody2D>();
        // Kinematic, so gravity does not pull the frog from the place a test gives it.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* circle = f->AddComponent<engine::CircleCollider2D>();
        // One unit, or 36 pixels on this screen, and a trigger: bombs and bullets pass through and
        // are reported, not pushed back.
        circle->SetRadius(1);
        circle->SetIsTrigger(true);
        detector = f->AddComponent<DetecteurBombe>();
        // Off by default, because its fields are mostly empty here. A test about jumps or bombs
        // fills in what it needs and switches it on.
        detector->SetEnabled(false);
        frog = f->AddComponent<RobotFrog>();
        frog->detecteurBombe = detector;
        frog->flyingfrogSR = Layer(f, "flyingfrog");
        frog->boucheSR = Layer(f, "bouche");
        frog->bouche_dessusSR = Layer(f, "dessusBouche");
        frog->ventre_maskSR = Layer(f, "ventremask");
        // The renderer and the object that carries it are separate fields of the frog, and both
        // must point at the same layer.
        frog->bouche = frog->boucheSR->sceneObject();
        frog->dessusBouche = frog->bouche_dessusSR->sceneObject();
        frog->fingerTouch = engine::SceneObject::Create("fingerTouch", f);
        frog->slashTrail = engine::SceneObject::Create("slashTrail");
        frog->slashTrail->SetActive(false);
        frog->crosshairs = engine::SceneObject::Create("crosshairs");
        frog->crosshairs->SetActive(false);
        life = engine::SceneObject::Create("BarreDeVie")->AddComponent<engine::Image>();
        frog->BarreDeVie = life;
        frog->impactDeBalleDoNotUse = engine::SceneObject::Create("impactDeBalle");
        frog->impactDeBalleDoNotUse->SetActive(false);
        // The start-up may spread over several frames. Ten is the limit, so a frog that never
        // starts fails at the next line and does not hang the run.
        for (int i = 0; i < 10 && !frog->isInitialized; ++i) Frames(1);
        ASSERT_TRUE(frog->isInitialized);
        player = engine::InputManager::GetPlayer(0);
        ASSERT_NE(player, nullptr);
        player->StopVibration();
    }
    void TearDown() override {
        engine::InputManager::Get().ClearOverrides();
        // Null if SetUp stopped at an earlier ASSERT, since TearDown runs even then.
        if (player) player->StopVibration();
        engine::Scene::Reset();
        testsupport::ResetManagers();
        // These are global to the engine. Some tests fix the frame time or halve the time scale,
        // and the next test would inherit that.
        engine::Time::simulatedDelta = 0;
        engine::Time::timeScale = 1;
        engine::Frame::render = true;
    }

    static engine::SpriteRenderer* Layer(engine::SceneObject* parent, const char* name) {
        return engine::SceneObject::Create(name, parent)->AddComponent<engine::SpriteRenderer>();
    }
    // One frame; the pointer, when given, moves to that screen point during it.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Starts the input of the new frame, so a press or release made in the frame before
            // does not count as new again.
            engine::Input::BeginFrame();
            engine::Frame::Run();
        }
    }
    static void FrameWithPointer(engine::Vector2 screen) {
        engine::Input::BeginFrame();
        // Between BeginFrame and Run, so that the new position belongs to the frame that is about
        // to run.
        engine::Input::SetMousePosition(screen);
        engine::Frame::Run();
    }
    // An override stays in force over later frames until it is changed or cleared.
    static void Axis(const char* name, float value) { engine::InputManager::Get().SetAxisOverride(name, value); }
    static void Hold(const char* name, bool held) { engine::InputManager::Get().SetActionOverride(name, held); }
    // Presses for one frame, then releases.
    static void Tap(const char* name) {
        Hold(name, true);
        Frames(1);
        // Nothing runs after the release, so the frog sees it in the next frame the test runs. The
        // override stays at false until it is set again or cleared.
        Hold(name, false);
    }

    engine::Vector2 FrogScreen() const {
        const engine::Vector3 s = Helpers::WorldToScreenPosition2D(frog->transform().position());
        return {s.x, s.y};
    }
    // The reverse of FrogScreen: with 36 pixels to a unit, the screen point (640, 360) is the
    // world origin.
    void PlaceFrogAtScreen(engine::Vector2 s) {
        frog->transform().SetPosition(Helpers::ScreenToWorldPosition2D(engine::Vector3{s.x, s.y, 0}));
    }

    // Plain pointers to objects in the scene, good until TearDown resets it.
    engine::SceneObject* camObject = nullptr;
    Deroulement* flow = nullptr;
    UIManager* ui = nullptr;
    DetecteurBombe* detector = nullptr;
    RobotFrog* frog = nullptr;
    engine::Image* life = nullptr;
    engine::Player* player = nullptr;
};

}  // namespace Korvane::Tessalon::playertest
