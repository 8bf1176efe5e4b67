// The pointer and the interface over the play field, headless: a press on a button never drags the frog, and the
// frog on its cloud stays clear of the bars and columns at every screen shape.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

// Checks the frog's box in the state answers against what the pointer did. One test needs two
// runs, the first to measure the buttons and the second to press them, and relies on the same
// window, level and seed giving the same layout and resting frog. The other drags the frog towards
// the edges in several window sizes and compares its box with the field's bounds. Pointer
// positions are in window pixels with y growing upwards, so the top bar lies at the high values.
json State() { return {{"cmd", "state"}}; }
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Pointer(float x, float y, const char* state) { return {{"cmd", "pointer"}, {"x", x}, {"y", y}, {"state", state}}; }

TEST(PlayField, APressOnAButtonLeavesTheFrogWhereItWas) {
    // The pause button's centre at 1280x720, and a bonus button's on the left column.
    RunResult r = RunGame(
        {"--window", "1280x720", "--level", "1", "--seed", "3"},
        {Frames(300), {{"cmd", "rect"}, {"name", "uiBtnPause"}}, {{"cmd", "rect"}, {"name", "uiBtnBonus1"}}, State()});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.answers.size(), 4u);
    // Turns x, y, width, height into a middle point: 10, 20, 100, 40 gives 60, 40.
    auto centre = [](const json& rect) {
        return std::pair{rect[0].get<float>() + rect[2].get<float>() / 2,
                         rect[1].get<float>() + rect[3].get<float>() / 2};
    };
    const auto [pauseX, pauseY] = centre(r.answers[1]["rect"]);
    const auto [bonusX, bonusY] = centre(r.answers[2]["rect"]);
    // The reference for both later comparisons. They are exact, so even a slight move of the frog
    // in the second run fails.
    const json before = r.answers[3]["frogBox"];

    // The pointer first moves over the bonus button without pressing, then taps it, so the check
    // at answer 5 covers hovering as well as the press.
    RunResult run = RunGame({"--window", "1280x720", "--level", "1", "--seed", "3"},
                            {Frames(300), Pointer(bonusX, bonusY, "move"), Frames(2), Pointer(bonusX, bonusY, "tap"),
                             Frames(3), State(), Pointer(pauseX, pauseY, "tap"), Frames(3), State()});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 9u);
    EXPECT_EQ(run.answers[5]["frogBox"], before) << "the bonus button took the press";
    EXPECT_TRUE(run.answers[8]["jeuEnPause"].get<bool>());
    EXPECT_EQ(run.answers[8]["frogBox"], before) << "the pause button took the press";
}

TEST(PlayField, TheFrogStaysClearOfTheBarsAndColumnsAtEveryScreenShape) {
    struct Shape {
        int w, h;
    } shapes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {720, 1560}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        const float w = float(shape.w), h = float(shape.h);
        // Dragged into each corner of the field, just inside the bars, and to the bottom edge.
        std::vector<json> script = {Frames(300), State()};
        // Fractions of the window, so the same targets suit every shape: 0.12 and 0.85 at 800x600
        // become the point 96, 510.
        const std::pair<float, float> targets[] = {
            {0.12f, 0.85f}, {0.88f, 0.85f}, {0.5f, 0.0f}, {0.1f, 0.02f}, {0.9f, 0.02f}};
        for (auto [fx, fy] : targets) {
            script.push_back(Pointer(fx * w, fy * h, "down"));
            script.push_back(Frames(2));
            // The state is taken while the pointer is still down, with two frames for the frog to
            // follow. The release and its frame then end this drag before the next one begins.
            script.push_back(State());
            script.push_back(Pointer(fx * w, fy * h, "up"));
            script.push_back(Frames(1));
        }
        RunResult r = RunGame(
            {"--window", std::to_string(shape.w) + "x" + std::to_string(shape.h), "--level", "1", "--seed", "3"},
            script);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        ASSERT_EQ(r.answers.size(), script.size());
        // Holds the left, right and top bounds in that order. It is read once, before any drag,
        // and serves for the whole run.
        const json field = r.answers[1]["field"];
        EXPECT_GT(field[0].get<float>(), 0) << "the left column is shown";
        EXPECT_LT(field[1].get<float>(), w) << "the right column is shown";
        EXPECT_LT(field[2].get<float>(), h) << "the top bar is shown";
        for (size_t i = 1; i < r.answers.size(); ++i) {
            const json& s = r.answers[i];
            // Answers to frames and pointer commands carry no frogBox and are skipped. This leaves
            // the state at index 1 and one for each of the five targets.
            if (!s.contains("frogBox")) continue;
            const json box = s["frogBox"];
            // The box is left, bottom, right, top, unlike the buttons' rects, which hold a width
            // and height. Half a pixel of slack absorbs rounding.
            EXPECT_GE(box[0].get<float>(), field[0].get<float>() - 0.5f) << box;
            EXPECT_LE(box[2].get<float>(), field[1].get<float>() + 0.5f) << box;
            EXPECT_LE(box[3].get<float>(), field[2].get<float>() + 0.5f) << box;
        }
    }
}

}  // namespace
