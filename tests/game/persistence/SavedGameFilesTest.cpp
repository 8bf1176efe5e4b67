// What a file, a full disk or a second copy of the game can do to the saved game, on real files: the progress on
// disk is never lost, nothing is waited on, and the player is told when the progress cannot be saved.
#include <sys/stat.h>

#include <cerrno>

#include "SavedGameFixture.h"
#include "engine/platform/FolderLock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/resources/LocalizationManager.h"
#include "tests/support/SmallDisk.h"

namespace Korvane::Tessalon::savetest {

namespace {

// The table of texts is filled from this list, so a new message key belongs here before a test can
// compare its text on the notice.
constexpr const char* kKeys[] = {"MSG_SAVE_FAILED_DISK_FULL", "MSG_SAVE_FAILED_READ_ONLY", "MSG_SAVE_FAILED",
                                 "MSG_SAVE_OTHER_COPY"};

// The notice as the scene sets it, and a text table that gives each key a text of its own.
class SaveProblemTest : public SavedGameTest {
protected:
    engine::SceneObject* panel = nullptr;
    engine::Text* text = nullptr;
    engine::Button* close = nullptr;

    void SetUp() override {
        SavedGameTest::SetUp();
        // The table is filled by hand and marked ready, so no language bundle has to be loaded.
        auto* texts = Place<LocalizationManager>("LocalizationManager");
        texts->localizedText.emplace();
        for (const char* key : kKeys) (*texts->localizedText)[key] = std::string("text of ") + key;
        texts->isReady = true;
    }
    void TearDown() override {
        SavedGameTest::TearDown();
        LocalizationManager::ResetForTests();
    }
    // Starts the manager as the scene would. The panel, its text and its button must be wired
    // before the frame runs, because that first frame restores the progress and may already have
    // to show a notice.
    SavedGameManager* Start() {
        auto* saved = engine::SceneObject::Create("SavedGameManager")->AddComponent<SavedGameManager>();
        panel = engine::SceneObject::Create("uiSaveProblemPanel");
        text = engine::SceneObject::Create("uiTxtSaveProblem", panel)->AddComponent<engine::Text>();
        close = engine::SceneObject::Create("uiBtnCloseSaveProblemPanel", panel)->AddComponent<engine::Button>();
        panel->SetActive(false);
        saved->uiSaveProblemPanel = panel;
        saved->uiTxtSaveProblem = text;
        saved->uiBtnCloseSaveProblemPanel = close;
        Frames(1);
        return saved;
    }
    // Imitates leaving the game and starting it again: objects and managers are made anew while
    // the files in the folder stay. Pointers from an earlier Start must not be used until Start is
    // called again.
    void Restart() {
        engine::Scene::Reset();
        testsupport::ResetManagers();
        SetUpManagers();
    }
    void SetUpManagers() {
        flow = Place<Deroulement>("Deroulement");
        munitions = Place<MunitionsManager>("MunitionsManager");
        stars = Place<StarsManager>("StarsManager");
        auto* texts = Place<LocalizationManager>("LocalizationManager");
        texts->localizedText.emplace();
        for (const char* key : kKeys) (*texts->localizedText)[key] = std::string("text of ") + key;
        texts->isReady = true;
    }
    bool NoticeShown() const { return panel->activeSelf(); }
    // Counts leftovers by the engine's own rule for temporary names, so the test does not repeat
    // the naming pattern.
    int Temporaries() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir)) n += engine::Files::IsTemporaryName(e.path().filename().string());
        return n;
    }
    // Makes the write step fail with the given errno; the other steps get 0, meaning no fault. The
    // number is captured by value because the function outlives this call, and it stays in force
    // until writeFault is cleared.
    static void FailWrites(int error) {
        engine::Files::writeFault = [error](engine::Files::WriteStep s) {
            return s == engine::Files::WriteStep::Write ? error : 0;
        };
    }
};

}  // namespace

