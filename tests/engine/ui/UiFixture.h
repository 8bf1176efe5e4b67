#pragma once
// A headless renderer, an empty scene and a canvas scaled from the 1920 x 1080 reference.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::quiet = true;
        Scene::Reset();
        Time::Reset();
        Time::simulatedDelta = 1.0 / 60.0;
        Input::ReleaseAll();
        ASSERT_TRUE(Renderer::Get().InitHeadless(width, height));
        canvasObj = SceneObject::Create("Canvas");
        canvasObj->AddComponent<RectTransform>();
        canvas = canvasObj->AddComponent<Canvas>();
        scaler = canvasObj->AddComponent<CanvasScaler>();
    }
    void TearDown() override {
        Scene::Reset();
        Renderer::Get().Shutdown();
        Time::simulatedDelta = 0;
    }
    // A rectangle under a parent (the canvas by default), anchored at the parent's centre.
    RectTransform* Rt(const char* name, Vector2 pos, Vector2 size, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? parent : canvasObj);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
    // Draws the interface alone over a black frame.
    void Draw() {
        Renderer::Get().BeginFrame();
        UiSystem::Get().Draw();
    }
    Color Pixel(int x, int y) { return Renderer::Get().ReadPixel(x, y); }

    int width = 192, height = 108;  // a tenth of the reference: scale factor 0.1
    SceneObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

inline ::testing::AssertionResult Near(Color a, Color b, float tol = 0.03f) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r << ", " << b.g
                                         << ", " << b.b << ")";
}

}  // namespace engine::test
