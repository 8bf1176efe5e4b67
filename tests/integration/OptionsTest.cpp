// The options screen played headless: what each erase choice warns of.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
json Text(const std::string& name) { return {{"cmd", "text"}, {"name", name}}; }

TEST(Options, EachEraseChoiceWarnsOfWhatItErases) {
    struct Case {
        const char* lang;
        const char* choice;
        const char* says;     // a word of its own warning
        const char* notSays;  // a word of the other one
    } cases[] = {{"en", "uiBtnWipeSettings", "settings", "Stars"},
                 {"en", "uiBtnWipeSavedGame", "saved game", "settings"},
                 {"fr", "uiBtnWipeSettings", "réglages", "Étoiles"},
                 {"fr", "uiBtnWipeSavedGame", "partie", "réglages"}};
    for (const Case& c : cases) {
        // The panel's first showing is the one that went wrong: nothing else opens it before.
        RunResult r = RunGame({"--window", "800x600", "--lang", c.lang},
                              {Frames(300), Click("uiBtnOptions"), Frames(3), Click("uiBtnCleanData"), Frames(3),
                               Click(c.choice), Frames(5), Text("uiTxtConfirmWipeDataPanel")});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        ASSERT_EQ(r.answers.size(), 8u);
        const std::string text = r.answers[7]["text"];
        EXPECT_NE(text.find(c.says), std::string::npos) << c.lang << " " << c.choice << ": " << text;
        EXPECT_EQ(text.find(c.notSays), std::string::npos) << c.lang << " " << c.choice << ": " << text;
        EXPECT_TRUE(r.answers[7]["active"].get<bool>());
    }
}

}  // namespace
