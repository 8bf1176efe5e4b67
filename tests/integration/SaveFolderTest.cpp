// The real game on a real save folder: two copies at once never tear the file and the second never writes, the
// sound and vibration choices outlive a restart, and a kill during a save leaves nothing behind at the next start.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "GameProcess.h"
#include "SavedGameFile.h"

using savedfile::Look;
using savedfile::Seen;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json StartUp() { return {{"cmd", "frames"}, {"n", 900}, {"until", {{"isInitialized", true}}}}; }
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
json State() { return {{"cmd", "state"}}; }

json Record(int level) {
    return {{"isVibrationAllowed", true},
            {"isMute", false},
            {"currentLevel", level},
            {"bonuses", "00000000"},
            {"munitions", "000000000000000"},
            {"nbStars", 40},
            {"unlockedLevels", ""},
            {"beatenBosses", ""},
            {"equipment", ""},
            {"equipmentColors", ""},
            {"unlockedPiecesOfStuff", ""}};
}

int Temporaries(const fs::path& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".tmp") != std::string::npos;
    return n;
}

}  // namespace

TEST(SaveFolder, TwoCopiesOnOneFolderNeverTearTheFileAndTheSecondNeverWrites) {
    const fs::path work = savedfile::FreshFolder("two-copies"), save = work / "save";
    fs::create_directories(save);
    savedfile::Write(save, Record(5));
    GameProcess first(work / "first", save);
    first.Send(StartUp());
    first.Send(Click("uiBtnOptions"));
    ASSERT_EQ(first.WaitForAnswers(2).size(), 2u) << first.Log();

    GameProcess second(work / "second", save, {"--lang", "en"});
    second.Send(StartUp());
    second.Send(State());
    std::vector<json> answers = second.WaitForAnswers(2);
    ASSERT_EQ(answers.size(), 2u) << second.Log();
    const json seen = answers[1]["savedGame"];
    EXPECT_TRUE(seen["anotherCopyRunning"].get<bool>());
    EXPECT_EQ(seen["saveProblem"], "MSG_SAVE_OTHER_COPY");
    EXPECT_TRUE(seen["noticeShown"].get<bool>());
    EXPECT_NE(seen["noticeText"].get<std::string>().find("already running"), std::string::npos) << seen.dump();
    EXPECT_EQ(answers[1]["level"], 5) << "it reads the first copy's progress";
    second.Send(Click("uiBtnOptions"));

    // Both copies save on every toggle while another program keeps reading the file. The second one switches
    // the vibration off: a record with it off would be a write of the second copy.
    std::atomic<bool> done{false};
    int reads = 0, empty = 0, torn = 0, missing = 0, foreign = 0;
    std::thread watcher([&] {
        while (!done) {
            json r;
            switch (Look(save / "SavedGame.dat", &r)) {
                case Seen::Whole:
                    foreign += !r["isVibrationAllowed"].get<bool>();
                    break;
                case Seen::Missing:
                    ++missing;
                    break;
                case Seen::Empty:
                    ++empty;
                    break;
                case Seen::Torn:
                    ++torn;
                    break;
            }
            ++reads;
        }
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int toggles = 0;
    while (std::chrono::steady_clock::now() < until) {
        first.Send(Click("uiBtnSound"));
        first.Send(Frames(1));
        second.Send(Click("uiBtnToggleVibration"));
        second.Send(Frames(1));
        ++toggles;
        first.WaitForAnswers(size_t(2 + 2 * toggles), 30);
    }
    second.Send(State());
    answers = second.WaitForAnswers(size_t(3 + 2 * toggles + 1));
    ASSERT_EQ(answers.size(), size_t(3 + 2 * toggles + 1));
    EXPECT_EQ(answers.back()["savedGame"]["writeCount"], 0);
    EXPECT_EQ(answers.back()["isVibrationAllowed"].get<bool>(), toggles % 2 == 0) << "it plays on, unsaved";
    EXPECT_EQ(second.Finish(), 0) << second.Log();
    EXPECT_NE(second.Log().find("another copy of the game is running"), std::string::npos);
    EXPECT_FALSE(fs::exists(save / "prefs.json")) << "the second copy wrote its preferences";

    first.Send(State());
    answers = first.WaitForAnswers(size_t(3 + 2 * toggles));
    ASSERT_EQ(answers.size(), size_t(3 + 2 * toggles));
    EXPECT_EQ(answers.back()["savedGame"]["writeCount"], toggles);
    EXPECT_EQ(first.Finish(), 0) << first.Log();
    done = true;
    watcher.join();

    EXPECT_GT(reads, 100);
    EXPECT_EQ(empty, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(foreign, 0);
    json last;
    ASSERT_EQ(Look(save / "SavedGame.dat", &last), Seen::Whole);
    EXPECT_EQ(last["isMute"].get<bool>(), toggles % 2 == 1);
    EXPECT_TRUE(last["isVibrationAllowed"].get<bool>());
    EXPECT_EQ(Temporaries(save), 0);
    fs::remove_all(work);
}

TEST(SaveFolder, SoundAndVibrationChoicesOutliveARestart) {
    const fs::path work = savedfile::FreshFolder("settings"), save = work / "save";
    GameProcess run(work / "run", save);
    for (const json& c :
         {StartUp(), Click("uiBtnOptions"), Click("uiBtnSound"), Click("uiBtnToggleVibration"), Frames(1)})
        run.Send(c);
    ASSERT_EQ(run.WaitForAnswers(5).size(), 5u);
    // Killed rather than quit: nothing saves at quit, the choice was written when it was made.
    run.Kill();
    GameProcess again(work / "again", save);
    again.Send(StartUp());
    again.Send(State());
    const std::vector<json> a = again.WaitForAnswers(2);
    ASSERT_EQ(a.size(), 2u) << again.Log();
    EXPECT_TRUE(a[1]["isMute"].get<bool>());
    EXPECT_FALSE(a[1]["isVibrationAllowed"].get<bool>());
    EXPECT_EQ(again.Finish(), 0);
    fs::remove_all(work);
}

TEST(SaveFolder, AKillDuringASaveLeavesNoTemporaryFileAfterTheNextStart) {
    const fs::path work = savedfile::FreshFolder("kills"), save = work / "save";
    fs::create_directories(save);
    savedfile::Write(save, Record(7));
    std::mt19937 rng(11);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameProcess run(work / "run", save);
        run.Send(StartUp());
        run.Send(Click("uiBtnOptions"));
        ASSERT_EQ(run.WaitForAnswers(2).size(), 2u) << run.Log();
        for (int i = 0; i < 300; ++i) {
            run.Send(Click("uiBtnSound"));
            run.Send(Frames(1));
        }
        run.WaitForAnswers(4);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 200));
        run.Kill();
        json r;
        ASSERT_EQ(Look(save / "SavedGame.dat", &r), Seen::Whole);
        EXPECT_EQ(r["currentLevel"], 7);
        // What a kill between the temporary file's creation and its rename leaves, whether or not this one did.
        std::ofstream(save / "SavedGame.dat.tmp-99999-0") << "eyJpc1ZpYnJh";

        GameProcess next(work / "next", save);
        next.Send(StartUp());
        next.Send(State());
        const std::vector<json> a = next.WaitForAnswers(2);
        ASSERT_EQ(a.size(), 2u) << next.Log();
        EXPECT_EQ(Temporaries(save), 0);
        EXPECT_EQ(a[1]["isMute"], r["isMute"]) << "the next start reads what the kill left";
        EXPECT_EQ(next.Finish(), 0);
    }
    fs::remove_all(work);
}

