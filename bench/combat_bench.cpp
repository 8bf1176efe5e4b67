// The heaviest combat frames of the running game on the 1280x720 headless software renderer, level 79 in play: the
// berserk frog's whole sequence (median and 99th percentile), then every gun firing at its rate (basic bullets,
// machine gun, lasers), the flame thrower held with its particles on screen and an explosive bomb going off every
// 1.5 s (median).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/App.h"
#include "engine/platform/Options.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/flow/Deroulement.h"
#include "game/level/Mouche.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"
#include "game/scene/GameScene.h"

#ifndef TESSALON_BENCH_DATA_DIR
#define TESSALON_BENCH_DATA_DIR "data"
#endif

using namespace engine;
using namespace Korvane::Tessalon;

namespace {

struct Game {
    App app;
    bool ok = false;
};

Game* startedGame = nullptr;

Game& StartedGame() {
    static Game game;
    if (startedGame) return game;
    startedGame = &game;
    Log::quiet = true;
    const std::string save = (std::filesystem::temp_directory_path() / "tessalon-combat-bench").string();
    std::filesystem::remove_all(save);
    // TESSALON_BENCH_LEVEL measures another area's level the same way.
    const char* level = std::getenv("TESSALON_BENCH_LEVEL");
    std::vector<std::string> args = {
        "combat_bench",       "--headless", "--window", "1280x720",   "--level",
        level ? level : "79", "--seed",     "11",       "--data-dir", TESSALON_BENCH_DATA_DIR,
        "--save-dir",         save};
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    Options options;
    GameScene::AddFlags(options);
    std::string error;
    if (!options.Parse(int(argv.size()), argv.data()) || !Deroulement::ApplyFlags(options, error) ||
        !game.app.Init(options)) {
        std::fprintf(stderr, "combat_bench: cannot start the game\n");
        return game;
    }
    InputManager::Get().Init();
    if (!GameScene::Build(options)) return game;
    game.ok = true;
    return game;
}

int ActiveFlies() {
    Deroulement* flow = Deroulement::Instance();
    int n = 0;
    if (flow)
        for (auto& f : flow->Opponents) n += f && f->isActivated && !f->isEaten && !f->isLost;
    return n;
}

// Shots of the guns the frog is not holding, at their own rates, as the berserk frog fires them.
void FireOtherGuns(RobotFrog& frog, long frame) {
    auto shoot = [&](const Ref<SceneObject>& shot, Vector2 velocity) {
        if (!shot) return;
        const Vector3 p = frog.transform().position();
        SceneObject* copy = Scene::Instantiate(shot.get(), Vector3{p.x, p.y + 0.9f, 0}, nullptr);
        copy->SetActive(true);
        if (auto* body = copy->GetComponent<Rigidbody2D>()) body->SetVelocity(velocity);
    };
    if (frame % 6 == 0) shoot(frog.bullet, frog.munitionVelocity);       // machine gun, 0.1 s
    if (frame % 24 == 0) shoot(frog.bullet, frog.munitionVelocity);      // basic gun, 0.4 s
    if (frame % 60 == 0) shoot(frog.laser, frog.munitionLaserVelocity);  // laser, 1 s
    if (frame % 90 == 0)
        if (MunitionsManager* m = MunitionsManager::Instance())
            m->StartRoutine("AnimateBombe005Launch", m->AnimateBombe005Launch());
}

// Alive, and sweeping the bottom of the screen so the shots spread over the wave.
void KeepFrogInPlay(RobotFrog& frog, long frame) {
    frog.vieCounter = 1;
    const float x = -12.0f + float(frame % 240) * 0.1f;
    frog.transform().SetPosition({x < 12 ? x : 24 - x, -7.5f, 0});
    frog.RecordPosition();
}

// Loading, then the level's announcement and its first waves.
void LoadLevel(Game& game) {
    static bool loaded = false;
    if (!loaded)
        for (int i = 0; i < 1500; ++i) game.app.Step();
    loaded = true;
}

double Percentile(std::vector<double> times, double share) {
    const size_t at = std::min(times.size() - 1, size_t(share * double(times.size())));
    std::nth_element(times.begin(), times.begin() + long(at), times.end());
    return times[at];
}

constexpr int kWave = 40;

// The berserk frog over the level's wave: its whole 26-second sequence, bullets, flame, machine gun, lasers and
// bombs at once, measured from the first phase to the last.
void BM_BerserkFrame(benchmark::State& state) {
    Game& game = StartedGame();
    if (!game.ok) {
        state.SkipWithError("the game did not start");
        return;
    }
    LoadLevel(game);
    RobotFrog* frog = RobotFrog::Instance();
    MunitionsManager* arsenal = MunitionsManager::Instance();
    if (!frog || !arsenal || !arsenal->isInitialized || !frog->BarreDeFureur) {
        state.SkipWithError("the frog is not ready");
        return;
    }
    // A full wave on screen at once: the next flies of the level released together, as the timeline releases them.
    if (Deroulement* flow = Deroulement::Instance()) {
        int released = 0;
        for (auto& fly : flow->Opponents) {
            if (released == kWave) break;
            if (!fly || fly->isActivated) continue;
            fly->sceneObject()->SetActive(true);
            fly->isActivated = true;
            ++released;
        }
    }
    const int fliesBefore = ActiveFlies();
    frog->fureurbonusCounter = 100;
    frog->BarreDeFureur->fillAmount = 1;
    frog->uiBtnBarreFureur_onClick();
    long frame = 0;
    auto step = [&] {
        KeepFrogInPlay(*frog, frame++);
        game.app.Step();
    };
    for (int i = 0; i < 600 && frog->AngerDestructionPhase() == 0; ++i) step();  // the opening
    std::vector<double> times;
    times.reserve(2048);
    int phases = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        phases = std::max(phases, frog->AngerDestructionPhase());
    }
    const double median = Percentile(times, 0.5), p99 = Percentile(times, 0.99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["flies_at_start"] = fliesBefore;
    state.counters["phases"] = phases;
    std::printf(
        "berserk frame, level %s: median %.3f ms, 99th percentile %.3f ms over %zu frames, phases 1 to %d, "
        "%d flies at the release, %d after\n",
        std::getenv("TESSALON_BENCH_LEVEL") ? std::getenv("TESSALON_BENCH_LEVEL") : "79", median, p99, times.size(),
        phases, fliesBefore, ActiveFlies());
    // Whatever is left of the sequence runs out before the next benchmark.
    for (int i = 0; i < 600 && frog->isBerserk; ++i) step();
    for (int i = 0; i < 180; ++i) step();
}
// 26 s of phases at 60 frames a second, one frame each over.
BENCHMARK(BM_BerserkFrame)->Unit(benchmark::kMillisecond)->Iterations(26 * 60 + 8);

// range(0) = 0: the same level with nothing fired, for comparison; range(1) = 0: the frame without drawing.
void BM_CombatFrame(benchmark::State& state) {
    const bool combat = state.range(0) != 0;
    const bool render = state.range(1) != 0;
    Game& game = StartedGame();
    if (!game.ok) {
        state.SkipWithError("the game did not start");
        return;
    }
    LoadLevel(game);
    RobotFrog* frog = RobotFrog::Instance();
    MunitionsManager* arsenal = MunitionsManager::Instance();
    if (!frog || !arsenal || !arsenal->isInitialized) {
        state.SkipWithError("the weapons are not ready");
        return;
    }
    arsenal->nbMunitions003 = 999;
    arsenal->uiBtnArme003_onClick();
    InputManager::Get().SetActionOverride("Fire", combat);
    long frame = 0;
    auto step = [&] {
        KeepFrogInPlay(*frog, frame);
        arsenal->nbMunitions003 = 999;
        if (combat) FireOtherGuns(*frog, frame);
        ++frame;
        game.app.Step();
    };
    for (int i = 0; i < 120; ++i) step();  // the flame and every kind of shot on screen

    Frame::render = render;
    std::vector<double> times;
    times.reserve(4096);
    int particles = 0, shots = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (frog->flame)
        if (auto* ps = frog->flame->GetComponentInChildren<ParticleSystem>()) particles = ps->particleCount();
    shots = int(Scene::Active().FindAllWithTag("munition").size());
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    const double median = times[times.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["flies"] = ActiveFlies();
    state.counters["flame_particles"] = particles;
    state.counters["shots"] = shots;
    state.counters["flame_on"] = frog->flame && frog->flame->activeSelf();
    const RenderStats& rs = Renderer::Get().stats();
    state.counters["quads"] = rs.quads;
    state.counters["drawCalls"] = rs.drawCalls;
    InputManager::Get().SetActionOverride("Fire", false);
    Frame::render = true;
    std::printf("%s frame%s, level %s: median %.3f ms over %zu frames, %d flies, %d flame particles, %d shots\n",
                combat ? "combat" : "idle", render ? "" : " (not drawn)",
                std::getenv("TESSALON_BENCH_LEVEL") ? std::getenv("TESSALON_BENCH_LEVEL") : "79", median, times.size(),
                ActiveFlies(), particles, shots);
}
BENCHMARK(BM_CombatFrame)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"combat", "render"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scene goes while the registries its objects leave are still there: left to the exit handlers, it
    // would be destroyed after them and write into freed memory.
    if (startedGame) startedGame->app.Shutdown();
    return 0;
}
