/*
 * Exercises the platform layer against the real file system and real child processes: flag
 * parsing, whole-file writes, the preference store, and the opening of web addresses. Prefs, Log
 * and Application keep their state in statics, so it outlives a single test; the tests open,
 * close, clear or restore what they depend on. The preference tests write a file, open it, and
 * open it again, which shows what reached the disk rather than what was still in memory. Files
 * live in a per-test folder that is deleted when the test's scope ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Options.h"
#include "engine/platform/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A folder that lives as long as the object. It must be built inside a running test, because
// current_test_info() is null elsewhere. The name holds the seed and the test's name but not the
// suite's, so tests of the same name would share a folder.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("tessalon-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A rerun with the same seed gets the same path, so whatever a broken-off run left there
        // goes first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string operator/(const std::string& n) const { return (path / n).string(); }
};
}  // namespace

TEST(Options, ParsesEngineFlagsAndRefusesUnknownOnes) {
    struct Case {
        std::vector<const char*> argv;
        bool ok;
        std::string error;
    };
    std::vector<Case> cases = {
        {{"t", "--headless", "--frames", "5"}, true, ""},
        {{"t", "--frames=5", "--lang", "fr"}, true, ""},
        {{"t", "--bogus"}, false, "unknown flag: --bogus"},
        {{"t", "--frames"}, false, "--frames needs a value (N)"},
        {{"t", "--headless=1"}, false, "--headless takes no value"},
    };
    for (auto& c : cases) {
        // A fresh Options for each case, so an error from one cannot show up in the next.
        Options o;
        EXPECT_EQ(o.Parse(int(c.argv.size()), c.argv.data()), c.ok) << c.argv.back();
        EXPECT_EQ(o.error(), c.error);
    }
    Options o;
    const char* argv[] = {"t", "--frames", "12", "--sim-dt", "x"};
    ASSERT_TRUE(o.Parse(5, argv));
    EXPECT_EQ(o.GetNumber("--frames"), 12);
    // Parse only wants a value to be present; that "x" is no number comes out here, as nullopt
    // instead of 0.
    EXPECT_EQ(o.GetNumber("--sim-dt"), std::nullopt);
    EXPECT_NE(o.Usage("t").find("--safe-area L,B,R,T"), std::string::npos);
}

TEST(Files, WriteReplacesWholeFileAndFailureKeepsTheOldOne) {
    TempDir dir;
    std::string f = dir / "SavedGame.dat";
    ASSERT_TRUE(Files::WriteAllText(f, "first"));
    ASSERT_TRUE(Files::WriteAllText(f, "second"));
    EXPECT_EQ(Files::ReadAllText(f), "second");
    // Nothing but the target may remain in the folder, so a helper file used during the write
    // would fail here.
    for (auto& e : fs::directory_iterator(dir.path)) EXPECT_EQ(e.path().filename(), "SavedGame.dat");
    Log::quiet = true;
    // The parent folders do not exist, and the write is expected to fail rather than create them.
    EXPECT_FALSE(Files::WriteAllText(dir / "missing/dir/x.dat", "x"));
    // Without write permission on the folder no entry can be created or renamed in it, which makes
    // a replacing write fail for ordinary users.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    bool wrote = bool(Files::WriteAllText(f, "third"));  // root may still write
    // Permissions come back before the checks, so that TempDir can delete the folder even if one
    // of them fails.
    fs::permissions(dir.path, fs::perms::owner_all);
    EXPECT_EQ(Files::ReadAllText(f), wrote ? "third" : "second");
}

TEST(Prefs, StoresTypedValuesAcrossReopenAndDeletes) {
    TempDir dir;
    std::string f = dir / "prefs.json";
    Prefs::Open(f);
    Prefs::SetInt("nbStars", 42);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("lang", "fr");
    ASSERT_TRUE(Prefs::Save());
    // Opening the same path again loads from disk, so the values below have made the trip through
    // the file.
    Prefs::Open(f);
    EXPECT_EQ(Prefs::GetInt("nbStars"), 42);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("lang"), "fr");
    EXPECT_EQ(Prefs::GetInt("lang", -1), -1);  // wrong type gives the fallback
    Prefs::DeleteKey("nbStars");
    EXPECT_FALSE(Prefs::HasKey("nbStars"));
    Prefs::DeleteAll();
    // The deletion is saved and the file reopened, to show that "lang" is gone from disk and not
    // just from memory.
    Prefs::Save();
    Prefs::Open(f);
    EXPECT_FALSE(Prefs::HasKey("lang"));
    Prefs::Close();
}

TEST(Prefs, UnreadableFilesAreKeptAsideEachUnderItsOwnNameAndTheStoreStartsEmpty) {
    TempDir dir;
    const std::string f = dir / "prefs.json";
    Log::quiet = true;
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"not JSON", [&] { std::ofstream(f) << "{not json"; }},
        {"another corrupt file", [&] { std::ofstream(f) << "{\"ints\":"; }},
        {"an array", [&] { std::ofstream(f) << "[1,2]"; }},
        {"nested 100,000 deep", [&] { std::ofstream(f) << "{\"ints\":" << std::string(100000, '[') << "}"; }},
        {"too large", [&] { std::ofstream(f) << std::string(Prefs::kMaxFileBytes + 1, ' '); }},
        {"a folder", [&] { fs::create_directories(f); }},
        {"a FIFO", [&] { ::mkfifo(f.c_str(), 0644); }},
        {"a link", [&] { fs::create_symlink("/dev/zero", f); }},
    };
    std::set<std::string> kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each maker needs the path to be free, which holds because the previous Open moved its
        // file away; mkfifo and create_symlink fail on a name that exists.
        c.make();
        Log::StartCapture();
        Prefs::Open(f);
        auto lines = Log::StopCapture();
        EXPECT_FALSE(Prefs::HasKey("x"));
        ASSERT_FALSE(Prefs::keptAsideAs().empty());
        // symlink_status looks at the link itself. Plain exists() would follow it and report on
        // the target instead.
        EXPECT_FALSE(fs::exists(fs::symlink_status(f)));
        // insert().second is false for a name already in the set, so two cases sharing one kept
        // name fail here.
        EXPECT_TRUE(kept.insert(Prefs::keptAsideAs()).second) << "an earlier copy was overwritten";
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].text.rfind("Korvane.Tessalon", 0), 0u);
        EXPECT_NE(lines[0].text.find(f), std::string::npos);
    }
    // A store that starts empty is written whole again.
    Prefs::SetInt("x", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Open(f);
    EXPECT_EQ(Prefs::GetInt("x"), 1);
    Prefs::Close();
}

TEST(Prefs, EntriesOfTheWrongTypeAreDroppedOneByOne) {
    TempDir dir;
    const std::string f = dir / "prefs.json";
    // Each section mixes good entries with bad ones. Among the ints, 1.5 is not whole and
    // 99999999999 is past 32 bits, while 2.0 counts as 2. Among the floats, the integer 3 is
    // accepted, but -1e39 is beyond a float's largest magnitude of about 3.4e38.
    const std::string text = R"({"ints":{"a":1,"b":"x","c":1.5,"big":99999999999,"e":1e300,"w":2.0},)"
                             R"("floats":{"f":0.5,"g":[],"h":3,"i":1e300,"j":-1e39},)"
                             R"("strings":{"s":"ok","t":5,"u":{"nested":true}},"unknown":7})";
    std::ofstream(f) << text;
    Log::quiet = true;
    Prefs::Open(f);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("f"), 0.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("h"), 3.0f);
    EXPECT_EQ(Prefs::GetString("s"), "ok");
    EXPECT_EQ(Prefs::GetInt("w"), 2) << "a whole number written with a point";
    for (const char* gone : {"b", "c", "big", "e", "g", "i", "j", "t", "u"}) EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
    // The file as it was is kept; the one in place holds what loaded.
    ASSERT_FALSE(Prefs::keptAsideAs().empty());
    EXPECT_EQ(*Files::ReadAllText(Prefs::keptAsideAs()), text);
    // The second Open reads the cleaned file, finds nothing to drop and so keeps no copy aside.
    Prefs::Open(f);
    EXPECT_TRUE(Prefs::keptAsideAs().empty());
    EXPECT_EQ(Prefs::GetString("s"), "ok");
    Prefs::Close();
}

TEST(Application, OnlyWebAddressesOpen) {
    struct Case {
        const char* url;
        bool web;
    };
    for (Case c : {Case{"https://example.org/manual", true}, Case{"HTTP://example.org", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"https://", false},
                   Case{"https://a b", false}, Case{"ftp://x", false}, Case{"", false}})
        EXPECT_EQ(Application::IsWebAddress(c.url), c.web) << c.url;
    // The prefix is 20 bytes long, so the whole is exactly kMaxWebAddressBytes; one more "a" tips
    // it over.
    const std::string longest = "https://example.org/" + std::string(Application::kMaxWebAddressBytes - 20, 'a');
    EXPECT_TRUE(Application::IsWebAddress(longest));
    EXPECT_FALSE(Application::IsWebAddress(longest + "a"));
    // With this set, accepted addresses land in openedUrls, so the list can be compared; the
    // refused file: address must not appear in it.
    Application::recordUrlsOnly = true;
    Log::quiet = true;
    Application::openedUrls.clear();
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(Application::OpenURL("https://example.org"));
    EXPECT_EQ(Application::openedUrls, std::vector<std::string>{"https://example.org"});
}

#if defined(__linux__)
TEST(Platform, AnOpenerThatIsMissingOrFindsNoBrowserIsTold) {
    // Copies the three settings when it is built and puts them back in its destructor, so later
    // tests get them even if this one leaves early.
    struct Restore {
        bool record = Application::recordUrlsOnly, headless = Application::headless;
        std::string opener = Application::urlOpener;
        ~Restore() {
            Application::recordUrlsOnly = record;
            Application::headless = headless;
            Application::urlOpener = opener;
        }
    } restore;
    // Both must be off for OpenURL to start the program named in urlOpener.
    Application::recordUrlsOnly = Application::headless = false;
    Log::quiet = true;
    // Takes away failures left by earlier calls, so that the lists below hold this test's
    // addresses alone.
    Application::TakeFailedUrls();

    // A program that cannot be started is reported by the call itself, unlike one that starts and
    // then fails.
    Application::urlOpener = "/nonexistent/opener";
    EXPECT_FALSE(Application::OpenURL("https://example.org/a"));

    // The opener starts, then fails: told once, after the call.
    Application::urlOpener = "false";
    EXPECT_TRUE(Application::OpenURL("https://example.org/b"));
    std::vector<std::string> failed;
    // The exit status arrives some time after the call, so this polls for up to 200 x 10 ms = 2 s
    // and stops at the first failure.
    for (int i = 0; i < 200 && failed.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        failed = Application::TakeFailedUrls();
    }
    EXPECT_EQ(failed, std::vector<std::string>{"https://example.org/b"});
    EXPECT_TRUE(Application::TakeFailedUrls().empty());

    Application::urlOpener = "true";
    EXPECT_TRUE(Application::OpenURL("https://example.org/c"));
    // That nothing is reported cannot be polled for, so this waits a fixed 200 ms for a wrong
    // report to turn up.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(Application::TakeFailedUrls().empty());
}
#endif
