/*
 * Checks that the two vector comparers keep equality and hash in agreement: 0 and -0 compare equal
 * and so must hash alike, while values a single float step apart stay different. One test pins the
 * exact hash formulas on bit patterns. The last one uses the comparer as both hasher and equality
 * of an unordered_map, which works only if equal keys share a hash.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_map>

#include "game/core/base/Vector2Comparer.h"
#include "game/core/base/Vector3Comparer.h"

namespace Korvane::Tessalon::test {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(VectorComparerTest, SignedZerosAreEqualWithOneHash) {
    const auto& c3 = Vector3Comparer::Default();
    EXPECT_TRUE(c3.Equals({0, 0, 0}, {-0.0f, 0, 0}));
    EXPECT_EQ(c3.GetHashCode({0, 0, 0}), c3.GetHashCode({-0.0f, -0.0f, -0.0f}));
    const auto& c2 = Vector2Comparer::Default();
    EXPECT_TRUE(c2.Equals({0, -0.0f}, {-0.0f, 0}));
    EXPECT_EQ(c2.GetHashCode({0, -0.0f}), c2.GetHashCode({-0.0f, 0}));
}

TEST(VectorComparerTest, OneFloatStepApartIsDifferent) {
    const float up = std::nextafter(1.0f, 2.0f);
    const float tiny = std::numeric_limits<float>::denorm_min();
    const auto& c3 = Vector3Comparer::Default();
    EXPECT_FALSE(c3.Equals({1, 1, 1}, {1, up, 1}));
    EXPECT_FALSE(c3.Equals({0, 0, 0}, {0, 0, tiny}));
    EXPECT_FALSE(Vector2Comparer::Default().Equals({1, 1}, {up, 1}));
}

TEST(VectorComparerTest, HashesFollowTheBitPatternFormulas) {
    // 1 = 0x3F800000, 2 = 0x40000000, 3 = 0x40400000, -1 = 0xBF800000 (negative: the right shift keeps the sign).
    struct Case3 {
        Vector3 v;
        uint32_t hash;
    };
    // x enters unshifted, y is shifted left by 2 and z right by 2. For {1, 2, 3}, y's only set bit
    // leaves the 32 bits and gives 0, and z gives 0x40400000 >> 2 = 0x10100000.
    const Case3 cases3[] = {
        {{1, 2, 3}, 0x3F800000u ^ 0x00000000u ^ 0x10100000u},
        {{0, 1, -1}, 0xFE000000u ^ 0xEFE00000u},
        {{-1, 0, 0}, 0xBF800000u},
    };
    for (const auto& c : cases3)
        EXPECT_EQ(uint32_t(Vector3Comparer::Default().GetHashCode(c.v)), c.hash)
            << c.v.x << "," << c.v.y << "," << c.v.z;
    EXPECT_EQ(uint32_t(Vector2Comparer::Default().GetHashCode({1, 1})), 0x3F800000u ^ 0xFE000000u);
}

TEST(VectorComparerTest, DefaultIsSharedAndServesHashTables) {
    EXPECT_EQ(&Vector3Comparer::Default(), &Vector3Comparer::Default());
    std::unordered_map<Vector3, int, Vector3Comparer, Vector3Comparer> seen;
    seen[{0, 0, 0}] = 1;
    // The -0 key must reach the entry made for 0, so 1 + 1 = 2 is stored there.
    seen[{-0.0f, 0, 0}] += 1;
    seen[{0, 0, 1}] = 5;
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ((seen[{0, 0, 0}]), 2);
}

}  // namespace
}  // namespace Korvane::Tessalon::test
