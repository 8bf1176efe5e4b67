// A resized output: the frame and the interface follow the new drawable size from the next frame.
#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"
#include "SavedGameFile.h"

namespace {

using nlohmann::json;

json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& file) {
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so the width is at byte 16 and the height at byte 20. The array starts zeroed, so a file
    // that could not be opened reads as 0 by 0 and fails the caller's comparison.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG integers are big-endian, so the bytes are shifted together by hand, whatever the
    // machine's own order. A width of 720 is stored as 00 00 02 D0: 2 << 8 is 512, plus 208 gives
    // 720.
    auto be = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {be(16), be(20)};
}

TEST(ScreenSize, AResizeToPortraitKeepsTheMenuOnTheScreen) {
    const std::string shot = (std::filesystem::temp_directory_path() / "tessalon-resize.png").string();
    RunResult r = RunGame({"--window", "1280x720"}, {Frames(300),
                                                     {{"cmd", "resize"}, {"width", 720}, {"height", 1560}},
                                                     Frames(3),
                                                     {{"cmd", "screenshot"}, {"file", shot}},
                                                     {{"cmd", "rect"}, {"name", "uiBtnQuitter"}},
                                                     {{"cmd", "rect"}, {"name", "uiBtnCurrentWorldTour"}},
                                                     {{"cmd", "resize"}, {"width", 0}, {"height", 600}}});
    // The number of answers is checked here instead of a clean exit, because the last script entry
    // is meant to be refused and makes the exit code nonzero. Each entry is still answered, the
    // refused one included.
    ASSERT_EQ(r.answers.size(), 7u) << r.stderrText;
    EXPECT_EQ(r.answers[1]["width"], 720);
    EXPECT_EQ(PngSize(shot), std::make_pair(720, 1560));
    // The bottom-right button sits in the new bottom-right corner, the main column across the middle.
    const json& quit = r.answers[4];
    // A rect is x, y, width, height, so x plus width is the right edge, which must stay within the
    // new 720. The y axis grows upwards: this bottom button has to lie below 1560 / 4 = 390, while
    // the tour button further down has to lie above 780.
    EXPECT_LE(quit["rect"][0].get<double>() + quit["rect"][2].get<double>(), 720);
    EXPECT_GT(quit["rect"][0].get<double>(), 720 / 2);
    EXPECT_LT(quit["rect"][1].get<double>(), 1560 / 4);
    const json& tour = r.answers[5];
    // The middle of the button, x plus half its width, must be at 720 / 2 = 360, give or take 2
    // for rounding.
    EXPECT_NEAR(tour["rect"][0].get<double>() + tour["rect"][2].get<double>() / 2, 360, 2);
    EXPECT_GT(tour["rect"][1].get<double>(), 1560 / 2);
    EXPECT_FALSE(r.answers[6]["ok"].get<bool>()) << "a size of nothing is refused";
    EXPECT_NE(r.exitCode, 0) << "the refused line fails the run";
}

// Compares the title's rect with the maker's button, the star panel and the column of menu buttons
// as a whole. Entry 0 only lets the menu settle, so the rects start at answer 1.
TEST(ScreenSize, TheTitleBannerClearsTheCornerButtonsAtEveryShape) {
    for (const char* size : {"720x1560", "800x600", "1280x720", "1920x1080"}) {
        RunResult r = RunGame({"--window", size}, {Frames(300),
                                                   {{"cmd", "rect"}, {"name", "titleLayout"}},
                                                   {{"cmd", "rect"}, {"name", "uiBtnKorvane"}},
                                                   {{"cmd", "rect"}, {"name", "uiNbTotalEtoilesPanel"}},
                                                   {{"cmd", "rect"}, {"name", "uiMenuButtons"}}});
        ASSERT_EQ(r.answers.size(), 5u) << size << r.stderrText;
        const json &title = r.answers[1], &maker = r.answers[2], &stars = r.answers[3], &column = r.answers[4];
        EXPECT_FALSE(Overlap(title, maker)) << size << " " << title.dump() << maker.dump();
        EXPECT_FALSE(Overlap(title, stars)) << size << " " << title.dump() << stars.dump();
        EXPECT_FALSE(Overlap(title, column)) << size;
    }
}

