/*
 * Gives each test a fresh scene, a folder of its own and a preference store inside it. A test
 * fills the file or the preferences first and then calls StartSavedGame, because the manager's
 * first frame is what reads them. The placed managers stay disabled, so their fields hold only
 * what the test or the restore puts there. TearDown undoes the process-wide settings, which would
 * otherwise carry over into the next test.
 */
#pragma once
// A persistent folder of its own, the managers the saved game reads placed but not started, and helpers to write
// and read SavedGame.dat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "game/core/flow/Deroulement.h"
#include "game/economy/LevelSelector.h"
#include "game/economy/StarsManager.h"
#include "game/economy/StuffManager.h"
#include "game/persistence/SavedGameCodec.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/MunitionsManager.h"
#include "tests/support/HeadlessScene.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon::savetest {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, just like an empty one, so tests that
// need the difference ask fs::exists.
inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void WriteFile(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text can be read back as
    // soon as the function returns.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class SavedGameTest : public ::testing::Test {
protected:
    fs::path dir;
    Deroulement* flow = nullptr;
    MunitionsManager* munitions = nullptr;
    StarsManager* stars = nullptr;

    void SetUp() override {
        engine::Log::quiet = true;
        testsupport::StartHeadlessScene();
        testsupport::ResetManagers();
        // The process id keeps test processes running side by side out of each other's folders,
        // and the test name separates the tests within one process.
        dir = fs::temp_directory_path() / ("tessalon-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        engine::Prefs::Open((dir / "prefs.json").string());
        flow = Place<Deroulement>("Deroulement");
        munitions = Place<MunitionsManager>("MunitionsManager");
        stars = Place<StarsManager>("StarsManager");
        Place<LevelSelector>("LevelSelector");
        Place<StuffManager>("StuffManager");
    }
    void TearDown() override {
        engine::Scene::Reset();
        testsupport::ResetManagers();
        engine::Prefs::Close();
        engine::Application::ClosePersistentDataPath();
        engine::Application::SetPersistentDataPath("");
        engine::Files::writeFault = nullptr;
        engine::Time::simulatedDelta = 0;
        fs::remove_all(dir);
    }
    template <class T>
    T* Place(const char* name) {
        T* c = engine::SceneObject::Create(name)->AddComponent<T>();
        c->SetEnabled(false);  // their own start-ups stay off
        return c;
    }
    fs::path SavePath() const { return dir / "SavedGame.dat"; }
    // The saved game's start-up runs in the first frame, as in the game.
    SavedGameManager* StartSavedGame() {
        // Not made through Place, which would disable the component and keep its start-up from
        // running.
        auto* saved = engine::SceneObject::Create("SavedGameManager")->AddComponent<SavedGameManager>();
        engine::Frame::Run();
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(saved->isInitialized);
        return saved;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Frame::Run();
    }
    // The encoder's result is dereferenced unchecked, so the record must hold valid UTF-8.
    void WriteRecord(const TessalonSavedGame& r) { WriteFile(SavePath(), *SavedGameCodec::EncodeTo64(r.ToJson())); }
    std::optional<TessalonSavedGame> ReadRecord() const { return SavedGameCodec::Decode(ReadFile(SavePath())); }
    std::vector<fs::path> CorruptFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("SavedGame.dat.corrupt-", 0) == 0) out.push_back(e.path());
        return out;
    }
};

}  // namespace Korvane::Tessalon::savetest
