// The saved game's two costs: one save (build the record, encode, write the temporary file, flush, rename) and
// one restore at start-up (read, decode, parse, apply), with strings as long as a full game's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/flow/Deroulement.h"
#include "game/economy/DictionaryData.h"
#include "game/persistence/SavedGameCodec.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/MunitionsManager.h"

using namespace Korvane::Tessalon;
namespace fs = std::filesystem;

namespace {

// Gives each benchmark call a new folder on a real disk and a manager holding a large record, then
// removes the folder at the end.
struct Setup {
    // TESSALON_BENCH_DIR picks the disk (the flushes dominate the save on slow ones).
    fs::path dir = fs::path(std::getenv("TESSALON_BENCH_DIR") ? std::getenv("TESSALON_BENCH_DIR")
                                                              : fs::temp_directory_path().string()) /
                   "tessalon-save-bench";
    SavedGameManager* saved = nullptr;
    Deroulement* flow = nullptr;
    Setup() {
        engine::Log::quiet = true;
        engine::Scene::Reset();
        Reset();
        // Clears whatever an interrupted run left behind, so the folder starts empty.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        // Both managers are placed in the scene but disabled, so they can be found through their
        // Instance without being run.
        for (auto* c : std::initializer_list<engine::Component*>{
                 engine::SceneObject::Create("Deroulement")->AddComponent<Deroulement>(),
                 engine::SceneObject::Create("MunitionsManager")->AddComponent<MunitionsManager>()})
            c->SetEnabled(false);
        flow = Deroulement::Instance();
        saved = engine::SceneObject::Create("SavedGameManager")->AddComponent<SavedGameManager>();
        // No frame is run in this program, so the path and the initialized flag are set by hand.
        saved->savedGameFullPath = (dir / SavedGameManager::kFileName).string();
        saved->isInitialized = true;
        // A late-game record: 80 levels, 8 bosses, a catalogue of 120 pieces.
        TessalonSavedGame r;
        r.currentLevel = 79;
        // Builds "Level1,Level2,...,Level80," with a trailing comma: 9 entries of 7 characters and
        // 71 of 8, 631 in all.
        for (int i = 1; i <= 80; ++i) r.unlockedLevels += "Level" + std::to_string(i) + ",";
        r.beatenBosses = "Level01,Level02,Level03,Level04,Level05,Level06,Level07";
        DictionaryData pieces;
        // Multiples of 3 get "False", the rest "True": 40 and 80 of the 120 pieces.
        for (int i = 0; i < 120; ++i)
            pieces.items.push_back({"piece_number_" + std::to_string(i), i % 3 ? "True" : "False"});
        r.unlockedPiecesOfStuff = pieces.ToJson();
        DictionaryData eq, colors;
        for (const char* c : {"character", "seat", "glasses", "hat", "tatoo", "wings", "gloves", "pants"}) {
            eq.items.push_back({c, std::string("piece_of_") + c});
            colors.items.push_back({c, "127.5"});
        }
        r.equipment = eq.ToJson();
        r.equipmentColors = colors.ToJson();
        // This is the only way the long strings enter the manager, so it must be done before the
        // first save.
        saved->lastRestoredSavedGame = r;
    }
    // Called after Scene::Reset in both the constructor and the destructor, so the statics are
    // cleared once the old managers are gone.
    static void Reset() {
        Deroulement::ResetForTests();
        MunitionsManager::ResetForTests();
        SavedGameManager::ResetForTests();
    }
    ~Setup() {
        engine::Scene::Reset();
        Reset();
        fs::remove_all(dir);
    }
};

void BM_Save(benchmark::State& state) {
    Setup s;
    int n = 0;
    for (auto _ : state) {
        // The level stays within 1 to 80 and differs from one save to the next: n = 1 gives 2, n =
        // 79 gives 80, n = 80 wraps to 1.
        s.flow->level = 1 + (++n % 80);  // a new content each time, so every save writes
        // A failed save marks the whole run as an error, so its time is not reported as a valid
        // result.
        if (!s.saved->SaveAvancementNow()) state.SkipWithError("write failed");
    }
    // Size of the encoded record from the last write, to set beside the time.
    state.counters["bytes"] = double(s.saved->lastWrittenEncodedSavedGame.size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state) {
    Setup s;
    // The folder starts empty, so one untimed save provides the file that the loop reads.
    s.saved->SaveAvancementNow();
    for (auto _ : state) {
        // Drops the record left by the setup or the previous pass, so each restore starts without
        // one.
        s.saved->lastRestoredSavedGame.reset();
        if (!s.saved->RestoreAvancement()) state.SkipWithError("restore failed");
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
