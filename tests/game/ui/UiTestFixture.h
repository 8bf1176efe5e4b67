/*
 * Gives the interface tests a known starting state and the helpers to drive it. The scene, clock,
 * input, managers and renderer are shared by the process, so SetUp clears them before a test and
 * TearDown again after it. A test builds its objects under MakeCanvas, advances them with Frames
 * or Mouse, and may then call DrawUi and compare pixels using Near. A derived fixture must call
 * UiTest::SetUp before creating anything, because the scene is reset there.
 */
#pragma once
// A fresh scene and clock, a headless renderer of a chosen size, and a canvas on the 1920 x 1080 reference.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"
#include "game/ui/CanvasInteractableManager.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::quiet = true;
        engine::Scene::Reset();
        engine::Time::Reset();
        // A fixed step of a sixtieth of a second keeps fades and timers independent of the
        // machine's speed: 20 frames are a third of a second.
        engine::Time::simulatedDelta = 1.0 / 60.0;
        engine::Frame::ResetAccumulator();
        engine::Input::ReleaseAll();
        testsupport::ResetManagers();
        ASSERT_TRUE(engine::Renderer::Get().InitHeadless(1920, 1080));
    }
    void TearDown() override {
        // The scene's objects go first, while the managers and the renderer they may use are still
        // there.
        engine::Scene::Reset();
        testsupport::ResetManagers();
        engine::Renderer::Get().Shutdown();
        engine::Input::ReleaseAll();
        engine::Time::simulatedDelta = 0;
    }
    engine::SceneObject* MakeCanvas() {
        engine::SceneObject* c = engine::SceneObject::Create("Canvas");
        c->AddComponent<engine::RectTransform>();
        c->AddComponent<engine::Canvas>();
        c->AddComponent<engine::CanvasScaler>();
        return c;
    }
    engine::EventSystem* MakeEventSystem() {
        return engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // Unlike Mouse, this starts no new input frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Frame::Run();
    }
    // One frame with the mouse at p (button state: +1 press, -1 release, 0 as it was).
    void Mouse(engine::Vector2 p, int press = 0) {
        // The input frame is opened before the position and button are set, so that Frame::Run
        // sees them as this frame's changes. A click therefore takes two calls, one with 1 and one
        // with -1.
        engine::Input::BeginFrame();
        engine::Input::SetMousePosition(p);
        if (press > 0) engine::Input::SetMouseButton(0, true);
        if (press < 0) engine::Input::SetMouseButton(0, false);
        engine::Frame::Run();
    }
    // The interface alone, drawn into the current frame.
    void DrawUi() {
        engine::Renderer::Get().BeginFrame();
        engine::UiSystem::Get().Draw();
    }
    static engine::Vector2 Centre(engine::RectTransform* rt) { return rt->screenRect().center(); }
};

// Compares red, green and blue separately and ignores alpha. The default tolerance is about 10
// steps of 255: a difference of 10 passes and 11 fails. The failure text uses the 0 to 255 scale.
inline ::testing::AssertionResult Near(engine::Color a, engine::Color b, float tol = 0.04f) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r * 255 << ", " << a.g * 255 << ", " << a.b * 255 << ") vs ("
                                         << b.r * 255 << ", " << b.g * 255 << ", " << b.b * 255 << ")";
}

}  // namespace Korvane::Tessalon::test
