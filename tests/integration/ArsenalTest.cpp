// The arsenal in the running game: a saved wallet, the menu's arsenal button, a purchase through the cart, the
// back key closing the shop, and the purchase found in the saved game afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"
#include "SavedGameFile.h"

namespace {

using nlohmann::json;

// Plays one whole purchase in a single game process: the test writes a saved game, hands RunGame a
// list of JSON commands, then checks the answers and the saved game left on disk. Answers are
// matched to commands by position, so a command added or removed shifts the indexes used in the
// checks.
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
json Find(const std::string& name) { return {{"cmd", "find"}, {"name", name}}; }
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }

TEST(Arsenal, APurchaseFromTheMenuIsPaidAndSaved) {
    namespace fs = std::filesystem;
    const fs::path save = savedfile::FreshFolder("arsenal");
    // The munitions string reads as groups of three digits: 000 050 000 000 000 puts 50 in the
    // second group, and the 100 stars cover the 48 that the purchase costs.
    const json record = {
        {"isVibrationAllowed", true},     {"isMute", true}, {"currentLevel", 3}, {"bonuses", "00000000"},
        {"munitions", "000050000000000"}, {"nbStars", 100}};
    savedfile::Write(save, record);

    RunResult r = RunGame({"--window", "640x360", "--save-dir", save.string()},
                          {Frames(600),
                           Click("uiBtnArsenalPanel"),
                           Frames(3),
                           Find("uiArsenalPanel"),
                           Click("uiBtnMoreObject003"),
                           Click("uiBtnBuyObject003"),
                           Frames(2),
                           Find("uiShoppingCartPanel"),
                           Click("uiBtnOKBuyObject003"),
                           Frames(5),
                           Find("uiShoppingCartPanel"),
                           {{"cmd", "key"}, {"key", "Escape"}, {"state", "tap"}},
                           Frames(3),
                           Find("uiArsenalPanel"),
                           {{"cmd", "quit"}}});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Guards the fixed indexes below: one answer per command, the final quit included.
    ASSERT_EQ(r.answers.size(), 15u) << r.stderrText;
    for (const json& a : r.answers) EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_TRUE(r.answers[3]["active"].get<bool>()) << "the arsenal opens from the menu";
    EXPECT_TRUE(r.answers[7]["active"].get<bool>()) << "the cart opens for the purchase";
    EXPECT_FALSE(r.answers[10]["active"].get<bool>()) << "confirming closes the cart";
    EXPECT_FALSE(r.answers[13]["active"].get<bool>()) << "the back key closes the arsenal";

    // The game has exited by now, so this reads what it wrote to disk, not its state in memory.
    const json after = savedfile::Read(save);
    EXPECT_EQ(after["nbStars"], 100 - 48);
    // The second group goes from 050 to 250, and the other four must stay at 000.
    EXPECT_EQ(after["munitions"], "000250000000000") << "two loads of 100 flames bought";
    fs::remove_all(save);
}

}  // namespace
