// The remapping screen, headless: the wheel scrolls its list and the list stays where the wheel left it, Escape
// leaves it as Done does and leaves the options open behind.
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

}  // namespace
