// A resized output: the frame and the interface follow the new drawable size from the next frame.
#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"

namespace {

using nlohmann::json;

json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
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
    ASSERT_EQ(r.answers.size(), 7u) << r.stderrText;
    EXPECT_EQ(r.answers[1]["width"], 720);
    EXPECT_EQ(PngSize(shot), std::make_pair(720, 1560));
    // The bottom-right button sits in the new bottom-right corner, the main column across the middle.
    const json& quit = r.answers[4];
    EXPECT_LE(quit["x"].get<double>() + quit["width"].get<double>(), 720);
    EXPECT_GT(quit["x"].get<double>(), 720 / 2);
    EXPECT_LT(quit["y"].get<double>(), 1560 / 4);
    const json& tour = r.answers[5];
    EXPECT_NEAR(tour["x"].get<double>() + tour["width"].get<double>() / 2, 360, 2);
    EXPECT_GT(tour["y"].get<double>(), 1560 / 2);
    EXPECT_FALSE(r.answers[6]["ok"].get<bool>()) << "a size of nothing is refused";
    EXPECT_NE(r.exitCode, 0) << "the refused line fails the run";
}

bool Overlap(const json& a, const json& b) {
    auto x = [](const json& r) { return r["x"].get<double>(); };
    auto y = [](const json& r) { return r["y"].get<double>(); };
    auto w = [](const json& r) { return r["width"].get<double>(); };
    auto h = [](const json& r) { return r["height"].get<double>(); };
    return x(a) < x(b) + w(b) && x(b) < x(a) + w(a) && y(a) < y(b) + h(b) && y(b) < y(a) + h(a);
}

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

}  // namespace
