// The saved game under the two things that used to lose progress, measured (not a test; run by hand):
//   save_stress copies [seconds=180]  two real copies of the game on one save folder, both saving on every toggle,
//                                      while this program reads the file as fast as it can
//   save_stress kills [rounds=1000]   a process saving as fast as it can, killed at a random moment each round,
//                                      then the next start as the game makes it
// TESSALON_BENCH_DIR picks the disk (default: the temporary folder).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/flow/Deroulement.h"
#include "game/economy/StarsManager.h"
#include "game/persistence/SavedGameCodec.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/MunitionsManager.h"
#include "tests/integration/GameProcess.h"
#include "tests/integration/SavedGameFile.h"

using namespace Korvane::Tessalon;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path BenchFolder(const std::string& name) {
    const char* base = std::getenv("TESSALON_BENCH_DIR");
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / ("tessalon-save-stress-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

int Temporaries(const fs::path& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += engine::Files::IsTemporaryName(e.path().filename().string());
    return n;
}

int Copies(double seconds) {
    const fs::path work = BenchFolder("copies"), save = work / "save";
    fs::create_directories(save);
    savedfile::Write(save, {{"isVibrationAllowed", true}, {"isMute", false}, {"currentLevel", 5}, {"nbStars", 40}});
    const json startUp = {{"cmd", "frames"}, {"n", 900}, {"until", {{"isInitialized", true}}}};
    // The second starts once the first holds the folder, as when a player opens the game twice.
    GameProcess first(work / "first", save);
    std::unique_ptr<GameProcess> secondCopy;
    for (int copy = 0; copy < 2; ++copy) {
        if (copy == 1) secondCopy = std::make_unique<GameProcess>(work / "second", save);
        GameProcess* p = copy == 0 ? &first : secondCopy.get();
        p->Send(startUp);
        p->Send({{"cmd", "click"}, {"name", "uiBtnOptions"}});
        if (p->WaitForAnswers(2).size() < 2) {
            std::fprintf(stderr, "a copy did not start:\n%s\n", p->Log().c_str());
            return 1;
        }
    }
    GameProcess& second = *secondCopy;
    std::atomic<bool> done{false};
    long reads = 0, empty = 0, torn = 0, missing = 0, foreign = 0;
    std::thread watcher([&] {
        while (!done) {
            json r;
            switch (savedfile::Look(save / "SavedGame.dat", &r)) {
                case savedfile::Seen::Whole:
                    foreign += !r.value("isVibrationAllowed", true);
                    break;
                case savedfile::Seen::Missing:
                    ++missing;
                    break;
                case savedfile::Seen::Empty:
                    ++empty;
                    break;
                case savedfile::Seen::Torn:
                    ++torn;
                    break;
            }
            ++reads;
        }
    });
    // The first copy toggles the sound, the second the vibration (a record with it off is a write of the second).
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    size_t sent = 2;
    while (std::chrono::steady_clock::now() < until) {
        for (int i = 0; i < 20; ++i) {
            first.Send({{"cmd", "click"}, {"name", "uiBtnSound"}});
            first.Send({{"cmd", "frames"}, {"n", 1}});
            second.Send({{"cmd", "click"}, {"name", "uiBtnToggleVibration"}});
            second.Send({{"cmd", "frames"}, {"n", 1}});
        }
        sent += 40;
        first.WaitForAnswers(sent, 60);
        second.WaitForAnswers(sent, 60);
    }
    long writes[2] = {-1, -1};
    int i = 0;
    for (GameProcess* p : {&first, &second}) {
        p->Send({{"cmd", "state"}});
        const std::vector<json> a = p->WaitForAnswers(sent + 1, 60);
        if (!a.empty() && a.back().contains("savedGame")) writes[i] = a.back()["savedGame"]["writeCount"];
        p->Finish();
        ++i;
    }
    done = true;
    watcher.join();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "two copies on one folder for %.0f s (%u cores): %ld reads of the file: %ld empty, %ld torn, "
        "%ld missing, %ld written by the second copy; saves written: first %ld, second %ld (toggles sent to "
        "each: %zu); temporary files left: %d\n",
        took, std::thread::hardware_concurrency(), reads, empty, torn, missing, foreign, writes[0], writes[1],
        (sent - 2) / 2, Temporaries(save));
    return empty || torn || missing || foreign || writes[1] != 0 ? 1 : 0;
}

// The managers a save reads, placed but not started, and the saved game started as the first frame starts it.
SavedGameManager* StartManagers() {
    engine::Scene::Reset();
    Deroulement::ResetForTests();
    MunitionsManager::ResetForTests();
    StarsManager::ResetForTests();
    SavedGameManager::ResetForTests();
    for (engine::Component* c : std::initializer_list<engine::Component*>{
             engine::SceneObject::Create("Deroulement")->AddComponent<Deroulement>(),
             engine::SceneObject::Create("MunitionsManager")->AddComponent<MunitionsManager>(),
             engine::SceneObject::Create("StarsManager")->AddComponent<StarsManager>()})
        c->SetEnabled(false);
    StarsManager::Instance()->isInitialized = true;
    auto* saved = engine::SceneObject::Create("SavedGameManager")->AddComponent<SavedGameManager>();
    engine::Frame::Run();
    return saved;
}

int Kills(int rounds) {
    const fs::path dir = BenchFolder("kills");
    engine::Time::simulatedDelta = 1.0 / 60.0;
    engine::Frame::render = false;
    engine::Application::OpenPersistentDataPath(dir.string());
    SavedGameManager* saved = StartManagers();
    Deroulement::Instance()->level = 1;
    if (!saved->SaveAvancementNow()) return 2;
    std::mt19937 rng(2024);
    int landedInAWrite = 0, torn = 0, lost = 0, leftAfterRestart = 0, unreadAtRestart = 0, noSaveYet = 0;
    long savesConfirmed = 0;
    int32_t next = 1;
    for (int round = 0; round < rounds; ++round) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return 2;
        const int32_t from = next;
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            ::close(pipeFds[0]);
            // Each save differs from the last and its fields follow one counter, so a mixed record shows.
            for (int32_t n = from;; ++n) {
                StarsManager::Instance()->nbStars = n;
                Deroulement::Instance()->level = 1 + n % 80;
                MunitionsManager::Instance()->nbMunitions002 = n % 1000;
                if (saved->SaveAvancementNow()) (void)!::write(pipeFds[1], &n, sizeof n);  // confirmed on disk
            }
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(500 + rng() % 15000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        int32_t confirmed = 0, n;
        while (::read(pipeFds[0], &n, sizeof n) == sizeof n) {
            confirmed = n;
            ++savesConfirmed;
        }
        ::close(pipeFds[0]);
        noSaveYet += confirmed == 0;

        landedInAWrite += Temporaries(dir) > 0;
        const std::optional<TessalonSavedGame> r =
            SavedGameCodec::Decode(engine::Files::ReadRegularFile((dir / SavedGameManager::kFileName).string(),
                                                                  SavedGameManager::kMaxFileBytes)
                                       .text);
        const bool whole = r && r->currentLevel == 1 + r->nbStars % 80;
        torn += !whole;
        // Every save the child saw land must be there, or a newer one.
        lost += !r || r->nbStars < confirmed;

        // The next start, as the game makes it: the folder opened, then the saved game read.
        engine::Application::OpenPersistentDataPath(dir.string());
        leftAfterRestart += Temporaries(dir) > 0;
        saved = StartManagers();
        unreadAtRestart += !saved->avancementRestored || !r || saved->GetLastRestoredSavedGame()->nbStars != r->nbStars;
        next = (r ? r->nbStars : confirmed) + 1;
    }
    std::printf(
        "%d kills during saves (%u cores): %ld saves confirmed, %d rounds with no save yet; %d kills landed "
        "inside a write (temporary file present); %d torn files, %d lost saves, %d restarts with a "
        "temporary file left, %d restarts that did not read the file\n",
        rounds, std::thread::hardware_concurrency(), savesConfirmed, noSaveYet, landedInAWrite, torn, lost,
        leftAfterRestart, unreadAtRestart);
    engine::Application::ClosePersistentDataPath();
    engine::Scene::Reset();
    fs::remove_all(dir);
    return torn || lost || leftAfterRestart || unreadAtRestart ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::quiet = true;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "copies") return Copies(argc > 2 ? std::atof(argv[2]) : 180);
    if (mode == "kills") return Kills(argc > 2 ? std::atoi(argv[2]) : 1000);
    std::fprintf(stderr, "usage: save_stress copies [seconds=180] | kills [rounds=1000]\n");
    return 2;
}
