#pragma once
// A headless renderer, an empty scene and a main camera; helpers to make solid pictures and run frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
protected:
    // 200 x 100 pixels; orthographic size 5 makes 10 pixels a world unit, (0, 0) at pixel (100, 50).
    void SetUp() override {
        Log::quiet = true;
        Scene::Reset();
        Time::Reset();
        SortingLayers::Reset();
        ASSERT_TRUE(Renderer::Get().InitHeadless(200, 100));
        SceneObject* camObj = SceneObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camera = camObj->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::black();
    }
    void TearDown() override {
        Scene::Reset();
        Renderer::Get().Shutdown();
    }

    static std::shared_ptr<Texture> Solid(Color c, int w = 10, int h = 10) {
        std::vector<Color> px(size_t(w * h), c);
        auto t = Texture::Create(w, h);
        t->SetPixels(px);
        return t;
    }
    // A sprite of w x h pixels at 10 pixels per unit (one screen pixel per texture pixel).
    static std::shared_ptr<Sprite> SolidSprite(Color c, int w = 10, int h = 10, Vector2 pivot = {0.5f, 0.5f}) {
        auto t = Solid(c, w, h);
        return Sprite::Create(t, Rect(0, 0, float(w), float(h)), pivot, 10.0f);
    }
    SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> s, Vector3 pos = {}) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(pos);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(s);
        return sr;
    }
    // One frame as the application loop runs it.
    void Frame() {
        Time::simulatedDelta = 1.0 / 60.0;
        Time::BeginFrame();
        Scene& s = Scene::Active();
        s.RunPendingStarts();
        s.Update();
        s.LateUpdate();
        Renderer::Get().AfterLateUpdate();
        Renderer::Get().BeginFrame();
        Renderer::Get().Render();
        s.FlushDestroyed();
    }
    // Pixel at world point (x, y) of the last frame.
    Color At(float x, float y) {
        Vector3 s = camera->WorldToScreenPoint({x, y, 0});
        return Renderer::Get().ReadPixel(int(s.x), int(s.y));
    }

    Camera* camera = nullptr;
};

// Colour comparison with a tolerance of a couple of 8-bit steps.
inline ::testing::AssertionResult Near(Color a, Color b, float tol = 0.02f) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r << ", " << b.g
                                         << ", " << b.b << ")";
}

}  // namespace engine::test
