// A game started on any frame after the menu is ready gets a working frog, even while the frog is still loading
// its sounds: its weapons come up and it follows the pointer. Level 1 from the world tour and the training, each
// from frame 0 to 20 after the menu is ready, one copy of the game per case, a few at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Click(const std::string& name) { return {{"cmd", "click"}, {"name", name}}; }
// The training opens on its controls panel, which holds the pointer until it is closed; a level has nothing to close.
json Close(bool training) { return training ? Click("uiBtnCloseGamePadPanel") : json{{"cmd", "frames"}, {"n", 1}}; }
json Pointer(int x, int y) { return {{"cmd", "pointer"}, {"x", x}, {"y", y}, {"state", "move"}}; }

struct Case {
    bool training;
    int frame;  // after the menu is ready
};

struct Outcome {
    std::string failure;  // empty when the frog works
};

Outcome Play(const Case& c, const fs::path& work) {
    std::vector<json> script = {{{"cmd", "frames"}, {"n", 3000}, {"until", {{"isInitialized", true}}}}};
    if (c.frame > 0) script.push_back(Frames(c.frame));
    if (c.training)
        script.insert(script.end(), {Click("uiBtnNouvellePartie"), Click("uiBtnTraining")});
    else
        script.insert(script.end(), {Click("uiBtnCurrentWorldTour"), Click("uiBtnSelectLevel01")});
    // Long enough for any start-up left, then the pointer left and right on the field, clear of the buttons.
    script.insert(script.end(), {Frames(90),
                                 {{"cmd", "state"}},
                                 Close(c.training),
                                 Pointer(160, 120),
                                 Frames(60),
                                 {{"cmd", "find"}, {"name", "RobotFrog"}},
                                 Pointer(480, 120),
                                 Frames(60),
                                 {{"cmd", "find"}, {"name", "RobotFrog"}}});
    GameProcess game(work, work / "save", {"--window", "640x360", "--sim-dt", "0.0166667", "--seed", "5"});
    for (const json& line : script) game.Send(line);
    const int rc = game.Finish();
    const std::vector<json> a = game.Answers();
    if (rc != 0 || a.size() != script.size()) return {"exit " + std::to_string(rc) + "\n" + game.Log()};
    const json& state = a[script.size() - 8];
    const json &left = a[script.size() - 4], &right = a[script.size() - 1];
    if (!state["munitions"]["isInitialized"].get<bool>()) return {"the weapons never initialised"};
    if (!(right["position"][0].get<double>() > left["position"][0].get<double>() + 1))
        return {"the frog does not follow the pointer: " + left["position"].dump() + " then " +
                right["position"].dump()};
    return {};
}

TEST(StartupRace, AGameStartedOnAnyFrameAfterTheMenuIsReadyHasAWorkingFrog) {
    std::vector<int> frames;
#ifdef __SANITIZE_ADDRESS__
    frames = {0, 1, 4, 9, 20};  // under the sanitizers each copy is slow: the frames of the frog's loading
#else
    for (int f = 0; f <= 20; ++f) frames.push_back(f);
#endif
    std::vector<Case> cases;
    for (int f : frames) {
        cases.push_back({false, f});
        cases.push_back({true, f});
    }
    const fs::path root = fs::temp_directory_path() / ("tessalon-race-" + std::to_string(::getpid()));
    std::vector<Outcome> outcomes(cases.size());
    const size_t parallel = 4;
    for (size_t first = 0; first < cases.size(); first += parallel) {
        std::vector<std::thread> running;
        for (size_t i = first; i < std::min(cases.size(), first + parallel); ++i)
            running.emplace_back([&, i] { outcomes[i] = Play(cases[i], root / std::to_string(i)); });
        for (auto& t : running) t.join();
    }
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(outcomes[i].failure, "") << (cases[i].training ? "training" : "level 1") << " started "
                                           << cases[i].frame << " frame(s) after the menu was ready";
    fs::remove_all(root);
}

}  // namespace
