#include "LevelBuilderFixture.h"
#include "game/level/FileIndiennePaths.h"

namespace Korvane::Tessalon::test {
namespace {

using FormationPathsTest = LevelBuilderTest;

engine::Vector3 Screen(const engine::Camera* camera, engine::Vector3 world) {
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y, world.z};
}

void ExpectScreen(const engine::Camera* camera, engine::Vector3 world, float x, float y) {
    engine::Vector3 s = Screen(camera, world);
    EXPECT_NEAR(s.x, x, 1e-2);
    EXPECT_NEAR(s.y, y, 1e-2);
    EXPECT_EQ(world.z, 0);
}

TEST_F(FormationPathsTest, PointsOnASafeAreaAtTheOrigin) {
    const auto& p1 = *builder->fileIndiennePath01;
    ASSERT_EQ(p1.size(), 18u);
    ExpectScreen(camera, p1[0], 100, 900);
    ExpectScreen(camera, p1[17], 200, -900);

    // A few points of every path, straight from the grid (x = 1600 a / 16, y = 900 b / 9).
    struct Row {
        int path, point, a, b;
    } rows[] = {{1, 2, 14, 6}, {2, 0, 15, 9},   {2, 8, 2, 0},  {3, 0, 8, 9}, {3, 1, 2, 7},
                {4, 0, 8, 9},  {4, 17, 14, -9}, {5, 1, 2, 3},  {5, 5, 6, 8}, {5, 17, 15, -4},
                {6, 0, 15, 9}, {6, 11, 4, 8},   {6, 16, 1, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE("path " + std::to_string(r.path) + " point " + std::to_string(r.point));
        auto path = builder->FileIndiennePath(r.path - 1);
        ASSERT_TRUE(path);
        ExpectScreen(camera, (*path)[size_t(r.point)], 100.0f * r.a, 100.0f * r.b);
    }
}

TEST_F(FormationPathsTest, MirrorsAndSharedTails) {
    for (int odd = 0; odd < 6; odd += 2) {
        const auto& left = *builder->FileIndiennePath(odd);
        const auto& right = *builder->FileIndiennePath(odd + 1);
        for (size_t i = 0; i < 18; ++i) {
            EXPECT_NEAR(left[i].x, -right[i].x, 1e-4) << "path " << odd + 2 << " mirrors " << odd + 1 << " at " << i;
            EXPECT_FLOAT_EQ(left[i].y, right[i].y);
        }
    }
    const auto& p1 = *builder->fileIndiennePath01;
    const auto& p3 = *builder->fileIndiennePath03;
    EXPECT_NE(p1[0], p3[0]);
    for (size_t i = 1; i < 18; ++i) EXPECT_EQ(p1[i], p3[i]) << i;
}

TEST_F(FormationPathsTest, TheGridUsesTheSafeAreasRightAndTopEdges) {
    // A notch: the grid spans to the safe area's right and top edges as measured from the screen's origin.
    engine::Screen::safeInsets = {100, 50, 60, 40};
    auto path = FileIndiennePaths::Build(5);
    ASSERT_EQ(path->size(), 18u);
    ExpectScreen(camera, (*path)[5], 1540.0f * 6 / 16, 860.0f * 8 / 9);
    ExpectScreen(camera, (*path)[17], 1540.0f * 15 / 16, 860.0f * -4 / 9);
    EXPECT_TRUE(FileIndiennePaths::Build(0)->empty());
    EXPECT_TRUE(FileIndiennePaths::Build(7)->empty());
    EXPECT_EQ(builder->FileIndiennePath(6), nullptr);

    // The builder's paths were made for the screen of its start and do not follow later changes.
    ExpectScreen(camera, (*builder->fileIndiennePath05)[5], 1600.0f * 6 / 16, 900.0f * 8 / 9);
}

}  // namespace
}  // namespace Korvane::Tessalon::test
