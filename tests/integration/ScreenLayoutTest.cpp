// What the menus show at each screen shape, headless: nothing covers the star counter, and one star counter at a
// time.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using nlohmann::json;

// Moves the game on by n frames. The tests put a few after a click so that its effect is settled
// before the next query.
json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json Rect(const char* name) { return {{"cmd", "rect"}, {"name", name}}; }
json Click(const char* name) { return {{"cmd", "click"}, {"name", name}}; }

// Answers come back in script order, so answers[i] belongs to script entry i counted from zero: 1
// and 2 are the fly and the counter in the menu, 5 and 6 the menu's counter and the tour's while
// the tour is open, 9 the star panel after it closes.
TEST(ScreenLayout, TheMenuFlyClearsTheStarCounterAndTheTourShowsOneCounter) {
    for (const char* shape : {"800x600", "1280x720", "1920x1080", "720x1560"}) {
        SCOPED_TRACE(shape);
        RunResult r =
            RunGame({"--window", shape, "--lang", "fr"},
                    {Frames(400), Rect("uiTitleFly"), Rect("uiNbTotalEtoilesBack"), Click("uiBtnCurrentWorldTour"),
                     Frames(3), Rect("uiNbTotalEtoilesBack"), Rect("uiWorldTourStars"),
                     Click("uiBtnCloseSelectLevelPanel"), Frames(3), Rect("uiNbTotalEtoilesPanel")});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        // An ASSERT, because the indexing below would run past the end of a short vector. It
        // leaves the whole test, so the shapes after a failing one are not tried.
        ASSERT_EQ(r.answers.size(), 10u);
        EXPECT_FALSE(Overlap(r.answers[1], r.answers[2])) << r.answers[1]["rect"] << " " << r.answers[2]["rect"];
        EXPECT_TRUE(r.answers[2]["active"].get<bool>());
        EXPECT_TRUE(r.answers[6]["active"].get<bool>()) << "the tour's own counter";
        EXPECT_FALSE(r.answers[5]["active"].get<bool>()) << "the menu's one stands aside";
        EXPECT_TRUE(r.answers[9]["active"].get<bool>()) << "and comes back when the tour closes";
    }
}

}  // namespace

namespace {

// Entry 5 looks at the first gun's mark before the switch; entries 8 and 9 look at both marks
// after the third gun is clicked. Checking the first mark again is what shows that the ring moved
// instead of being added to.
TEST(ScreenLayout, TheCurrentGunWearsTheGoldRingAndOnlyIt) {
    auto find = [](const char* name) { return nlohmann::json{{"cmd", "find"}, {"name", name}}; };
    // The training's guns are free, so any can be taken.
    RunResult r =
        RunGame({"--window", "800x600"}, {Frames(400), Click("uiBtnNouvellePartie"), Frames(2), Click("uiBtnTraining"),
                                          Frames(10), find("uiMarkArme001"), Click("uiBtnArme003"), Frames(3),
                                          find("uiMarkArme001"), find("uiMarkArme003")});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.answers.size(), 10u);
    EXPECT_TRUE(r.answers[5]["active"].get<bool>());
    EXPECT_FALSE(r.answers[8]["active"].get<bool>());
    EXPECT_TRUE(r.answers[9]["active"].get<bool>());
}

}  // namespace
