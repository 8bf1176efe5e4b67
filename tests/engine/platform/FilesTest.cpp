// The player's files on real folders: writes that never go through a link nor leave a torn or stray file, reads
// that take bounded regular files only, copies kept aside, and the lock that keeps a second copy from writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Prefs.h"
#include "tests/support/SmallDisk.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A scratch folder that lives as long as the test's scope. The process id and test name keep
// parallel runs apart.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("tessalon-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a folder of the same name, and its files would upset the
        // counts.
        fs::remove_all(path);
        fs::create_directories(path);
        Log::quiet = true;
    }
    ~TempDir() { fs::remove_all(path); }
    std::string operator/(const std::string& n) const { return (path / n).string(); }
};

// Returns an empty string for a file that cannot be opened, and follows links.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The temporary stream closes at the end of the statement, so the text is in the file on return.
// It follows links and replaces what was there.
void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// rfind with position 0 can match only at the start, which makes it a prefix test.
std::vector<fs::path> Matching(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}
// Goes by name alone, so folders and links with a temporary name count too.
int Temporaries(const fs::path& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += Files::IsTemporaryName(e.path().filename().string());
    return n;
}

}  // namespace

TEST(Files, WriteNeverFollowsALinkAndKeepsWhatIsInTheWay) {
    TempDir dir;
    const std::string f = dir / "SavedGame.dat", victim = dir / "victim.txt";
    Put(victim, "not yours");
    {
        SCOPED_TRACE("an older writer's temporary name is a link");
        fs::create_symlink(victim, f + ".tmp");
        ASSERT_TRUE(Files::WriteAllText(f, "new"));
        EXPECT_EQ(Slurp(victim), "not yours");
        // symlink_status looks at the entry itself; a plain status would follow a link and accept
        // it as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f)));
        EXPECT_EQ(Slurp(f), "new");
    }
    {
        SCOPED_TRACE("the target is a link");
        fs::remove(f);
        fs::create_symlink(victim, f);
        ASSERT_TRUE(Files::WriteAllText(f, "newer"));
        EXPECT_EQ(Slurp(victim), "not yours");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f)));
        EXPECT_EQ(Slurp(f), "newer");
        const auto aside = Matching(dir.path, "SavedGame.dat.aside-");
        ASSERT_EQ(aside.size(), 1u);
        // The link itself was moved aside, still pointing at the victim, rather than a copy of
        // what it points to.
        EXPECT_EQ(fs::read_symlink(aside[0]), victim);
    }
    {
        SCOPED_TRACE("the target is a folder, and so is a stale temporary name");
        fs::remove(f);
        fs::create_directories(f);
        Put(fs::path(f) / "inside.txt", "kept");
        // Has the form of a name the writer might choose, so the write must cope with one that is
        // taken.
        fs::create_directories(f + ".tmp-1-1");
        ASSERT_TRUE(Files::WriteAllText(f, "newest"));
        EXPECT_EQ(Slurp(f), "newest");
        int folders = 0;
        // The link put aside earlier matches the prefix as well, but it leads to a file and is
        // passed over.
        for (const fs::path& p : Matching(dir.path, "SavedGame.dat.aside-"))
            if (fs::is_directory(p)) folders += Slurp(p / "inside.txt") == "kept";
        EXPECT_EQ(folders, 1);
    }
    // Clears the two planted names, so what is counted next could only come from the writer.
    fs::remove(f + ".tmp");
    fs::remove(f + ".tmp-1-1");
    EXPECT_EQ(Temporaries(dir.path), 0);
}

TEST(Files, FailedWritesKeepThePreviousFileAndLeaveNoTemporary) {
    TempDir dir;
    const std::string f = dir / "SavedGame.dat";
    ASSERT_TRUE(Files::WriteAllText(f, "good"));
    // Each row makes one step of the write fail with an errno and names the reason the caller
    // should get.
    const struct {
        Files::WriteStep step;
        int error;
        FileFailure failure;
    } cases[] = {
        {Files::WriteStep::Create, EACCES, FileFailure::ReadOnly},
        {Files::WriteStep::Create, EROFS, FileFailure::ReadOnly},
        {Files::WriteStep::Write, ENOSPC, FileFailure::DiskFull},
        {Files::WriteStep::Write, EDQUOT, FileFailure::DiskFull},
        {Files::WriteStep::Sync, EIO, FileFailure::Other},
        {Files::WriteStep::Rename, EXDEV, FileFailure::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.step)) + " " + std::strerror(c.error));
        // The hook is asked at the steps of a write: 0 lets the step go on, another value is taken
        // as its error.
        Files::writeFault = [&](Files::WriteStep s) { return s == c.step ? c.error : 0; };
        const FileResult r = Files::WriteAllText(f, "a much longer record that never lands");
        // The hook is shared by all writes and refers to this row, so it must be cleared before
        // the row ends.
        Files::writeFault = nullptr;
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_FALSE(r.error.empty());
        // The old text is still whole, so a failure at any of these steps happens before the file
        // is replaced.
        EXPECT_EQ(Slurp(f), "good");
        EXPECT_EQ(Temporaries(dir.path), 0);
    }
    // A write does not create missing parent folders.
    EXPECT_EQ(Files::WriteAllText(dir / "missing/dir/x.dat", "x").failure, FileFailure::Other);
}

