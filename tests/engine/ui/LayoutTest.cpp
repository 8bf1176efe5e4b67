/*
 * Checks how canvas units become screen pixels and when that mapping is recomputed. Each test sets
 * the window size or a rectangle's properties, then reads the scale factor, corners or rectangle
 * straight back, with no draw in between, so the getters must already reflect the change. Window
 * size is shared through Screen, so tests that depend on it set it themselves.
 */
#include "UiFixture.h"
#include "engine/core/Screen.h"

namespace engine::test {
namespace {

using Layout = UiFixture;

struct ScalerCase {
    int w, h;
    float match;
    float expected;
};

TEST_F(Layout, ScalerMatchesWidthHeightOrBlendInLogSpace) {
    // The ratios are taken against 1920 x 1080. For 960 x 2160 they are 0.5 and 2: a log-space
    // blend at 0.5 gives 1, where a plain average would give 1.25.
    const ScalerCase cases[] = {
        {1920, 1080, 0.5f, 1.0f}, {3840, 2160, 0.0f, 2.0f}, {960, 1080, 0.0f, 0.5f},
        {960, 1080, 1.0f, 1.0f},  {960, 2160, 0.5f, 1.0f},  // sqrt(0.5 * 2)
    };
    for (auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
}

// A corner-anchored panel and a stretched child with offsets, checked at two window sizes.
TEST_F(Layout, AnchorsPivotAndOffsetsFollowTheScaler) {
    scaler->matchWidthOrHeight = 1;  // height decides
    auto* panel = Rt("Panel", {100, 50}, {400, 200});
    panel->SetAnchors({1, 0}, {1, 0});  // bottom-right corner
    panel->SetPivot({1, 0});
    auto* inner = Rt("Inner", {}, {}, panel->sceneObject());
    inner->SetAnchors({0, 0}, {1, 1});
    inner->SetOffsetMin({10, 20});
    // Offsets run from the parent's matching corners, so negative maximums inset: the child is 400
    // - 10 - 30 = 360 by 200 - 20 - 40 = 140 units.
    inner->SetOffsetMax({-30, -40});

    struct Case {
        int w, h;
    } sizes[] = {{1920, 1080}, {2560, 1080}};
    for (auto s : sizes) {
        Screen::SetSize(s.w, s.h);
        float k = s.h / 1080.0f;
        // Both heights are 1080, so k is 1 and only the edge moves: 2020, then 2660.
        float right = s.w + 100 * k;  // pivot at the right edge, 100 units right of the screen corner
        Rect pr = panel->screenRect();
        EXPECT_NEAR(pr.xMax(), right, 1e-3f);
        EXPECT_NEAR(pr.xMin(), right - 400 * k, 1e-3f);
        EXPECT_NEAR(pr.yMin(), 50 * k, 1e-3f);
        EXPECT_NEAR(pr.height, 200 * k, 1e-3f);
        Rect ir = inner->screenRect();
        EXPECT_NEAR(ir.xMin(), pr.xMin() + 10 * k, 1e-3f);
        EXPECT_NEAR(ir.xMax(), pr.xMax() - 30 * k, 1e-3f);
        EXPECT_NEAR(ir.yMin(), pr.yMin() + 20 * k, 1e-3f);
        EXPECT_NEAR(ir.yMax(), pr.yMax() - 40 * k, 1e-3f);
        EXPECT_EQ(inner->offsetMin(), Vector2(10, 20));
        EXPECT_EQ(inner->offsetMax(), Vector2(-30, -40));
    }
}

TEST_F(Layout, ScaleAndRotationOfTheTransformMoveTheCorners) {
    Screen::SetSize(1920, 1080);
    auto* rt = Rt("Spin", {0, 0}, {200, 100});
    rt->sceneObject()->transform().SetLocalEulerAngles({0, 0, 90});
    // From the centre (960, 540), the offset (-100, -50) turns into (50, -100).
    auto c = rt->GetWorldCorners();  // bottom-left corner rotates to the bottom-right
    EXPECT_NEAR(c[0].x, 960 + 50, 1e-2f);
    EXPECT_NEAR(c[0].y, 540 - 100, 1e-2f);
    rt->sceneObject()->transform().SetLocalEulerAngles({0, 0, 0});
    rt->sceneObject()->transform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(rt->screenRect().width, 400, 1e-3f);
    // The doubled half-width is 200, so 190 is inside; unscaled, it would be 100.
    EXPECT_TRUE(rt->ContainsScreenPoint({960 + 190, 540}));
}

TEST_F(Layout, UnchangedLayoutIsNotRecomputed) {
    auto* rt = Rt("A", {0, 0}, {10, 10});
    // Settles pending layout before the version is read.
    rt->rect();
    uint64_t v = RectTransform::layoutVersion();
    rt->SetAnchoredPosition({0, 0});  // same value
    rt->rect();
    EXPECT_EQ(RectTransform::layoutVersion(), v);
    rt->SetAnchoredPosition({1, 0});
    EXPECT_GT(RectTransform::layoutVersion(), v);
}

}  // namespace
}  // namespace engine::test