// The frog of the menu's demonstration, at its fury size, covers no button nor the title, whatever the shape; with a
// saved game the resume button makes the main column its longest.
TEST(ScreenSize, TheMenuFrogClearsEveryButtonAtEveryShapeAndAfterAResize) {
    // One folder serves all the cases below, so each run starts from this same record or from what
    // an earlier run left of it. It is removed after the last case.
    const std::filesystem::path save = savedfile::FreshFolder("menu-frog");
    savedfile::Write(save, {{"isVibrationAllowed", true},
                            {"isMute", false},
                            {"currentLevel", 5},
                            {"bonuses", "00000000"},
                            {"munitions", "000000000000000"},
                            {"nbStars", 40},
                            {"unlockedLevels", ""},
                            {"beatenBosses", ""},
                            {"equipment", ""},
                            {"equipmentColors", ""},
                            {"unlockedPiecesOfStuff", ""}});
    // The order matters: the rect of covered[i] is read back as answers[first + i]. A name added
    // here is queried, compared and named in the failure message with no other change.
    const std::vector<std::string> covered = {
        "uiBtnReprendre", "uiBtnCurrentWorldTour", "uiBtnNouvellePartie", "uiBtnOptions",
        "uiBtnInfo",      "uiBtnCustomize",        "uiBtnArsenalPanel",   "uiBtnQuitter",
        "uiBtnKorvane",   "uiNbTotalEtoilesPanel", "titleLayout"};
    struct Case {
        const char* window;
        int width = 0, height = 0;  // a resize once the menu shows; 0: none
    };
    // Four shapes from the start, then a landscape window turned to portrait while the menu is up,
    // which checks that the frog and the buttons are laid out again and not just placed once.
    for (const Case& c :
         {Case{"720x1560"}, Case{"800x600"}, Case{"1280x720"}, Case{"1920x1080"}, Case{"1280x720", 720, 1560}}) {
        const std::string shape = std::string(c.window) + (c.width ? " resized" : "");
        // Twice: as the fury's demonstration begins and in its middle, the frog at its largest.
        std::vector<json> script = {Frames(300)};
        if (c.width) script.push_back({{"cmd", "resize"}, {"width", c.width}, {"height", c.height}});
        script.push_back(Frames(60));
        script.push_back({{"cmd", "find"}, {"name", "uiBtnReprendre"}});
        // Index of the first covered rect, taken from the script because the optional resize
        // shifts it: 3 without a resize, 4 with one. The entry just before it is the query for the
        // resume button. With the 11 names above, the first frog rect is at first + 11, so at 14
        // or 15.
        const size_t first = script.size();
        for (const std::string& name : covered) script.push_back({{"cmd", "rect"}, {"name", name}});
        script.push_back({{"cmd", "rect"}, {"name", "flyingfrog"}});
        script.push_back(Frames(600));
        script.push_back({{"cmd", "rect"}, {"name", "flyingfrog"}});
        RunResult r = RunGame({"--window", c.window, "--save-dir", save.string()}, script);
        ASSERT_EQ(r.answers.size(), script.size()) << shape << r.stderrText;
        // Without the resume button the column would be shorter and the checks below would pass
        // without testing the longest layout.
        EXPECT_TRUE(r.answers[first - 1]["active"].get<bool>()) << shape << ": the resume button shows";
        // The size the frog must stay inside: the resized one if there is one, otherwise the
        // window's. std::stoi stops at the first character that is not a digit, so "1280x720"
        // gives 1280, and the part after the 'x' gives 720.
        const int width = c.width ? c.width : std::stoi(c.window), height = c.height ? c.height : [&] {
            return std::stoi(std::string(c.window).substr(std::string(c.window).find('x') + 1));
        }();
        // Both frog rects, 600 frames apart, are held against the same button rects, which were
        // read once just before the first. The frog must also lie wholly within the screen, on all
        // four edges.
        for (const json& frog : {r.answers[first + covered.size()], r.answers.back()}) {
            for (size_t i = 0; i < covered.size(); ++i)
                EXPECT_FALSE(Overlap(frog, r.answers[first + i]))
                    << shape << ": the frog " << frog.dump() << " covers " << covered[i] << r.answers[first + i].dump();
            EXPECT_GE(frog["rect"][0].get<double>(), 0) << shape;
            EXPECT_GE(frog["rect"][1].get<double>(), 0) << shape;
            EXPECT_LE(frog["rect"][0].get<double>() + frog["rect"][2].get<double>(), width) << shape;
            EXPECT_LE(frog["rect"][1].get<double>() + frog["rect"][3].get<double>(), height) << shape;
        }
    }
    std::filesystem::remove_all(save);
}

}  // namespace
