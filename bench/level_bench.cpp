// Frames of a level full of active flies on the 1280x720 headless software renderer: every fly's update (wander,
// facing, shooting, packing-bomb checks), the fixed steps with the physics world, visibility and the world pass.
// Reports the median frame and the cost per fly from 100 to 3,000 flies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/core/base/EnumNames.h"
#include "game/core/base/MouchesEnum.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/level/Mouche.h"
#include "game/level/SpriteFactory.h"
#include "game/player/RobotFrog.h"
#include "game/scene/FlyEffectsBuilder.h"

using namespace engine;
using namespace Korvane::Tessalon;

namespace {
constexpr int kW = 1280, kH = 720;

// A round body with two wings: enough alpha edges to cost what a real fly picture costs.
std::shared_ptr<Texture> FlyPicture() {
    const int n = 256;
    std::vector<Color> px(size_t(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float u = (x - 128) / 128.0f, v = (y - 128) / 128.0f;
            bool body = u * u / 0.25f + v * v / 0.16f < 1;
            bool wing = ((u - 0.3f) * (u - 0.3f) + (v + 0.45f) * (v + 0.45f) < 0.12f) ||
                        ((u + 0.3f) * (u + 0.3f) + (v + 0.45f) * (v + 0.45f) < 0.12f);
            px[size_t(y * n + x)] = body   ? Color{0.2f, 0.2f, 0.25f, 1}
                                    : wing ? Color{0.8f, 0.9f, 1, 0.6f}
                                           : Color{0, 0, 0, 0};
        }
    auto t = Texture::Create(n, n, "fly");
    t->SetPixels(px);
    return t;
}

std::vector<Ref<Mouche>> BuildLevel(int count) {
    Scene::Reset();
    Time::Reset();
    Time::simulatedDelta = 1.0 / 60.0;
    Frame::ResetAccumulator();
    Physics2D::Get().ResetSettings();
    for (auto reset : {&Deroulement::ResetForTests, &UIManager::ResetForTests, &SpriteFactory::ResetForTests,
                       &RobotFrog::ResetForTests})
        reset();
    Mouche::rndMvt.clear();
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 10;
    Deroulement* flow = SceneObject::Create("Deroulement")->AddComponent<Deroulement>();
    flow->level = 13;
    SceneObject::Create("UIManager")->AddComponent<UIManager>();
    SceneObject::Create("RobotFrog")->AddComponent<RobotFrog>()->transform().SetPosition({0, -8, 0});
    SpriteFactory* factory = SceneObject::Create("SpriteFactory")->AddComponent<SpriteFactory>();
    factory->SetEnabled(false);
    FlyEffectsBuilder::Build(*factory);
    auto picture = FlyPicture();
    for (int k = 0; k < 7; ++k) {
        auto kind = static_cast<MouchesEnum>(k);
        factory->dicoSpritesObjects[kind] = factory->GenerateSprite(kind, picture, false);
    }
    std::vector<Ref<Mouche>> flies;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-15, 15), y(-8, 9);
    for (int i = 0; i < count; ++i) {
        auto one = factory->GetMouches(static_cast<MouchesEnum>(i % 7), 1, false, false);
        Mouche* fly = one.front().get();
        fly->moucheRndNumber = (10 + 60 * i) % Mouche::maxRndMvt;
        fly->transform().SetPosition({x(rng), y(rng), 0});
        fly->sceneObject()->SetActive(true);
        fly->isActivated = true;
        flies.push_back(fly);
    }
    return flies;
}

// Flies that have sunk out of view go back to the top, so the count of active flies holds.
void Recycle(std::vector<Ref<Mouche>>& flies) {
    for (auto& f : flies)
        if (f && f->transform().position().y < -7) f->transform().SetPosition({f->transform().position().x, 9.5f, 0});
}

void FullFrame() {
    Renderer& r = Renderer::Get();
    r.BeginFrame();
    Frame::Run();
    r.Present();
}

std::map<int, double> medians;

// range(1) = 0 leaves the world pass out: the flies' own code and the physics alone.
void BM_LevelFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool render = state.range(1) != 0;
    Log::quiet = true;
    Renderer::Get().InitHeadless(kW, kH);
    Frame::render = render;
    auto flies = BuildLevel(count);
    for (int i = 0; i < 30; ++i) FullFrame();  // starts, textures uploaded, buffers grown
    std::vector<double> times;
    times.reserve(4096);
    int frame = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        FullFrame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (++frame % 20 == 0) {
            state.PauseTiming();
            Recycle(flies);
            state.ResumeTiming();
        }
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    const double median = times[times.size() / 2];
    if (render) medians[count] = median;
    int active = 0;
    for (auto& f : flies) active += f && f->isActiveAndEnabled() && !f->isLost;
    state.counters["median_ms"] = median;
    state.counters["us_per_fly"] = median * 1000.0 / count;
    state.counters["active"] = active;
    if (render) {
        const RenderStats& rs = Renderer::Get().stats();
        state.counters["quads"] = rs.quads;
        state.counters["levelQuads"] = rs.levelQuads;
        state.counters["drawCalls"] = rs.drawCalls;
        state.counters["blits"] = rs.blitCalls;
        state.counters["copies"] = rs.copyCalls - rs.blitCalls;
        state.counters["geometry"] = rs.geometryCalls;
    }
    Scene::Reset();
    Renderer::Get().Shutdown();
}
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({{100, 322, 1000, 2000, 3000}, {1, 0}})
    ->ArgNames({"flies", "render"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (medians.count(100) && medians.count(3000)) {
        // Linear growth: the cost per fly at 3,000 stays near the cost per fly at 100 once the fixed part is out.
        const double slope = (medians[3000] - medians[100]) / 2900.0;
        std::printf("median frame: 100 flies %.3f ms, 322 flies %.3f ms, 3000 flies %.3f ms; %.2f us per added fly\n",
                    medians[100], medians[322], medians[3000], slope * 1000.0);
    }
    benchmark::Shutdown();
    return 0;
}
