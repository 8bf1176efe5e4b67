// 10,000 moving sprites on a 1280x720 headless software renderer: the engine's frame (scene Update, visibility,
// world pass, present) against a bare SDL_Renderer loop drawing the same sprites with SDL_RenderCopyF.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
constexpr int kCount = 10000;
constexpr int kW = 1280, kH = 720;
constexpr int kSprite = 32;     // texture and on-screen size in pixels
constexpr float kPpu = 100.0f;  // orthographic size 3.6: 100 pixels per unit, so sprites blit unscaled
// Half the view in world units: 1280 / 2 / 100 = 6.4 and 720 / 2 / 100 = 3.6. These are written
// out, not computed, so a change to kW, kH or kPpu needs a matching change here.
constexpr float kHalfW = 6.4f, kHalfH = 3.6f;
// A fixed step, so the movement does not depend on how long a frame takes and both loops do the
// same work.
constexpr float kDt = 1.0f / 60.0f;

struct Motion {
    float x, y, vx, vy;
};

// The fixed seed gives both loops identical starting positions and speeds. The braces evaluate
// left to right, so the four draws for a sprite come in a defined order.
std::vector<Motion> StartMotions() {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> px(-kHalfW, kHalfW), py(-kHalfH, kHalfH), v(-2.0f, 2.0f);
    std::vector<Motion> m(kCount);
    for (auto& s : m) s = {px(rng), py(rng), v(rng), v(rng)};
    return m;
}

// Same step for both loops: move, bounce off the view's edges.
inline void Step(Motion& m, float dt) {
    m.x += m.vx * dt;
    m.y += m.vy * dt;
    // Only the speed is flipped; the position is not clamped. From x = 6.39 with vx = 2, one step
    // of 1/60 gives about 6.423, past 6.4, so vx becomes -2 and the next step returns to about
    // 6.39. This relies on a constant dt: a much shorter next step could leave the sprite outside
    // and flip it again.
    if (m.x < -kHalfW || m.x > kHalfW) m.vx = -m.vx;
    if (m.y < -kHalfH || m.y > kHalfH) m.vy = -m.vy;
}

std::vector<Color> Pixels() {
    std::vector<Color> px(kSprite * kSprite);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            // 15.5 is the middle of the indices 0 to 31. Pixel (0, 15) has 240.25 + 0.25 = 240.5,
            // below 256, so it is in the disc; corner (0, 0) has 480.5 and stays transparent.
            // Alpha is either 0 or 1, with no soft edge.
            float dx = x - 15.5f, dy = y - 15.5f;
            bool in = dx * dx + dy * dy < 16 * 16;
            px[size_t(y * kSprite + x)] = in ? Color{0.9f, 0.6f, 0.2f, 1} : Color{0, 0, 0, 0};
        }
    return px;
}

// Runs the same Step as the bare loop, then copies the result to the transform, so the extra cost
// measured is the engine's.
class Mover : public Cloneable<Mover> {
public:
    Motion m{};
    void Update() override {
        Step(m, Time::deltaTime);
        transform().SetLocalPosition({m.x, m.y, 0});
    }
};

void BuildScene() {
    Scene::Reset();
    Time::Reset();
    // Assigned after Time::Reset so that the reset cannot undo it. Mover reads its step from
    // Time::deltaTime.
    Time::simulatedDelta = kDt;
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = kHalfH;
    auto tex = Texture::Create(kSprite, kSprite, "dot");
    tex->SetPixels(Pixels());
    // All the sprites share this one sprite and texture, as the bare loop shares one SDL texture.
    auto sprite = Sprite::Create(tex, kPpu);
    auto motions = StartMotions();
    for (int i = 0; i < kCount; ++i) {
        SceneObject* o = SceneObject::Create("s");
        o->AddComponent<SpriteRenderer>()->sprite = sprite;
        o->AddComponent<Mover>()->m = motions[size_t(i)];
    }
}

// Drives one frame by hand. Starts run before Update, and the renderer's steps come after
// LateUpdate, so drawing follows this frame's movement.
void EngineFrame() {
    Time::BeginFrame();
    Scene& s = Scene::Active();
    s.RunPendingStarts();
    s.Update();
    s.LateUpdate();
    Renderer& r = Renderer::Get();
    r.AfterLateUpdate();
    r.BeginFrame();
    r.Render();
    r.Present();
}