// Opening a FIFO for reading waits for a writer, and /dev/zero has no end, so a plain read of
// either would hang the start. Whatever occupies the path must be moved aside whole and the path
// freed for a normal file.
TEST_F(SaveProblemTest, SavedFilesThatAreNotRegularAreKeptAsideWithoutWaitingOnThem) {
    TessalonSavedGame elsewhere;
    elsewhere.currentLevel = 33;
    WriteFile(dir / "elsewhere.dat", *SavedGameCodec::EncodeTo64(elsewhere.ToJson()));
    const struct {
        const char* name;
        std::function<void()> make;
        // Receives the place the object was moved to and tells whether it is still the same thing,
        // without following a link.
        std::function<bool(const fs::path&)> stillThere;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(SavePath().c_str(), 0644), 0); },
         [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }},
        {"a folder",
         [&] {
             fs::create_directories(SavePath());
             WriteFile(SavePath() / "mine.txt", "precious");
         },
         [](const fs::path& p) { return ReadFile(p / "mine.txt") == "precious"; }},
        {"a link to a device", [&] { fs::create_symlink("/dev/zero", SavePath()); },
         [](const fs::path& p) { return fs::read_symlink(p) == "/dev/zero"; }},
        // Even a link to a good saved game: reading through it would also mean writing through it.
        {"a link to a saved game", [&] { fs::create_symlink(dir / "elsewhere.dat", SavePath()); },
         [&](const fs::path& p) { return fs::read_symlink(p) == dir / "elsewhere.dat"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Clears what the previous case left aside, so that the single entry expected below
        // belongs to this one.
        for (const fs::path& p : CorruptFiles()) fs::remove_all(p);
        c.make();
        engine::Log::StartCapture();
        SavedGameManager* saved = Start();
        EXPECT_TRUE(engine::Log::CapturedContains("Korvane.Tessalon.SavedGameManager: saved game unreadable"));
        engine::Log::StopCapture();
        EXPECT_FALSE(saved->avancementRestored);
        EXPECT_EQ(flow->level, 0);
        const std::vector<fs::path> aside = CorruptFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(c.stillThere(aside[0]));
        flow->level = 2;
        ASSERT_TRUE(saved->SaveAvancementNow());
        // symlink_status looks at the entry itself; a plain status would follow a link and report
        // the file behind it as regular.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SavePath())));
        EXPECT_EQ(ReadRecord()->currentLevel, 2);
        EXPECT_TRUE(c.stillThere(aside[0]));
        fs::remove(SavePath());
    }
    // Still level 33: neither the restore nor the save went through the link, which would have
    // left level 2 here.
    EXPECT_EQ(SavedGameCodec::Decode(ReadFile(dir / "elsewhere.dat"))->currentLevel, 33);
}