// SIGTERM ends the run the way closing the window does, wherever it lands: in a burst of saves (the game busy,
// no read waiting for the signal to interrupt), between script lines or while the game waits for the next one.
// Three copies at a time beside a spinning thread, the signal at a random moment of the burst (or after it); each
// copy must be gone within 15 s and leave its saved game whole. scripts/sigterm-repeat runs it for a long time.
TEST(SaveFolder, SigtermDuringSavesEndsTheRunPromptlyUnderLoad) {
    const fs::path work = savedfile::FreshFolder("sigterm");
    std::atomic<bool> loaded{true};
    std::vector<std::thread> load;
    for (int i = 0; i < 1; ++i)
        load.emplace_back([&loaded] {
            volatile unsigned x = 0;
            while (loaded) x = x + 1;
        });
    std::vector<std::string> failures(9);
    std::vector<std::thread> copies;
    for (int c = 0; c < 3; ++c)
        copies.emplace_back([&, c] {
            std::mt19937 rng(100 + c);
            for (int round = 0; round < 3; ++round) {
                const fs::path dir = work / std::to_string(c * 3 + round), save = dir / "save";
                fs::create_directories(save);
                savedfile::Write(save, Record(3));
                GameProcess run(dir, save);
                run.Send(StartUp());
                run.Send(Click("uiBtnOptions"));
                if (run.WaitForAnswers(2).size() != 2) {
                    failures[size_t(c * 3 + round)] = "no start-up: " + run.Log();
                    continue;
                }
                const size_t burst = 1000;
                for (size_t i = 0; i < burst; ++i) run.Send(Click("uiBtnSound"));
                run.WaitForAnswers(round == 2 ? 2 + burst : 3 + rng() % (burst / 2), 30);
                const int rc = run.SignalAndWait(SIGTERM, 15);
                std::string& f = failures[size_t(c * 3 + round)];
                if (rc == -2)
                    f = "still running 15 s after SIGTERM";
                else if (rc != 0)
                    f = "exit " + std::to_string(rc) + ": " + run.Log();
                else if (Look(save / "SavedGame.dat") != Seen::Whole)
                    f = "the saved game is not whole";
            }
        });
    for (auto& t : copies) t.join();
    loaded = false;
    for (auto& t : load) t.join();
    for (size_t i = 0; i < failures.size(); ++i) EXPECT_EQ(failures[i], "") << "run " << i;
    fs::remove_all(work);
}
