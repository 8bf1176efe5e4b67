// The arsenal in the running game: a saved wallet, the menu's arsenal button, a purchase through the cart, the
// back key closing the shop, and the purchase found in the saved game afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameProcess.h"

namespace {

using nlohmann::json;

std::string Base64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int val = 0, bits = -6;
    for (unsigned char c : in) {
        val = (val << 8) + c;
        bits += 8;
        while (bits >= 0) {
            out.push_back(abc[(val >> bits) & 0x3F]);
            bits -= 6;
        }
    }
    if (bits > -6) out.push_back(abc[((val << 8) >> (bits + 8)) & 0x3F]);
    while (out.size() % 4) out.push_back('=');
    return out;
}

std::string Unbase64(const std::string& in) {
    std::string out;
    int val = 0, bits = -8;
    for (unsigned char c : in) {
        const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = std::strchr(abc, c);
        if (!at || !c) break;
        val = (val << 6) + int(at - abc);
        bits += 6;
        if (bits >= 0) {
            out.push_back(char((val >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
json Find(const std::string& name) { return {{"cmd", "find"}, {"name", name}}; }
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }

TEST(Arsenal, APurchaseFromTheMenuIsPaidAndSaved) {
    namespace fs = std::filesystem;
    const fs::path save = fs::temp_directory_path() / ("tessalon-it-" + std::to_string(::getpid())) / "save";
    fs::remove_all(save);
    fs::create_directories(save);
    const json record = {
        {"isVibrationAllowed", true},     {"isMute", true}, {"currentLevel", 3}, {"bonuses", "00000000"},
        {"munitions", "000050000000000"}, {"nbStars", 100}};
    std::ofstream(save / "SavedGame.dat") << Base64(record.dump());

    RunResult r = RunGame({"--window", "640x360"}, {Frames(600),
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
    ASSERT_EQ(r.answers.size(), 15u) << r.stderrText;
    for (const json& a : r.answers) EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_TRUE(r.answers[3]["active"].get<bool>()) << "the arsenal opens from the menu";
    EXPECT_TRUE(r.answers[7]["active"].get<bool>()) << "the cart opens for the purchase";
    EXPECT_FALSE(r.answers[10]["active"].get<bool>()) << "confirming closes the cart";
    EXPECT_FALSE(r.answers[13]["active"].get<bool>()) << "the back key closes the arsenal";

    std::ifstream in(save / "SavedGame.dat");
    std::stringstream text;
    text << in.rdbuf();
    const json after = json::parse(Unbase64(text.str()));
    EXPECT_EQ(after["nbStars"], 100 - 48);
    EXPECT_EQ(after["munitions"], "000250000000000") << "two loads of 100 flames bought";
    fs::remove_all(save);
}

}  // namespace