TEST_F(SaveProblemTest, AFailedSaveTellsThePlayerOnceKeepsTheFileAndTriesAgain) {
    // Five errors lead to three messages: a used-up quota reads as a full disk and a refused
    // permission as a read-only one, while EIO stands for errors without a message of their own.
    const struct {
        int error;
        const char* key;
    } cases[] = {{ENOSPC, "MSG_SAVE_FAILED_DISK_FULL"},
                 {EDQUOT, "MSG_SAVE_FAILED_DISK_FULL"},
                 {EROFS, "MSG_SAVE_FAILED_READ_ONLY"},
                 {EACCES, "MSG_SAVE_FAILED_READ_ONLY"},
                 {EIO, "MSG_SAVE_FAILED"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Restart();
        fs::remove(SavePath());
        SavedGameManager* saved = Start();
        // Level 3 is the good state on disk. It has to survive the failures with levels 4 and 5
        // that follow.
        flow->level = 3;
        ASSERT_TRUE(saved->SaveAvancementNow());

        FailWrites(c.error);
        flow->level = 4;
        engine::Log::StartCapture();
        saved->StartSave();
        // StartSave works through a routine, so frames must pass before its result and the notice
        // can be checked.
        Frames(2);
        EXPECT_TRUE(engine::Log::CapturedContains("Korvane.Tessalon Error writing saved game to file"));
        engine::Log::StopCapture();
        EXPECT_EQ(saved->saveProblemKey, c.key);
        EXPECT_TRUE(NoticeShown());
        EXPECT_EQ(text->text, std::string("text of ") + c.key);
        // The old record is intact and no half-written temporary remains, so a failed save costs
        // no more than the newest progress.
        EXPECT_EQ(ReadRecord()->currentLevel, 3);
        EXPECT_EQ(Temporaries(), 0);

        // Told once: the player closed it, the next failures keep quiet and keep trying.
        close->onClick.Invoke();
        EXPECT_FALSE(NoticeShown());
        flow->level = 5;
        EXPECT_FALSE(saved->SaveAvancementNow());
        Frames(1);
        EXPECT_FALSE(NoticeShown());
        EXPECT_EQ(ReadRecord()->currentLevel, 3);

        // The next save that works writes the newest progress; a later failure is told again.
        engine::Files::writeFault = nullptr;
        ASSERT_TRUE(saved->SaveAvancementNow());
        // Level 4 never reached the disk: a retry writes the state of the moment, not the one that
        // failed earlier. The emptied key is what makes a later failure count as new.
        EXPECT_EQ(ReadRecord()->currentLevel, 5);
        EXPECT_TRUE(saved->saveProblemKey.empty());
        FailWrites(c.error);
        flow->level = 6;
        EXPECT_FALSE(saved->SaveAvancementNow());
        Frames(1);
        EXPECT_TRUE(NoticeShown());
        // And a success hides it: it is no longer true.
        engine::Files::writeFault = nullptr;
        ASSERT_TRUE(saved->SaveAvancementNow());
        // No frame is run before this check, so the save itself has to hide the notice.
        EXPECT_FALSE(NoticeShown());
        EXPECT_EQ(ReadRecord()->currentLevel, 6);
    }
}

TEST_F(SaveProblemTest, OnARealFullOrReadOnlyDiskTheSaveFailsWithItsReason) {
    testsupport::SmallDisk disk("saves");
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small disk here; the injected failures cover it";
    // The data folder moves to the small disk before the manager starts, so that restore and save
    // both work there.
    engine::Application::OpenPersistentDataPath(disk.path().string());
    SavedGameManager* saved = Start();
    const fs::path file = disk.path() / SavedGameManager::kFileName;
    flow->level = 3;
    ASSERT_TRUE(saved->SaveAvancementNow());
    disk.Fill();
    flow->level = 4;
    stars->isInitialized = true;
    stars->nbStars = 1;
    EXPECT_FALSE(saved->SaveAvancementNow());
    EXPECT_EQ(saved->saveProblemKey, "MSG_SAVE_FAILED_DISK_FULL");
    // The full disk has cost nothing: the file still holds level 3. After room is made the same
    // progress is saved, which is why the read-only part below expects level 4.
    EXPECT_EQ(SavedGameCodec::Decode(ReadFile(file))->currentLevel, 3);
    disk.Empty();
    ASSERT_TRUE(saved->SaveAvancementNow());
    // A disk mounted read-only (the lock file still locks, opened for reading).
    engine::Application::ClosePersistentDataPath();
    // The folder is closed first, since a file system cannot be switched to read-only while a file
    // on it is open for writing.
    ASSERT_TRUE(disk.SetReadOnly(true));
    engine::Application::OpenPersistentDataPath(disk.path().string());
    // This flag does not report the read-only mount; the player learns of it from the save that
    // fails.
    EXPECT_FALSE(engine::Application::persistentDataReadOnly());
    flow->level = 5;
    EXPECT_FALSE(saved->SaveAvancementNow());
    EXPECT_EQ(saved->saveProblemKey, "MSG_SAVE_FAILED_READ_ONLY");
    EXPECT_EQ(SavedGameCodec::Decode(ReadFile(file))->currentLevel, 4);
    // Writable again and with the folder closed, the disk can be taken down when it goes out of
    // scope.
    ASSERT_TRUE(disk.SetReadOnly(false));
    engine::Application::ClosePersistentDataPath();
}

TEST_F(SaveProblemTest, AFolderOrALinkInTheWayIsKeptAndTheSaveLands) {
    WriteFile(dir / "victim.txt", "not a saved game");
    // A save that simply opened this temporary name for writing would follow the link and
    // overwrite the victim.
    fs::create_symlink(dir / "victim.txt", dir / "SavedGame.dat.tmp");
    SavedGameManager* saved = Start();
    flow->level = 8;
    ASSERT_TRUE(saved->SaveAvancementNow());
    EXPECT_EQ(ReadFile(dir / "victim.txt"), "not a saved game");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SavePath())));

    // A folder made where the file is, while the game runs.
    fs::remove(SavePath());
    // The restore at the start is already over, so here the save itself has to move the folder out
    // of the way.
    fs::create_directories(SavePath());
    WriteFile(SavePath() / "mine.txt", "precious");
    flow->level = 9;
    ASSERT_TRUE(saved->SaveAvancementNow());
    EXPECT_EQ(ReadRecord()->currentLevel, 9);
    // Both the name and the content must match, so a folder that was moved but emptied would not
    // count.
    int kept = 0;
    for (auto& e : fs::directory_iterator(dir))
        kept += e.path().filename().string().rfind("SavedGame.dat.aside-", 0) == 0 &&
                ReadFile(e.path() / "mine.txt") == "precious";
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(saved->saveProblemKey.empty());
}

