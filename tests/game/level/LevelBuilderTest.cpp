/*
 * Builds levels through the fixture's SceneManager and checks what comes out: how many flies of
 * each kind, where formation groups and bosses go, where flies and pickups are placed, and which
 * speed factor the flies carry. The wave tests call Build, which sets the flow's level and mode
 * before InitializeScene; the pickup tests set stocks on flow or munitions and then call the
 * builder's own methods. Random choices come from SceneManager's one static randomizer, so a test
 * that needs a certain draw seeds it immediately before the call.
 */
#include <cmath>
#include <set>

#include "LevelBuilderFixture.h"

namespace Korvane::Tessalon::test {
namespace {

using M = MouchesEnum;

// One expected wave. counts holds the flies outside formations and total adds six for each
// formation: level 12 has 32 + 4 + 6 + 3 + 3 = 48, and two groups bring it to 60. In these rows
// Mouche_001 numbers 20 + level, or 40 + level in training, except for level 13 with its 200.
struct WaveRow {
    int level;
    bool training;
    int counts[7];  // Mouche_001 ... Mouche_007
    int formations;
    int total;
};

// The example rows of the wave table.
const WaveRow kWaveRows[] = {
    {1, false, {21, 2, 3, 0, 0, 0, 0}, 0, 26},       {5, false, {25, 3, 3, 3, 0, 0, 0}, 1, 40},
    {12, false, {32, 4, 6, 3, 3, 0, 0}, 2, 60},      {13, false, {200, 25, 36, 24, 18, 15, 4}, 0, 322},
    {14, false, {34, 4, 6, 3, 3, 0, 0}, 0, 50},      {28, false, {48, 6, 9, 6, 3, 3, 1}, 4, 100},
    {79, false, {99, 12, 18, 12, 9, 6, 2}, 10, 218}, {9, true, {49, 6, 9, 6, 3, 3, 1}, 4, 101},
};

TEST_F(LevelBuilderTest, WaveTableExamples) {
    for (const WaveRow& row : kWaveRows) {
        SCOPED_TRACE("level " + std::to_string(row.level) + (row.training ? " training" : ""));
        Flies flies = Build(row.level, row.training);
        ASSERT_EQ(int(flies.size()), row.total);
        auto counts = CountsOutsideFormation(flies);
        // The cast needs Mouche_001 to Mouche_007 to be the enum's values 0 to 6 in order. A kind
        // that was not built has no key, and operator[] adds it with 0, which matches the zeros of
        // the table.
        for (int k = 0; k < 7; ++k) EXPECT_EQ(counts[M(k)], row.counts[k]) << EnumName(M(k));
        EXPECT_EQ(counts[M::Mouche_008], 0);
        EXPECT_EQ(FormationFlies(flies), 6 * row.formations);
        for (const auto& fly : flies) {
            ASSERT_TRUE(fly);
            EXPECT_FALSE(fly->sceneObject()->activeSelf()) << "the timeline activates them";
        }
    }
}

TEST_F(LevelBuilderTest, LevelKinds) {
    EXPECT_TRUE(Build(7).empty()) << "a bomb level has no flies";
    Flies training17 = Build(17, true);
    EXPECT_EQ(CountsOutsideFormation(training17)[M::Mouche_001], 57) << "in training 17 is an ordinary wave, N = 57";
    EXPECT_EQ(FormationFlies(training17), 4 * 6);
    // A quiet level's wave is 200 flies however far the game is; in training it is not quiet.
    EXPECT_EQ(Build(23).size(), 322u);
    Flies training3 = Build(3, true);
    EXPECT_EQ(CountsOutsideFormation(training3)[M::Mouche_001], 43);
    for (int level : {1, 2, 3, 4}) EXPECT_EQ(FormationFlies(Build(level)), 0) << "fewer than 30 flies: level " << level;
}

// Level 12 starts with 48 flies. By the rule quoted for level 28 below, a group goes in at a
// multiple of 20 while that index plus 12 is within the current size: 20 + 12 fits 48 and makes
// 54, 40 + 12 = 52 fits 54 and makes 60, and 60 + 12 does not fit.
TEST_F(LevelBuilderTest, FormationGroupsAreInsertedEveryTwentyOverTheGrowingList) {
    Flies flies = Build(12);
    ASSERT_EQ(flies.size(), 60u);
    for (size_t i = 0; i < flies.size(); ++i) {
        bool group = (i >= 20 && i < 26) || (i >= 40 && i < 46);
        EXPECT_EQ(flies[i]->isFileMouche, group) << "index " << i;
    }
    for (size_t start : {20u, 40u}) {
        const auto& path = flies[start]->fileIndiennePath;
        ASSERT_TRUE(path);
        ASSERT_EQ(path->size(), 18u);
        for (size_t i = start; i < start + 6; ++i) {
            const Mouche& fly = *flies[i];
            // Compares the shared pointers, not the points, so an equal copy of the path would
            // fail.
            EXPECT_EQ(fly.fileIndiennePath, path) << "one shared path per group";
            EXPECT_EQ(fly.transform().position(), path->front()) << "in single file from point 0";
            EXPECT_EQ(fly.moucheRndNumber, 0) << "formation flies are not placed";
            EXPECT_LT(int(fly.TypeMouche), int(M::Mouche_007));
        }
    }
    // Level 28: 76 flies, groups at 20, 40, 60 and 80 (80 + 12 <= 94 once three groups are in).
    Flies l28 = Build(28);
    for (size_t start : {20u, 40u, 60u, 80u}) EXPECT_TRUE(l28[start]->isFileMouche && l28[start + 5]->isFileMouche);
    EXPECT_FALSE(l28[86]->isFileMouche);
}

TEST_F(LevelBuilderTest, GetOneFileMouchesDrawsSixKindsAndOnePath) {
    // Holds addresses, so the count of six at the end means that groups share the six paths; a
    // copy made for each group would show up as extra entries.
    std::set<const std::vector<engine::Vector3>*> pathsSeen;
    std::set<M> kindsSeen;
    for (int g = 0; g < 60; ++g) {
        Flies group = builder->GetOneFileMouches(false);
        ASSERT_EQ(group.size(), 6u);
        for (const auto& fly : group) {
            EXPECT_TRUE(fly->isFileMouche);
            EXPECT_EQ(fly->fileIndiennePath, group[0]->fileIndiennePath);
            kindsSeen.insert(fly->TypeMouche);
        }
        pathsSeen.insert(group[0]->fileIndiennePath.get());
    }
    EXPECT_EQ(pathsSeen.size(), 6u) << "every path gets drawn";
    EXPECT_EQ(kindsSeen,
              (std::set<M>{M::Mouche_001, M::Mouche_002, M::Mouche_003, M::Mouche_004, M::Mouche_005, M::Mouche_006}));
}

// In these rows the first boss listed is number (level / 10 - 1) mod 8, counted from zero: level
// 170 gives 16 mod 8 = 0, Mouche_Boss_001. Levels from 90 on add ordinary waves, and levels 180
// and 240 add a second boss.
TEST_F(LevelBuilderTest, BossTable) {
    struct Row {
        int level;
        std::vector<M> bosses;
        std::vector<int> waveSizes;  // N of each extra wave, summed per kind below
    };
    const Row rows[] = {
        {10, {M::Mouche_Boss_001}, {}},
        {20, {M::Mouche_Boss_002}, {}},
        {30, {M::Mouche_Boss_003}, {}},
        {40, {M::Mouche_Boss_004}, {}},
        {50, {M::Mouche_Boss_005}, {}},
        {60, {M::Mouche_Boss_006}, {}},
        {70, {M::Mouche_Boss_007}, {}},
        {80, {M::Mouche_Boss_008}, {}},
        {90, {M::Mouche_Boss_001}, {29}},
        {100, {M::Mouche_Boss_002}, {39}},
        {150, {M::Mouche_Boss_007}, {89}},
        {160, {M::Mouche_Boss_008}, {99}},
        {170, {M::Mouche_Boss_001}, {29, 99}},
        {180, {M::Mouche_Boss_002, M::Mouche_Boss_001}, {39}},
        {240, {M::Mouche_Boss_008, M::Mouche_Boss_007}, {99}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        Flies flies = Build(row.level);
        // Multisets ignore the order of the bosses but would notice the same boss twice.
        std::multiset<M> bosses, expectedBosses(row.bosses.begin(), row.bosses.end());
        std::map<M, int> ordinary, expected;
        for (const auto& fly : flies) {
            if (fly->isBoss)
                bosses.insert(fly->TypeMouche);
            else
                ++ordinary[fly->TypeMouche];
            EXPECT_FALSE(fly->isFileMouche) << "no formations on a boss level";
        }
        for (int n : row.waveSizes)
            for (int k = 0; k < 7; ++k) expected[M(k)] += SceneManager::WaveCount(M(k), n);
        // The sums above leave a key with 0 for a kind too rare for the wave, while ordinary has
        // keys only for flies that were met. Map equality compares keys too, so the zeros must go.
        std::erase_if(expected, [](auto& e) { return e.second == 0; });
        EXPECT_EQ(bosses, expectedBosses);
        EXPECT_EQ(ordinary, expected);
    }
    // The spelled-out case: level 180 is a wave of 39 + 4 + 6 + 3 + 3 = 55 flies and two bosses.
    EXPECT_EQ(Build(180).size(), 57u);
}

TEST_F(LevelBuilderTest, PlacementAlongTheTopEdge) {
    Flies flies = Build(13);
    ASSERT_EQ(flies.size(), 322u);
    // Offsets 10, 70, 130 ... from the last fly back, modulo 6000.
    for (size_t j = 0; j < flies.size(); ++j) {
        // j = 0 is the last fly of the list. The offsets wrap at j = 100, where 10 + 6000 = 6010
        // becomes 10 again, and the first fly of the list, j = 321, gets 19270 mod 6000 = 1270.
        const Mouche& fly = *flies[flies.size() - 1 - j];
        EXPECT_EQ(fly.moucheRndNumber, int((10 + 60 * j) % 6000)) << "fly " << j << " from the end";
        engine::Vector3 p = fly.transform().position();
        EXPECT_FLOAT_EQ(p.y, TopWorldY());
        EXPECT_EQ(p.z, 0);
        EXPECT_GE(p.x, fly.minX);
        EXPECT_LE(p.x, fly.maxX);
        float screenX = camera->WorldToScreenPoint(p).x;
        // A fly held at minX or maxX sits on a bound that need not fall on a whole pixel, so only
        // the flies strictly between are checked. The tolerance takes up the rounding of the
        // world-to-screen conversion.
        if (p.x > fly.minX && p.x < fly.maxX) {
            EXPECT_NEAR(screenX, std::round(screenX), 1e-2) << "a whole screen pixel";
        }
    }
}

TEST_F(LevelBuilderTest, ClearTheFliesStageScattersInsideTheBounds) {
    Flies flies = Build(14);
    ASSERT_EQ(flies.size(), 50u);
    std::set<float> heights;
    for (const auto& fly : flies) {
        engine::Vector3 p = fly->transform().position();
        EXPECT_GE(p.x, fly->minX);
        EXPECT_LE(p.x, fly->maxX);
        EXPECT_GE(p.y, fly->minY);
        EXPECT_LE(p.y, fly->maxY);
        heights.insert(p.y);
    }
    EXPECT_GT(heights.size(), 10u) << "scattered over the screen, not lined up at the top";
}

TEST_F(LevelBuilderTest, SpeedCoefficients) {
    // The step asked for is clamped to 1..5 and the factor is 0.25 + 0.25 x step: 9 becomes 5 and
    // gives 1.5, -3 becomes 1 and gives 0.5.
    struct StepRow {
        int asked, step;
        float coef;
    } steps[] = {{0, 1, 0.5f},  {1, 1, 0.5f}, {2, 2, 0.75f}, {3, 3, 1.0f},
                 {4, 4, 1.25f}, {5, 5, 1.5f}, {9, 5, 1.5f},  {-3, 1, 0.5f}};
    for (const StepRow& r : steps) {
        builder->MAJTrainingSpeedCoef(r.asked);
        EXPECT_EQ(builder->currentStepCoef, r.step) << r.asked;
        EXPECT_FLOAT_EQ(builder->currentCoef, r.coef) << r.asked;
    }

    builder->MAJTrainingSpeedCoef(2);
    // The tutorial wins over the other flags with 0.5. After it, hardcore in training gives 1.5
    // instead of the step's factor, plain training gives the 0.75 of step 2, and normal play gives
    // 1.
    struct ModeRow {
        bool tutorial, training, hardcore;
        float coef;
    } modes[] = {{false, false, false, 1.0f},
                 {false, true, false, 0.75f},
                 {false, true, true, 1.5f},
                 {true, true, true, 0.5f},
                 {true, false, false, 0.5f}};
    for (const ModeRow& r : modes) {
        // New flies for each row, so no factor carries over. Index 2 is the boss, of speed 50,
        // which takes the same factor: at 0.75 the speeds are 6 and 37.5.
        Flies flies = factory->GetMouches(M::Mouche_001, 2, false, false);
        auto boss = factory->GetMouches(M::Mouche_Boss_003, 1, false, false);
        flies.push_back(boss[0]);
        builder->RegleVitesseMouches(flies, r.tutorial, r.training, r.hardcore);
        EXPECT_FLOAT_EQ(flies[0]->Vitesse, 8 * r.coef);
        EXPECT_FLOAT_EQ(flies[2]->Vitesse, 50 * r.coef);
    }

    // A level built for training carries the training factor on every fly, formations included.
    builder->MAJTrainingSpeedCoef(5);
    for (const auto& fly : Build(9, true))
        EXPECT_FLOAT_EQ(fly->Vitesse, Mouche::ValuesOf(fly->TypeMouche).Vitesse * 1.5f);
}

// Rows sit on both ends of each band. Of the 101 possible draws, 0 to 20 give nothing and each of
// the four kinds takes 20 values. BonusOfDraw is static, so no scene is needed.
TEST(LevelBuilderRules, BonusDraws) {
    struct Row {
        int r;
        std::optional<BonusEnum> kind;
    } rows[] = {{0, {}},
                {20, {}},
                {21, BonusEnum::Bonus_001},
                {40, BonusEnum::Bonus_001},
                {41, BonusEnum::Bonus_002},
                {60, BonusEnum::Bonus_002},
                {61, BonusEnum::Bonus_003},
                {80, BonusEnum::Bonus_003},
                {81, BonusEnum::Bonus_004},
                {100, BonusEnum::Bonus_004}};
    for (const Row& row : rows) EXPECT_EQ(SceneManager::BonusOfDraw(row.r), row.kind) << row.r;
}

// Seeds for which the builder's first draw from 0..100 is each value, found by trying seeds in order.
std::map<int, uint32_t> SeedsForFirstDraw() {
    // Leaves the shared randomizer in the state of the last seed tried, so callers seed it again
    // before they use the builder.
    std::map<int, uint32_t> seeds;
    // The cap ends the search if some value does not come up; callers then fail on the missing
    // entry, through their size check or through at().
    for (uint32_t s = 0; seeds.size() < 101 && s < 200000; ++s) {
        SceneManager::_randomizer().seed(s);
        seeds.emplace(SceneManager::RandomRange(0, 101), s);
    }
    return seeds;
}

TEST_F(LevelBuilderTest, BonusPickupsFollowTheDrawAndTheStock) {
    const auto seeds = SeedsForFirstDraw();
    ASSERT_EQ(seeds.size(), 101u);

    // With 11 Bonus_002 in stock a draw of 50 drops nothing, but the list keeps an empty entry.
    flow->nbBonus2 = 11;
    SceneManager::_randomizer().seed(seeds.at(50));
    auto none = builder->InitializeBonus(12, true);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_FALSE(none[0]);

    // Draw 20 is the last that gives nothing: the list stays empty, unlike the null entry left by
    // a full stock. The other draws take one value from each kind's band.
    for (int r : {20, 21, 50, 61, 100}) {
        flow->nbBonus1 = flow->nbBonus2 = flow->nbBonus3 = flow->nbBonus4 = 10;
        SceneManager::_randomizer().seed(seeds.at(r));
        auto list = builder->InitializeBonus(12, true);
        if (r <= 20) {
            EXPECT_TRUE(list.empty()) << r;
            continue;
        }
        ASSERT_EQ(list.size(), 1u) << r;
        ASSERT_TRUE(list[0]) << "a stock of 10 still gets a pickup";
        EXPECT_EQ(list[0]->TypeBonus, *SceneManager::BonusOfDraw(r));
        EXPECT_TRUE(list[0]->sceneObject()->activeSelf());
        engine::Vector3 p = list[0]->transform().position();
        EXPECT_FLOAT_EQ(p.y, TopWorldY()) << "dropped in from the top of the screen";
        EXPECT_EQ(p.z, 0);
        EXPECT_EQ(list[0]->name().rfind("Bonus_", 0), 0u);
    }
}

TEST_F(LevelBuilderTest, PlacingAnEmptyEntryStillDrawsItsPosition) {
    const auto seeds = SeedsForFirstDraw();
    flow->nbBonus2 = 11;
    SceneManager::_randomizer().seed(seeds.at(50));
    builder->InitializeBonus(12, true);
    // The next number stands for the generator's state after the call. Below, the same seed is
    // replayed with one draw for the bonus and one for a screen x; a placement that skipped the
    // empty entry would use one draw fewer and almost surely give another number.
    int after = SceneManager::RandomRange(0, 1000000);

    SceneManager::_randomizer().seed(seeds.at(50));
    SceneManager::RandomRange(0, 101);
    SceneManager::RandomRange(0, engine::Screen::width);
    EXPECT_EQ(SceneManager::RandomRange(0, 1000000), after);
}

TEST_F(LevelBuilderTest, LoadsOnTheFirstLevelOfAnArea) {
    auto kinds = [](const std::vector<engine::Ref<ArmeLoad>>& list) {
        std::vector<ArmeEnum> out;
        for (const auto& l : list) {
            EXPECT_TRUE(l);
            if (l) out.push_back(l->Type);
        }
        return out;
    };
    // No seeding in this test: on these levels the stocks alone decide. A full stock leaves no
    // entry at all, where a drawn load that is refused leaves a null one.
    munitions->nbMunitions002 = 999;
    munitions->nbMunitions003 = 999;
    munitions->nbMunitions004 = 999;
    munitions->nbMunitions005 = 999;
    munitions->nbBombPackantes = 999;
    EXPECT_TRUE(builder->InitializeLoadArmes(21, true).empty()) << "full stocks: nothing on level 21";

    // Each at its threshold still drops; one above does not.
    munitions->nbMunitions002 = 100;
    munitions->nbMunitions003 = 50;
    munitions->nbMunitions004 = 10;
    munitions->nbMunitions005 = 2;
    munitions->nbBombPackantes = 2;
    auto all = builder->InitializeLoadArmes(1, true);
    EXPECT_EQ(kinds(all), (std::vector<ArmeEnum>{ArmeEnum::Arme_002, ArmeEnum::Arme_003, ArmeEnum::Arme_004,
                                                 ArmeEnum::Arme_005, ArmeEnum::Arme_BombPackante}));
    for (const auto& l : all) {
        EXPECT_TRUE(l->sceneObject()->activeSelf());
        EXPECT_FLOAT_EQ(l->transform().position().y, TopWorldY());
    }
    // The bomb stock stays at its threshold of 2 while the other four go one above theirs, so just
    // that load is left.
    munitions->nbMunitions002 = 101;
    munitions->nbMunitions003 = 51;
    munitions->nbMunitions004 = 11;
    munitions->nbMunitions005 = 3;
    EXPECT_EQ(kinds(builder->InitializeLoadArmes(71, false)), (std::vector<ArmeEnum>{ArmeEnum::Arme_BombPackante}));
}

TEST_F(LevelBuilderTest, LoadsOnOtherLevelsFollowTheDraw) {
    const auto seeds = SeedsForFirstDraw();
    // Draw 0 gives nothing, Arme_004 has 40 values and the other three kinds 20 each. Arme_003 has
    // no band, so it is not drawn here, even with the empty stock set below.
    struct Band {
        int r;
        std::optional<ArmeEnum> kind;
    } bands[] = {{0, {}},
                 {1, ArmeEnum::Arme_002},
                 {20, ArmeEnum::Arme_002},
                 {21, ArmeEnum::Arme_004},
                 {60, ArmeEnum::Arme_004},
                 {61, ArmeEnum::Arme_005},
                 {80, ArmeEnum::Arme_005},
                 {81, ArmeEnum::Arme_BombPackante},
                 {100, ArmeEnum::Arme_BombPackante}};
    for (const Band& band : bands) {
        SCOPED_TRACE("draw " + std::to_string(band.r));
        // Just below each limit: a load.
        munitions->nbMunitions002 = 399;
        munitions->nbMunitions003 = 0;
        munitions->nbMunitions004 = 49;
        munitions->nbMunitions005 = 9;
        munitions->nbBombPackantes = 9;
        SceneManager::_randomizer().seed(seeds.at(band.r));
        auto low = builder->InitializeLoadArmes(12, false);
        if (!band.kind) {
            EXPECT_TRUE(low.empty());
            continue;
        }
        ASSERT_EQ(low.size(), 1u);
        ASSERT_TRUE(low[0]);
        EXPECT_EQ(low[0]->Type, *band.kind);
        EXPECT_FALSE(low[0]->sceneObject()->activeSelf()) << "not placed when not asked";

        // At the limit: an empty entry.
        munitions->nbMunitions002 = 400;
        munitions->nbMunitions004 = 50;
        munitions->nbMunitions005 = 10;
        munitions->nbBombPackantes = 10;
        SceneManager::_randomizer().seed(seeds.at(band.r));
        auto full = builder->InitializeLoadArmes(12, false);
        // A refused load stays in the list as null, so code that walks these lists must test each
        // entry.
        ASSERT_EQ(full.size(), 1u);
        EXPECT_FALSE(full[0]);
    }
}

TEST_F(LevelBuilderTest, PickupsOnlyInNormalMode) {
    Build(12, true);
    EXPECT_TRUE(builder->levelBonuses.empty());
    EXPECT_TRUE(builder->levelLoads.empty());
    // Level 11 always tops up an empty arsenal: five loads.
    Build(11);
    EXPECT_EQ(builder->levelLoads.size(), 5u);
}

TEST_F(LevelBuilderTest, BuildingStartsTheAreaChangesUnlessReloading) {
    flow->level = 11;
    // The reload comes first, while the builder still has its starting background 1 and MUSIC_001;
    // after the second call they would already be 2 and MUSIC_002 and show nothing.
    builder->InitializeScene(11, false, false, true);
    EXPECT_EQ(builder->currentBackgroundNumber, 1) << "reloading the same level keeps background and music";
    EXPECT_EQ(builder->currentMusic, MusicEnum::MUSIC_001);
    EXPECT_FALSE(builder->isSceneLoading);

    builder->InitializeScene(11, false, false, false);
    // Both routines run at once up to their first wait, and have taken the new area.
    EXPECT_EQ(builder->currentBackgroundNumber, 2);
    EXPECT_EQ(builder->currentMusic, MusicEnum::MUSIC_002);
    EXPECT_TRUE(builder->isBackgroundLoading);
    EXPECT_FALSE(builder->isSceneLoading);
}

}  // namespace
}  // namespace Korvane::Tessalon::test
