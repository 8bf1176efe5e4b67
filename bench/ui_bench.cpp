// A screen of 300 widgets (panels, sliced buttons with labels, bars, radial icons) on the 1920x1080 reference,
// headless: the interface pass with SDL's software renderer doing the pixels, the same pass without SDL (the
// interface's own cost), and a raycast.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {
RectTransform* Node(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
    auto* o = SceneObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

// 20 panels, each with 5 buttons (image + label) and 5 icons and 4 slices: 20 * (1 + 10 + 5 + 4) = 400 objects,
// 300 of them widgets that draw.
void BuildScreen() {
    Scene::Reset();
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    auto sprite = UiSprites::Get("UISprite");
    for (int p = 0; p < 20; ++p) {
        auto* panel = Node("Panel" + std::to_string(p), canvas,
                           {float(-800 + (p % 5) * 400), float(-350 + (p / 5) * 230)}, {380, 220});
        auto* bg = panel->sceneObject()->AddComponent<Image>();
        bg->sprite = sprite;
        bg->type = Image::Type::Sliced;
        bg->color = Color(0.2f, 0.3f, 0.6f, 0.9f);
        for (int b = 0; b < 5; ++b) {
            auto* btn = Node("Button", panel->sceneObject(), {-120, float(80 - b * 40)}, {120, 34});
            auto* img = btn->sceneObject()->AddComponent<Image>();
            img->sprite = sprite;
            img->type = Image::Type::Sliced;
            btn->sceneObject()->AddComponent<Button>();
            auto* label = Node("Label", btn->sceneObject(), {}, {});
            label->Stretch();
            auto* t = label->sceneObject()->AddComponent<Text>();
            t->text = "Button " + std::to_string(b);
            t->fontSize = 22;
            t->alignment = TextAnchor::MiddleCenter;
            t->color = Color::black();
        }
        for (int i = 0; i < 5; ++i) {
            auto* icon = Node("Icon", panel->sceneObject(), {float(20 + i * 34), 80}, {30, 30});
            auto* img = icon->sceneObject()->AddComponent<Image>();
            img->type = Image::Type::Filled;
            img->fillMethod = Image::FillMethod::Radial360;
            img->fillAmount = 0.2f * float(i + 1);
        }
        for (int i = 0; i < 4; ++i) {
            auto* bar = Node("Bar", panel->sceneObject(), {80, float(30 - i * 30)}, {160, 20});
            auto* img = bar->sceneObject()->AddComponent<Image>();
            img->sprite = sprite;
            img->type = Image::Type::Sliced;
            img->color = Color(0.9f, 0.8f, 0.2f);
        }
    }
}

void Setup(int w, int h) {
    Log::quiet = true;
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    Renderer::Get().InitHeadless(w, h);
    BuildScreen();
    UiSystem::Get().Draw();  // first frame rasterises the labels
}

// range(2): 1 sends everything as batched geometry (what a GPU backend gets), 0 the software renderer's blits.
void BM_UiDraw(benchmark::State& state) {
    Setup(int(state.range(0)), int(state.range(1)));
    Renderer::Get().SetQuadPath(state.range(2) ? QuadPath::Geometry : QuadPath::Copy);
    for (auto _ : state) {
        Renderer::Get().BeginFrame();
        UiSystem::Get().Draw();
    }
    state.counters["drawCalls"] = UiSystem::Get().batch().drawCalls;
    Scene::Reset();
}
BENCHMARK(BM_UiDraw)->Args({1920, 1080, 0})->Args({320, 180, 0})->Args({320, 180, 1})->Unit(benchmark::kMicrosecond);

// The interface's own cost: layout check, traversal and batching, with nothing handed to SDL. range(0): 1 makes
// every rectangle recompute each frame (an animated layout).
void BM_UiPrepare(benchmark::State& state) {
    Setup(1920, 1080);
    Renderer::Get().SetQuadPath(QuadPath::Geometry);
    UiSystem::Get().batch().submit = false;
    for (auto _ : state) {
        if (state.range(0)) RectTransform::MarkLayoutDirty();
        UiSystem::Get().Draw();
    }
    state.counters["quads"] = UiSystem::Get().batch().quads;
    UiSystem::Get().batch().submit = true;
    Scene::Reset();
}
BENCHMARK(BM_UiPrepare)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    Setup(1920, 1080);
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(UiSystem::Get().Raycast({x, 500}));
    }
    Scene::Reset();
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