TEST_F(SaveProblemTest, ASecondCopyRestoresTellsThePlayerAndNeverWrites) {
    TessalonSavedGame r;
    r.currentLevel = 12;
    WriteRecord(r);
    const std::string before = ReadFile(SavePath());
    engine::FolderLock firstCopy;
    // The test holds the lock as the first copy would, and must do so before the data folder is
    // opened, so that the game under test finds it taken.
    ASSERT_EQ(firstCopy.Acquire(dir.string()), engine::FolderLock::Status::Held);
    engine::Application::OpenPersistentDataPath(dir.string());

    engine::Log::StartCapture();
    SavedGameManager* saved = Start();
    EXPECT_TRUE(
        engine::Log::CapturedContains("Korvane.Tessalon.SavedGameManager: another copy of the game is running"));
    engine::Log::StopCapture();
    EXPECT_TRUE(saved->anotherCopyRunning);
    EXPECT_EQ(flow->level, 12);
    EXPECT_EQ(saved->saveProblemKey, "MSG_SAVE_OTHER_COPY");
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(text->text, "text of MSG_SAVE_OTHER_COPY");

    // Tries the different ways to the file in turn: a settings button, a direct save, the save
    // routine and the clearing of the saved game. The write count and the unchanged bytes show
    // that none of them got through.
    flow->level = 20;
    flow->uiBtnSound_onClick();
    EXPECT_FALSE(saved->SaveAvancementNow());
    saved->StartSave();
    Frames(3);
    saved->StartRoutine("ClearSavedGame", saved->ClearSavedGame());
    Frames(3);
    EXPECT_EQ(saved->writeCount, 0);
    EXPECT_EQ(ReadFile(SavePath()), before);

    // An unreadable file is left where it is for the copy that owns the folder.
    Restart();
    WriteFile(SavePath(), "garbage");
    Start();
    EXPECT_EQ(ReadFile(SavePath()), "garbage");
    EXPECT_TRUE(CorruptFiles().empty());
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), 2u) << "only the saved game and the lock file";
}

TEST_F(SaveProblemTest, SoundAndVibrationChoicesAreWrittenAtOnce) {
    SavedGameManager* saved = Start();
    flow->level = 6;
    flow->uiBtnSound_onClick();
    Frames(1);
    // The record must exist before it is read through, otherwise the following lines would use an
    // empty result.
    ASSERT_TRUE(ReadRecord());
    EXPECT_TRUE(ReadRecord()->isMute);
    flow->uiBtnToggleVibration_onValueChanged(false);
    Frames(1);
    EXPECT_FALSE(ReadRecord()->isVibrationAllowed);
    // One write for each of the two choices, with no extra save in between.
    EXPECT_EQ(saved->writeCount, 2);

    Restart();
    Start();
    // The restart made a new Deroulement, so these values can have come from the file alone. Level
    // 6 is there as well because a changed setting saves the whole record.
    EXPECT_TRUE(flow->isMute);
    EXPECT_FALSE(flow->isVibrationAllowed);
    EXPECT_EQ(flow->level, 6);
}

}  // namespace Korvane::Tessalon::savetest
