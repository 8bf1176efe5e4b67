// Costs of the engine core: routine resumption, tag lookup.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC sees malloc behind the replaced new and free behind the replaced delete as a mismatch; they are a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace engine;

namespace {
struct Waiter : Cloneable<Waiter> {
    long resumes = 0;
    Routine Loop() {
        while (true) {
            co_await NextFrame();
            ++resumes;
        }
    }
};

void Fresh() {
    Scene::Reset();
    Time::Reset();
    Time::simulatedDelta = 1.0 / 60;
    Log::quiet = true;
}
}  // namespace

// 10,000 routines each waiting one frame; the figure is per resumption.
static void BM_RoutineResumption(benchmark::State& state) {
    Fresh();
    const int n = int(state.range(0));
    auto* host = SceneObject::Create("host")->AddComponent<Waiter>();
    for (int i = 0; i < n; ++i) host->StartRoutine("Loop", host->Loop());
    Time::BeginFrame();
    long before = 0, after = 0;
    for (auto _ : state) {
        Time::BeginFrame();
        before = allocations.load();
        Scene::Active().ResumeRoutines();
        after = allocations.load();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["allocs_per_frame"] = double(after - before);
    // Seconds per resumption (printed as e.g. 20n = 20 ns).
    state.counters["per_resume"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Scene::Reset();
}
BENCHMARK(BM_RoutineResumption)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Looking up a tag among n objects of other tags: the cost must not grow with n.
static void BM_FindWithTag(benchmark::State& state) {
    Fresh();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) SceneObject::Create("fly")->SetTag("fly" + std::to_string(i % 50));
    SceneObject::Create("bullet")->SetTag("bulletDeMouche");
    for (auto _ : state) benchmark::DoNotOptimize(Scene::Active().FindWithTag("bulletDeMouche"));
    Scene::Reset();
}
BENCHMARK(BM_FindWithTag)->Arg(100)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
