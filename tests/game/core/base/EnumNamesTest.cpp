/*
 * Checks the enum helpers on the game's enums: the number of entries, a value's name as written or
 * in lower case, parsing a name back, and the list of values in order.
 */
#include <gtest/gtest.h>

#include "game/core/base/ArmeEnum.h"
#include "game/core/base/AssetsBundlesEnum.h"
#include "game/core/base/BombesEnum.h"
#include "game/core/base/BonusEnum.h"
#include "game/core/base/LevelEnum.h"
#include "game/core/base/MouchesEnum.h"
#include "game/core/base/ScrollViewElementsEnum.h"
#include "game/core/base/StuffCategoryEnum.h"
#include "game/core/base/TutorialEnum.h"

namespace Korvane::Tessalon::test {
namespace {

TEST(EnumNamesTest, CountsThatFeedTheLoadingTotal) {
    EXPECT_EQ(EnumCount<MouchesEnum>(), 16);
    EXPECT_EQ(EnumCount<BonusEnum>(), 4);
    EXPECT_EQ(EnumCount<LevelEnum>(), 8);
    EXPECT_EQ(EnumCount<StuffCategoryEnum>(), 8);
    EXPECT_EQ(EnumCount<AssetsBundlesEnum>(), 8);
}

TEST(EnumNamesTest, NamesAsWrittenAndLowerCaseForAssets) {
    EXPECT_EQ(EnumName(MouchesEnum::Mouche_Boss_001), "Mouche_Boss_001");
    // The number is pinned along with the name, so a reordering that changes it fails here.
    EXPECT_EQ(int(MouchesEnum::Mouche_Boss_001), 8);
    EXPECT_EQ(EnumName(ArmeEnum::Arme_BombPackante), "Arme_BombPackante");
    EXPECT_EQ(EnumName(ScrollViewElementsEnum::horizontalScrollbar), "horizontalScrollbar");
    EXPECT_EQ(EnumNameLower(MouchesEnum::Mouche_Boss_008), "mouche_boss_008");
    EXPECT_EQ(EnumNameLower(LevelEnum::Level03), "level03");
    // A number that matches no entry gives an empty name instead of failing.
    EXPECT_EQ(EnumName(static_cast<BonusEnum>(4)), "");
    EXPECT_EQ(EnumParse<TutorialEnum>("BONUSES"), TutorialEnum::BONUSES);
    // Parsing returns an optional, so unknown text is told apart from a real value.
    EXPECT_EQ(EnumParse<BombesEnum>("none"), std::nullopt);
    EXPECT_EQ(EnumValues<AssetsBundlesEnum>().back(), AssetsBundlesEnum::controller_prompts);
}

}  // namespace
}  // namespace Korvane::Tessalon::test