void RunEngine(benchmark::State& state, QuadPath path, bool surfaceBlits = true) {
    Renderer::Get().InitHeadless(kW, kH);
    BuildScene();
    // Chosen after InitHeadless, so it replaces whatever path the renderer picked for itself.
    Renderer::Get().SetQuadPath(path);
    Renderer::Get().SetSurfaceBlits(surfaceBlits);
    for (int i = 0; i < 3; ++i) EngineFrame();  // starts, texture upload, buffers grown
    for (auto _ : state) EngineFrame();
    state.counters["drawCalls"] = Renderer::Get().stats().drawCalls;
    state.counters["visible"] = Renderer::Get().stats().quads;
    // The scene goes first, so its objects are destroyed while the renderer still exists.
    Scene::Reset();
    Renderer::Get().Shutdown();
}

// The path the renderer picks for a headless software renderer (1:1 copies blitted onto its surface), SDL's
// copies alone, and all geometry for comparison.
void BM_EngineFrame(benchmark::State& state) { RunEngine(state, QuadPath::Copy); }
void BM_EngineFrameSdlCopies(benchmark::State& state) { RunEngine(state, QuadPath::Copy, false); }
void BM_EngineFrameGeometryPath(benchmark::State& state) { RunEngine(state, QuadPath::Geometry); }

// The baseline: no scene, no components and no visibility test, just the shared Step and one copy
// per sprite into a memory surface.
void BM_BareSdlFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSprite, kSprite);
    // With blending, the disc's transparent corners leave the background visible; a plain copy
    // would write black squares.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<Uint32> px;
    // Packs each colour as ARGB, one byte per channel, truncating. The disc colour (0.9, 0.6, 0.2,
    // 1) becomes alpha 255, red 229, green 153, blue 51.
    for (const Color& c : Pixels())
        px.push_back(Uint32(c.a * 255) << 24 | Uint32(c.r * 255) << 16 | Uint32(c.g * 255) << 8 | Uint32(c.b * 255));
    SDL_UpdateTexture(tex, nullptr, px.data(), kSprite * 4);
    auto motions = StartMotions();
    auto frame = [&] {
        SDL_SetRenderDrawColor(r, 48, 77, 120, 255);
        SDL_RenderClear(r);
        for (Motion& m : motions) {
            Step(m, kDt);
            // World to pixels: the origin moves to the top left, y is flipped because SDL's grows
            // downwards, and half a sprite is taken off to centre it. A sprite at (0, 0) lands at
            // (640 - 16, 360 - 16) = (624, 344).
            SDL_FRect dst{(m.x + kHalfW) * kPpu - kSprite / 2.0f, (kHalfH - m.y) * kPpu - kSprite / 2.0f, kSprite,
                          kSprite};
            SDL_RenderCopyF(r, tex, nullptr, &dst);
        }
        SDL_RenderPresent(r);
    };
    // As many untimed frames as RunEngine makes, so both timed loops start from the same
    // positions.
    for (int i = 0; i < 3; ++i) frame();
    for (auto _ : state) frame();
    // Destroying the renderer also frees its texture. The surface must outlive the renderer, which
    // draws into it.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

// Keeps each run's time per iteration so main can print the ratio.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows are skipped, and a repeated run overwrites the earlier one. The adjusted
        // time is in the run's own unit: dividing by the multiplier gives seconds, and 1e3 turns
        // them into milliseconds, so 4200 microseconds is 4200 / 1e6 * 1e3 = 4.2. The key is the
        // bare function name, without suffixes for options, which is what main looks up.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                ms[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        ConsoleReporter::ReportRuns(runs);
    }
};
}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineFrameSdlCopies)->Unit(benchmark::kMillisecond)->UseRealTime();
// The iteration count is fixed at 10 here, whereas the library chooses it for the others.
BENCHMARK(BM_EngineFrameGeometryPath)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    Log::quiet = true;
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Gives 0 for a benchmark that a command-line filter left out. Checking count first avoids
    // inserting an empty entry.
    auto get = [&](const char* n) { return reporter.ms.count(n) ? reporter.ms[n] : 0.0; };
    double engine = get("BM_EngineFrame"), copies = get("BM_EngineFrameSdlCopies"),
           geometry = get("BM_EngineFrameGeometryPath"), bare = get("BM_BareSdlFrame");
    // The ratios divide by the bare time, so the summary needs both main runs. The other two
    // figures print as 0.00 if their benchmarks were filtered out.
    if (engine > 0 && bare > 0)
        std::printf(
            "\n%d sprites, %dx%d software renderer: engine %.2f ms/frame, bare SDL %.2f ms/frame, "
            "ratio %.2f (target <= 1.30); SDL copies only %.2f ms/frame (ratio %.2f); all-geometry path "
            "%.2f ms/frame\n",
            kCount, kW, kH, engine, bare, engine / bare, copies, copies / bare, geometry);
    benchmark::Shutdown();
    // The target is only printed: a ratio above it does not change the exit code.
    return 0;
}
