// The menu's small widgets in the real scene: the info text's links are live, and the menu takes no press while
// the remapping screen is open.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

// Plays one scripted run of the game and checks its answers by position. The command at index n of
// the script is answered at r.answers[n], so adding or moving a command shifts the indexes the
// checks rely on. The answers are read only once the run is over.
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }

// Matches by substring, so a longer type name that contains the wanted one also counts.
bool HasComponent(const json& found, const std::string& type) {
    for (const auto& c : found["components"])
        if (c.get<std::string>().find(type) != std::string::npos) return true;
    return false;
}

TEST(MenuWidgets, TheInfoLinksAreLiveAndTheMenuFreezesUnderTheRemapScreen) {
    RunResult r = RunGame({"--window", "800x600"}, {Frames(300),
                                                    {{"cmd", "find"}, {"name", "uiTxtInfo"}},
                                                    {{"cmd", "find"}, {"name", "CanvasInteractableManager"}},
                                                    Click("uiBtnOptions"),
                                                    Frames(3),
                                                    Click("uiBtnKeymapRemapper"),
                                                    Frames(3),
                                                    Click("uiBtnCloseOptionsPanel"),
                                                    Click("controlMapperDoneBtn"),
                                                    Frames(3),
                                                    Click("uiBtnCloseOptionsPanel")});
    ASSERT_EQ(r.answers.size(), 11u) << r.stderrText;
    EXPECT_TRUE(HasComponent(r.answers[1], "OpenHyperlinks")) << r.answers[1].dump();
    EXPECT_TRUE(r.answers[2]["found"].get<bool>());
    // Answers 7 and 10 come from the same button, clicked before and after controlMapperDoneBtn at
    // 8, so together they show that the block is lifted when the remapping screen closes.
    EXPECT_FALSE(r.answers[7]["ok"].get<bool>()) << "the menu behind the remapping screen took a press";
    EXPECT_TRUE(r.answers[8]["ok"].get<bool>()) << r.answers[8].dump();
    EXPECT_TRUE(r.answers[10]["ok"].get<bool>()) << "closed: the menu takes presses again";
}

}  // namespace
