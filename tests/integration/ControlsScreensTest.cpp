// The remapping screen, headless: the wheel scrolls its list and the list stays where the wheel left it, Escape
// leaves it as Done does and leaves the options open behind; it fits every screen shape, and a resize.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Click(const char* name) { return {{"cmd", "click"}, {"name", name}}; }
json Find(const char* name) { return {{"cmd", "find"}, {"name", name}}; }
json Rect(const char* name) { return {{"cmd", "rect"}, {"name", name}}; }

TEST(ControlsScreens, TheWheelScrollsTheRemapListAndEscapeLeavesIt) {
    RunResult r =
        RunGame({"--window", "1280x720"}, {Frames(400),
                                           Click("uiBtnOptions"),
                                           Frames(5),
                                           Click("uiBtnKeymapRemapper"),
                                           Frames(10),
                                           Rect("controlMapperContent"),
                                           {{"cmd", "pointer"}, {"x", 640}, {"y", 400}, {"state", "wheel"}, {"dy", -4}},
                                           Frames(10),
                                           Rect("controlMapperContent"),
                                           Find("controlMapperScrollHandle"),
                                           {{"cmd", "key"}, {"key", "Escape"}, {"state", "tap"}},
                                           Frames(3),
                                           Find("controlMapperPanel"),
                                           {{"cmd", "state"}}});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.answers.size(), 14u);
    const float before = r.answers[5]["rect"][1], after = r.answers[8]["rect"][1];
    EXPECT_GT(after, before + 100) << "four rows further down the list, and kept there";
    EXPECT_TRUE(r.answers[9]["active"].get<bool>()) << "a scrollbar shows where the list is";
    EXPECT_FALSE(r.answers[12]["active"].get<bool>()) << "Escape closed the screen";
    bool optionsShown = false;
    for (const auto& p : r.answers[13]["shown"]) optionsShown |= p == "uiOptionsPanel";
    EXPECT_TRUE(optionsShown) << "one step back only";
}

// Laid out from the room there is: at every shape, in both languages and after a turn to portrait, its tabs, list,
// controller column and bottom buttons lie on the screen, apart, and the cells keep a legible size.
TEST(ControlsScreens, TheRemapScreenFitsEveryScreenShape) {
    struct Case {
        const char* window;
        const char* lang;
        int width, height;  // the screen once open; a resize when it differs from the window
    };
    const Case cases[] = {{"720x1560", "en", 720, 1560}, {"720x1560", "fr", 720, 1560}, {"800x600", "en", 800, 600},
                          {"800x600", "fr", 800, 600},   {"1280x720", "en", 1280, 720}, {"1920x1080", "fr", 1920, 1080},
                          {"1280x720", "fr", 720, 1560}};
    const std::vector<const char*> parts = {"controlMapperTitle",
                                            "controlMapperTab_Default",
                                            "controlMapperTab_UI",
                                            "controlMapperViewport",
                                            "controlMapperControllerColumn",
                                            "controlMapperCell_Move Horizontal_+_keyboard",
                                            "controlMapperCell_Move Horizontal_+_joystick",
                                            "controlMapperDefaultsBtn",
                                            "controlMapperDoneBtn"};
    std::vector<std::pair<std::string, double>> cellShare;  // a cell's height over a menu button's
    for (const Case& c : cases) {
        const std::string shape =
            std::string(c.window) + " " + c.lang + (std::stoi(c.window) != c.width ? " resized" : "");
        std::vector<json> script = {Frames(400), Click("uiBtnOptions"), Frames(5), Click("uiBtnKeymapRemapper"),
                                    Frames(10)};
        if (std::stoi(c.window) != c.width)
            script.insert(script.end(), {{{"cmd", "resize"}, {"width", c.width}, {"height", c.height}}, Frames(5)});
        const size_t first = script.size();
        for (const char* part : parts) script.push_back(Rect(part));
        script.push_back(Rect("uiBtnOptions"));
        RunResult r = RunGame({"--window", c.window, "--lang", c.lang}, script);
        ASSERT_EQ(r.answers.size(), script.size()) << shape << r.stderrText;
        auto at = [&](size_t i) -> const json& { return r.answers[first + i]; };
        for (size_t i = 0; i < parts.size(); ++i) {
            const json& e = at(i);
            EXPECT_TRUE(e["active"].get<bool>()) << shape << " " << parts[i];
            EXPECT_GE(e["rect"][0].get<double>(), 0) << shape << " " << parts[i] << e.dump();
            EXPECT_GE(e["rect"][1].get<double>(), 0) << shape << " " << parts[i] << e.dump();
            EXPECT_LE(e["rect"][0].get<double>() + e["rect"][2].get<double>(), c.width + 0.5)
                << shape << " " << parts[i] << e.dump();
            EXPECT_LE(e["rect"][1].get<double>() + e["rect"][3].get<double>(), c.height + 0.5)
                << shape << " " << parts[i] << e.dump();
        }
        // Title, tabs and bottom buttons apart; the list between the tabs and the buttons.
        for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {1, 2}, {7, 8}})
            EXPECT_FALSE(Overlap(at(size_t(a)), at(size_t(b))))
                << shape << " " << parts[size_t(a)] << " " << parts[size_t(b)];
        const json &tab = at(1), &list = at(3), &done = at(8);
        EXPECT_LE(list["rect"][1].get<double>() + list["rect"][3].get<double>(), tab["rect"][1].get<double>()) << shape;
        EXPECT_GE(list["rect"][1].get<double>(), done["rect"][1].get<double>() + done["rect"][3].get<double>())
            << shape;
        // Not a picture shrunk to fit: a cell keeps its size beside the menu's buttons, no smaller than on a wide
        // screen.
        const json& options = r.answers.back();
        cellShare.emplace_back(shape, at(6)["rect"][3].get<double>() / options["rect"][3].get<double>());
    }
    ASSERT_EQ(cellShare.size(), std::size(cases));
    const double wide = cellShare[5].second;  // 1920x1080
    for (const auto& [shape, share] : cellShare) EXPECT_GE(share, wide * 0.98) << shape;
}

}  // namespace
