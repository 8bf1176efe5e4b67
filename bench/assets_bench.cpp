// Asset bundles: opening and indexing the eight shipped bundles, and the main-thread cost of loading a bundle's
// sounds asynchronously. Reads the bundles from TESSALON_DATA_DIR (default: ./data).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetAdoption.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

// BM_OpenEightBundles compares its count with a literal 8, so a change to the length of this list
// needs the same change there.
const char* kBundles[] = {"languagesbundle", "backgroundsbundle", "musicbundle", "soundsbundle",
                          "spritesbundle",   "uibundle",          "stuffbundle", "controller_prompts"};

// An empty variable counts as unset, and the fallback is relative to the working directory.
std::string DataDir() {
    const char* d = std::getenv("TESSALON_DATA_DIR");
    return d && *d ? d : "data";
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_OpenEightBundles(benchmark::State& state) {
    engine::Log::quiet = true;
    int opened = 0, assets = 0;
    for (auto _ : state) {
        // Both counts restart on each pass, so the counters describe the last pass alone: three
        // passes over eight bundles still report 8, not 24.
        opened = assets = 0;
        for (const char* name : kBundles) {
            auto b = engine::AssetBundle::Open(DataDir() + "/" + name);
            if (!b) continue;
            ++opened;
            assets += int(b->GetAllAssetNames().size());
            benchmark::DoNotOptimize(b);
        }
    }
    state.counters["bundles"] = opened;
    state.counters["assets"] = assets;
    if (opened != 8) state.SkipWithError("not every bundle opened: build the bundles first");
}
BENCHMARK(BM_OpenEightBundles)->Unit(benchmark::kMillisecond);

// Every sound at once, polled once per simulated frame as the loaders do; the counter is the longest frame.
void BM_AsyncSoundsMainThreadFrame(benchmark::State& state) {
    engine::Log::quiet = true;
    auto bundle = engine::AssetBundle::Open(DataDir() + "/soundsbundle");
    if (!bundle) {
        state.SkipWithError("no soundsbundle");
        return;
    }
    // These maxima and the frame count run across all iterations, while loaded restarts in each
    // one.
    double longestFrame = 0, longestStart = 0;
    int frames = 0, loaded = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<engine::AssetRequest>> requests;
        double t0 = NowMs();
        for (const auto& name : bundle->GetAllAssetNames())
            if (bundle->FindEntry(name)->kind == "audio")
                requests.push_back(bundle->LoadAssetAsync<engine::AudioClip>(name));
        // Issuing the requests is timed apart from the frames, so a slow start shows in
        // start_requests_ms and not in longest_frame_ms.
        longestStart = std::max(longestStart, NowMs() - t0);
        bool all = false;
        while (!all) {
            double f0 = NowMs();
            engine::AssetAdoption::Instance().FrameStart();
            // Starting from true means an empty request list ends the loop after one frame. The &=
            // does not short-circuit, so every request is polled in each frame and that cost is
            // part of the frame time.
            all = true;
            for (auto& r : requests) all &= r->isDone();
            // The frame is measured before the sleep below, which therefore counts in the
            // benchmark's own time but never in longest_frame_ms.
            longestFrame = std::max(longestFrame, NowMs() - f0);
            ++frames;
            if (!all) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        loaded = 0;
        for (auto& r : requests) loaded += r->asset<engine::AudioClip>() != nullptr;
    }
    state.counters["sounds"] = loaded;
    state.counters["longest_frame_ms"] = longestFrame;
    state.counters["start_requests_ms"] = longestStart;
    // kAvgIterations divides the total by the iterations: 200 frames over 5 iterations are shown
    // as 40.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AsyncSoundsMainThreadFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Not a speed figure: every asset of every bundle loads as its manifest kind (the count of failures is shown).
void BM_LoadEveryAssetAtOnce(benchmark::State& state) {
    engine::Log::quiet = true;
    int failed = 0, total = 0;
    for (auto _ : state) {
        failed = total = 0;
        for (const char* name : kBundles) {
            auto b = engine::AssetBundle::Open(DataDir() + "/" + name);
            // A bundle that does not open adds to neither counter, so the failed count covers only
            // the assets of bundles that opened.
            if (!b) continue;
            for (const auto& asset : b->GetAllAssetNames()) {
                const std::string& kind = b->FindEntry(asset)->kind;
                // Any kind not named here is loaded as a TextAsset, so a new manifest kind needs
                // its own branch to be tested as its real type.
                engine::AssetKind k = kind == "image"    ? engine::AssetKind::Sprite
                                      : kind == "audio"  ? engine::AssetKind::AudioClip
                                      : kind == "labels" ? engine::AssetKind::LabelSet
                                      : kind == "font"   ? engine::AssetKind::Font
                                                         : engine::AssetKind::TextAsset;
                ++total;
                // The comparison yields 0 or 1, so each null result adds one failure and the pass
                // goes on to the next asset.
                failed += b->LoadNow(asset, k) == nullptr;
            }
        }
    }
    state.counters["assets"] = total;
    state.counters["failed"] = failed;
}
BENCHMARK(BM_LoadEveryAssetAtOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
