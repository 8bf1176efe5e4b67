// A process saving as fast as it can is killed at random moments; whatever instant the kill lands on, the file
// left behind restores to a whole record, never a mix or a fragment, and the next start leaves no temporary file.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <thread>

#include "SavedGameFixture.h"

namespace Korvane::Tessalon::savetest {

TEST_F(SavedGameTest, KilledInTheMiddleOfSavesTheFileAlwaysRestoresWhole) {
    SavedGameManager* saved = StartSavedGame();
    stars->isInitialized = true;
    std::mt19937 rng(7);
    flow->level = 1;
    ASSERT_TRUE(saved->SaveAvancementNow());
    int lastSeen = 0, progressed = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each save differs from the last: the stars count up, the rest follows them, so a record whose
            // fields disagree would show a torn write.
            for (int32_t n = round * 1000000;; ++n) {
                stars->nbStars = n;
                flow->level = 1 + n % 80;
                munitions->nbMunitions002 = n % 1000;
                saved->SaveAvancementNow();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::optional<TessalonSavedGame> r = SavedGameCodec::Decode(ReadFile(SavePath()));
        ASSERT_TRUE(r) << "unreadable after the kill";
        EXPECT_EQ(r->currentLevel, 1 + r->nbStars % 80);
        EXPECT_EQ(r->munitions.substr(0, 3),
                  TessalonSavedGame::MunitionsString(r->nbStars % 1000, 0, 0, 0, 0).substr(0, 3));
        progressed += r->nbStars != lastSeen;
        lastSeen = r->nbStars;

        // The next start opens the folder and reads it as the game does: a write the kill cut short leaves
        // nothing behind.
        engine::Application::OpenPersistentDataPath(dir.string());
        for (auto& e : fs::directory_iterator(dir))
            EXPECT_FALSE(engine::Files::IsTemporaryName(e.path().filename().string())) << e.path();
        engine::Scene::Reset();
        testsupport::ResetManagers();
        flow = Place<Deroulement>("Deroulement");
        munitions = Place<MunitionsManager>("MunitionsManager");
        stars = Place<StarsManager>("StarsManager");
        saved = StartSavedGame();
        ASSERT_TRUE(saved->avancementRestored);
        EXPECT_EQ(flow->level, r->currentLevel);
        EXPECT_TRUE(CorruptFiles().empty());
        stars->isInitialized = true;
    }
    // Most kills landed after some saves, so the test did interrupt a stream of writes.
    EXPECT_GT(progressed, 12);
}

}  // namespace Korvane::Tessalon::savetest
