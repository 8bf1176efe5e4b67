/*
 * Checks frame statistics against a made-up timeline, then App start-up with render paths that are
 * not accepted. No real clock is involved: the times passed to Reset and Add decide each result.
 */
#include <gtest/gtest.h>

#include "engine/platform/App.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/Options.h"

using namespace engine;

TEST(FrameStats, IntervalsAndWorkArePercentilesOfTheFramesSinceTheReset) {
    FrameStats stats;
    stats.Reset(10.0);
    // 99 frames 1/60 s apart costing 4 ms, one late frame that cost 40 ms.
    double t = 10.0;
    for (int i = 0; i < 100; ++i) {
        const bool late = i == 50;
        stats.Add(t, t + (late ? 0.040 : 0.004));
        // The late frame moves the next start 50 ms on, so 100 starts give 98 intervals of 16.67
        // ms and one of 50 ms.
        t += late ? 0.050 : 1.0 / 60.0;
    }
    const FrameStats::Summary s = stats.Summarise();
    EXPECT_EQ(s.frames, 100);
    EXPECT_NEAR(s.intervalP50, 1000.0 / 60.0, 1e-3);
    EXPECT_NEAR(s.intervalP99, 50.0, 1e-3) << "the late frame is the slowest interval";
    EXPECT_NEAR(s.workP50, 4.0, 1e-3);
    EXPECT_NEAR(s.workP99, 40.0, 1e-3);
    EXPECT_NEAR(s.seconds, t - 1.0 / 60.0 + 0.004 - 10.0, 1e-6);

    stats.Reset(20.0);
    EXPECT_EQ(stats.Summarise().frames, 0);
    EXPECT_EQ(stats.Summarise().intervalP99, 0);
}

TEST(App, RefusesAnUnknownRenderPath) {
    for (const char* path : {"gpu", "Composed", ""}) {
        Options o;
        const char* argv[] = {"t", "--headless", "--render-path", path};
        ASSERT_TRUE(o.Parse(4, argv));
        App app;
        // The empty path is only parsed, so its Shutdown runs on an App that never saw Init.
        if (*path) {
            EXPECT_FALSE(app.Init(o)) << path;
            EXPECT_NE(app.error().find("auto, composed or sdl"), std::string::npos);
        }
        app.Shutdown();
    }
}
