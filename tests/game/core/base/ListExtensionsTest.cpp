/*
 * Checks the in-place Shuffle and Swap of ListExtensions; as Shuffle is random, its tests look at
 * which orders turn up over many calls.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/core/base/ListExtensions.h"

namespace Korvane::Tessalon::test {
namespace {

using Korvane::Extensions::ListExtensions;

TEST(ListExtensionsTest, EmptyAndSingleListsStayAsTheyAre) {
    std::vector<int> empty;
    ListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ListExtensionsTest, EveryPermutationOfThreeIsReachable) {
    std::set<std::vector<int>> seen;
    // Three items have 6 orders, and the loop stops once they have all appeared; 2000 is a bound
    // that an even shuffle practically never reaches.
    for (int i = 0; i < 2000 && seen.size() < 6; ++i) {
        std::vector<int> v{1, 2, 3};
        ListExtensions::Shuffle(v);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& p : seen) EXPECT_TRUE(std::is_permutation(p.begin(), p.end(), std::vector<int>{1, 2, 3}.begin()));
}

TEST(ListExtensionsTest, ShufflesWithinOneClockTickStillDiffer) {
    // Back-to-back calls must not repeat one another even if the clock has not moved.
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 20; ++i) {
        std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        ListExtensions::Shuffle(v);
        seen.insert(v);
    }
    // Ten items have 3,628,800 orders, so repeats are very unlikely; a generator reseeded from an
    // unchanged clock would give a single order.
    EXPECT_GT(seen.size(), 15u);
}

TEST(ListExtensionsTest, SwapExchangesAndRejectsOutOfRange) {
    std::vector<char> v{'a', 'b', 'c'};
    ListExtensions::Swap(v, 0, 2);
    EXPECT_EQ(v, (std::vector<char>{'c', 'b', 'a'}));
    EXPECT_THROW(ListExtensions::Swap(v, 0, 3), std::out_of_range);
}

}  // namespace
}  // namespace Korvane::Tessalon::test
