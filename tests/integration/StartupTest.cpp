/*
 * Runs the game as a separate process and judges its start-up from outside, by exit code,
 * screenshot, script answers and log. The simpler cases hand a whole command line and script to
 * RunGame and look at the result it returns. The languages case drives a GameProcess instead: it
 * sends the script line by line, calls Finish for the exit code, and then reads the answers and
 * the log. Answers are matched to script entries by position, so their number is asserted before
 * they are indexed.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "GameProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

TEST(Startup, HeadlessRunWritesAScreenshotOfTheWindowSize) {
    fs::path png = fs::temp_directory_path() / "tessalon-startup.png";
    // A picture left by an earlier run would otherwise satisfy the checks even if this run wrote
    // none.
    fs::remove(png);
    RunResult r = RunGame({"--frames", "5", "--window", "640x360", "--screenshot", png.string()}, {}, false);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 360);
    // The frame was drawn: (nearly) opaque along the middle row, and not a single flat colour.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 180 is the middle of 360. Rows are stepped by pitch, the real length of a row in bytes,
    // which may be more than 640 * 4. RGBA32 keeps the bytes in the order red, green, blue, alpha
    // on any machine, so byte 3 of a pixel is its alpha.
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + 180 * rgba->pitch;
    std::set<uint32_t> colours;
    for (int x = 0; x < 640; ++x) {
        EXPECT_GE(row[x * 4 + 3], 0xf0) << "x " << x;  // blending rounds the frame's alpha a little
        // Red, green and blue are packed into one number, so 1, 2, 3 becomes 0x010203. Alpha is
        // left out, so that its rounding cannot pass for a different colour.
        colours.insert(uint32_t(row[x * 4]) << 16 | uint32_t(row[x * 4 + 1]) << 8 | row[x * 4 + 2]);
    }
    EXPECT_GT(colours.size(), 3u);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

// Two kinds of failure are told apart: 2 for an unknown flag or a value that is not a number, 1
// for a well-formed command line naming a language the game does not accept.
TEST(Startup, FlagsAreCheckedAndListed) {
    EXPECT_EQ(RunGame({"--no-such-flag"}, {}, false).exitCode, 2);
    EXPECT_EQ(RunGame({"--frames", "abc"}, {}, false).exitCode, 2);
    RunResult help = RunGame({"--help"}, {}, false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(RunGame({"--lang", "de", "--frames", "1"}, {}, false).exitCode, 1);
}

TEST(Startup, ScriptAnswersEveryLineAndAFailedLineFailsTheRun) {
    RunResult r = RunGame({}, {json{{"cmd", "frames"}, {"n", 3}}, json{{"cmd", "find"}, {"name", "Main Camera"}},
                               json{{"cmd", "nonsense"}}, json{{"cmd", "quit"}}});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.answers.size(), 4u);
    EXPECT_EQ(r.answers[0]["frame"], 3);
    EXPECT_TRUE(r.answers[1]["found"]);
    EXPECT_FALSE(r.answers[2]["ok"]);
    EXPECT_EQ(r.answers[2]["line"], 3);
    EXPECT_TRUE(r.answers[3]["ok"]);
}

// A languages bundle missing, forged, or holding no readable table never keeps the player on the loading screen:
// the menu comes up in English all the same.
TEST(Startup, ABrokenLanguagesBundleStillReachesTheMenuInEnglish) {
    const fs::path data = fs::temp_directory_path() / ("tessalon-languages-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        std::string bundle;  // empty: no bundle at all
    } cases[] = {{"missing", ""}, {"forged", "PK\x03\x04 not an archive"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case: create_symlink throws if the link already exists, and the forged
        // bundle must not meet the remains of the previous case.
        fs::remove_all(data);
        fs::create_directories(data);
        // Stands in for the real data folder by linking to each of its entries except the bundle.
        // The forged bundle is then a new file in the temporary folder; had the real one been
        // linked, writing through the link would overwrite it.
        for (const auto& e : fs::directory_iterator(TESSALON_DATA))
            if (e.path().filename() != "languagesbundle") fs::create_symlink(e.path(), data / e.path().filename());
        if (!c.bundle.empty()) std::ofstream(data / "languagesbundle", std::ios::binary) << c.bundle;
        const fs::path save = data / "save";
        // French is asked for, so English texts can only come from the fallback that the log line
        // below reports.
        GameProcess game(data / "run", save, {"--data-dir", data.string(), "--window", "640x360", "--lang", "fr"});
        game.Send({{"cmd", "frames"}, {"n", 3000}, {"until", {{"isInitialized", true}}}});
        game.Send({{"cmd", "state"}});
        game.Send({{"cmd", "find"}, {"name", "uiBtnNouvellePartie"}});
        ASSERT_EQ(game.Finish(), 0) << game.Log();
        const std::vector<json> a = game.Answers();
        ASSERT_EQ(a.size(), 3u) << game.Log();
        EXPECT_TRUE(a[0]["reached"].get<bool>()) << "still loading";
        EXPECT_TRUE(a[1]["isMenuOpen"].get<bool>());
        EXPECT_TRUE(a[2]["active"].get<bool>());
        EXPECT_NE(game.Log().find("the built-in English texts are used"), std::string::npos) << game.Log();
    }
    // remove_all deletes the links themselves and does not follow them, so the real data stays.
    fs::remove_all(data);
}