TEST(Files, FullOrReadOnlyDiskFailsWithItsReasonAndKeepsThePreviousFile) {
    testsupport::SmallDisk disk("files");
    // Mounting needs rights that a test machine may not grant, so the test is skipped then.
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small disk here; the injected failures cover it";
    Log::quiet = true;
    const std::string f = (disk.path() / "SavedGame.dat").string();
    ASSERT_TRUE(Files::WriteAllText(f, "good"));
    disk.Fill();
    // Larger than the old content, so that it needs room the full disk cannot give.
    FileResult r = Files::WriteAllText(f, std::string(8192, 'x'));
    EXPECT_EQ(r.failure, FileFailure::DiskFull) << r.error;
    EXPECT_EQ(Slurp(f), "good");
    EXPECT_EQ(Temporaries(disk.path()), 0);
    // Frees the space first, so the next failure can come only from the read-only mount.
    disk.Empty();
    ASSERT_TRUE(disk.SetReadOnly(true));
    r = Files::WriteAllText(f, "better");
    EXPECT_EQ(r.failure, FileFailure::ReadOnly) << r.error;
    EXPECT_EQ(Slurp(f), "good");
    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_TRUE(Files::WriteAllText(f, "better"));  // it works again once the disk does
    EXPECT_EQ(Slurp(f), "better");
}

TEST(Files, ReadTakesBoundedRegularFilesOnly) {
    TempDir dir;
    Put(dir / "five", "12345");
    Put(dir / "six", "123456");
    // Points to a file that would pass by itself, which shows that the link is what gets refused.
    fs::create_symlink(dir / "five", dir / "link");
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_directories(dir / "folder");
    // Opening a fifo that has no writer can block for good, so the reader has to turn it down
    // without waiting.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    const struct {
        std::string path;
        FileFailure failure;
    } cases[] = {
        {dir / "five", FileFailure::None},
        {dir / "missing", FileFailure::Missing},
        {dir / "six", FileFailure::TooLarge},
        {dir / "link", FileFailure::NotRegular},
        {dir / "zero", FileFailure::NotRegular},
        {"/dev/zero", FileFailure::NotRegular},
        {dir / "folder", FileFailure::NotRegular},
        {dir / "fifo", FileFailure::NotRegular},
        // Reports a size of 0 and then gives more: the limit holds while reading.
        {"/proc/self/status", FileFailure::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The limit is inclusive: five bytes pass and six are too large.
        const FileText r = Files::ReadRegularFile(c.path, 5);
        EXPECT_EQ(r.failure, c.failure) << r.error;
        if (c.failure == FileFailure::None) {
            EXPECT_EQ(r.text, "12345");
        } else {
            // The message must name the path, so that a log tells which file was refused.
            EXPECT_NE(r.error.find(c.path), std::string::npos) << r.error;
        }
    }
    // The same file passes under a larger limit, so the row above failed on its length and not on
    // its kind.
    EXPECT_EQ(Files::ReadRegularFile("/proc/self/status", 1 << 20).failure, FileFailure::None);
}

TEST(Files, KeptAsideCopiesNeverOverwriteEachOther) {
    TempDir dir;
    const std::string f = dir / "prefs.json";
    std::set<std::string> names;
    for (const char* content : {"first", "second", "third"}) {
        Put(f, content);
        // Moves the file to a fresh name and returns it; the three calls come in quick succession,
        // so the names cannot rest on a coarse clock alone.
        const std::string aside = Files::KeepAside(f, "corrupt");
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(Slurp(aside), content);
        EXPECT_FALSE(fs::exists(f));
        names.insert(aside);
    }
    // A set drops duplicates, so three entries mean three different names.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(Files::KeepAside(f, "corrupt"), "");  // nothing there
}

TEST(Files, LeftoverTemporariesAreRemovedAndNothingElse) {
    TempDir dir;
    Put(dir / "victim", "not yours");
    // Both accepted endings: plain .tmp, and .tmp followed by two numbers.
    for (const char* name : {"SavedGame.dat.tmp", "SavedGame.dat.tmp-4242-7", "prefs.json.tmp-1-0"})
        Put(dir / name, "half");
    fs::create_symlink(dir / "victim", dir / "SavedGame.dat.tmp-1-1");
    fs::create_directories(dir / "SavedGame.dat.tmp-9-9");
    // Near misses that must stay: text after .tmp, a letter in place of the numbers, or one number
    // only.
    const char* kept[] = {"SavedGame.dat", "notes.tmp.txt", "SavedGame.dat.tmp-x", "SavedGame.dat.tmp-1", "victim"};
    for (const char* name : kept) Put(dir / name, "keep");
    // The loop above also wrote to the victim, so its text is put back for the check below.
    Put(dir / "victim", "not yours");
    // The three files and the link; the folder has a matching name but is left alone.
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(dir.path.string()), 4);
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    // Removing the link took away only the link, not the file it points to.
    EXPECT_EQ(Slurp(dir / "victim"), "not yours");
    EXPECT_TRUE(fs::is_directory(dir / "SavedGame.dat.tmp-9-9"));
    EXPECT_EQ(Temporaries(dir.path), 1);  // that folder
}

TEST(FolderLock, OneHolderAtATimeAndTheLockEndsWithItsProcess) {
    TempDir dir;
    // Two locks in one process must exclude each other just as two processes do.
    FolderLock a, b;
    ASSERT_EQ(a.Acquire(dir.path.string()), FolderLock::Status::Held);
    EXPECT_EQ(b.Acquire(dir.path.string()), FolderLock::Status::HeldByAnother);
    a.Release();
    EXPECT_EQ(b.Acquire(dir.path.string()), FolderLock::Status::Held);
    b.Release();

    // A copy killed while it holds the lock leaves it free.
    int ready[2];
    // The pipe tells the parent when the child has tried for the lock, so no sleep or guess is
    // needed.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock held;
        const char ok = held.Acquire(dir.path.string()) == FolderLock::Status::Held ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        // The child must never return from here: it would run the rest of the test and delete the
        // folder that the parent is using.
        for (;;) ::pause();
    }
    char ok = 0;
    // Waits for the child's one byte, so the check for another holder cannot run too early.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    EXPECT_EQ(a.Acquire(dir.path.string()), FolderLock::Status::HeldByAnother);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child was killed and waited for, so its hold ended with the process and not through
    // Release.
    EXPECT_EQ(a.Acquire(dir.path.string()), FolderLock::Status::Held);
    a.Release();
    ::close(ready[0]);
    ::close(ready[1]);

    // A link in place of the lock file is kept aside, not followed.
    Put(dir / "victim", "not yours");
    fs::remove(dir / FolderLock::kFileName);
    fs::create_symlink(dir / "victim", dir / FolderLock::kFileName);
    EXPECT_EQ(a.Acquire(dir.path.string()), FolderLock::Status::Held);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / FolderLock::kFileName)));
    EXPECT_EQ(Slurp(dir / "victim"), "not yours");
    // The regular file that replaced the link works as a real lock and keeps a second holder out.
    EXPECT_EQ(b.Acquire(dir.path.string()), FolderLock::Status::HeldByAnother);
}

TEST(Application, ACopyThatFindsTheFolderLockedNeverWritesThere) {
    TempDir dir;
    Put(dir / "prefs.json.tmp-1-1", "left by a killed run");
    // Broken on purpose: a copy that owned the folder could move it aside, so an unchanged file
    // shows that nothing was touched.
    Put(dir / "prefs.json", "{not json");
    FolderLock other;
    ASSERT_EQ(other.Acquire(dir.path.string()), FolderLock::Status::Held);

    // Opening a locked folder still succeeds in read-only mode, and skips the clean-up of
    // temporaries.
    Application::OpenPersistentDataPath(dir.path.string());
    EXPECT_TRUE(Application::persistentDataReadOnly());
    EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp-1-1"));  // it may be the other copy's write under way
    Prefs::Open(dir / "prefs.json");
    EXPECT_EQ(Slurp(dir / "prefs.json"), "{not json");  // not moved: the other copy owns it
    // The value can be set in memory, but saving has to report failure.
    Prefs::SetInt("x", 1);
    EXPECT_FALSE(Prefs::Save());
    Prefs::Close();
    EXPECT_EQ(Slurp(dir / "prefs.json"), "{not json");
    EXPECT_EQ(Temporaries(dir.path), 1);

    other.Release();
    // With the lock free the same call takes the folder for writing and now removes the stale
    // temporary.
    Application::OpenPersistentDataPath(dir.path.string());
    EXPECT_FALSE(Application::persistentDataReadOnly());
    EXPECT_EQ(Temporaries(dir.path), 0);
    // The path and its lock belong to the whole process, so they are given up before the folder is
    // deleted and other tests run.
    Application::ClosePersistentDataPath();
    Application::SetPersistentDataPath("");
}
