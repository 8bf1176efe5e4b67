/*
 * Follows flies through their life: bounds, wander, descent, formation, damage, shooting, leaving
 * the screen and the pull of a packing bomb. A typical test makes a fly with Fly, changes its
 * public fields or the flow's flags, runs frames and reads the fly back. The damage tests start
 * hits by hand with StartRoutine, which runs the routine at once up to its first wait, so the
 * first effects can be checked before a frame runs; later ones need Frames. Where movement must be
 * exact, the static table Mouche::rndMvt is filled beforehand, because flies take an existing
 * table instead of making one.
 */
#include <cmath>
#include <set>

#include "LevelFixture.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "game/scene/FlyEffectsBuilder.h"
#include "game/scene/FlyEffectsTuning.h"

namespace Korvane::Tessalon::leveltest {
namespace {

using engine::Vector3;
// One frame at 60 frames per second; frame counts below such as 5 * 60 are written as seconds
// times 60.
constexpr float dt = 1.0f / 60.0f;

class MoucheTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Needs the factory, so it must follow the base SetUp.
        FlyEffectsBuilder::Build(*factory);
    }
    // Every step of the wander table is +1, so a frame moves a fly by its full step on both axes.
    static void AllStepsUp() { Mouche::rndMvt.assign(Mouche::maxRndMvt, 1); }
    engine::Slider* ProgressBar() {
        auto* slider = engine::SceneObject::Create("uiProgressionSlider")->AddComponent<engine::Slider>();
        // Far above the progress made in these tests, so the end of the bar cannot cut a value
        // short.
        slider->SetMaxValue(100000);
        ui->uiProgressionSlider = slider;
        return slider;
    }
};

TEST(MoucheKinds, EveryKindHasItsValues) {
    struct Row {
        MouchesEnum kind;
        float vitesse, resistance;
        bool toxic, boss;
        int shootEvery;
    };
    using M = MouchesEnum;
    // Ordinary kinds trade speed for resistance, and the two add up to 12 each time, from 8 + 4
    // down to 1 + 11. Bosses gain 5 speed per kind, while their resistance stops rising at 2200
    // from the fourth on.
    const Row rows[] = {
        {M::Mouche_001, 8, 4, false, false, 0},         {M::Mouche_002, 7, 5, false, false, 0},
        {M::Mouche_003, 6, 6, false, false, 100},       {M::Mouche_004, 5, 7, true, false, 0},
        {M::Mouche_005, 4, 8, false, false, 100},       {M::Mouche_006, 3, 9, false, false, 100},
        {M::Mouche_007, 2, 10, true, false, 100},       {M::Mouche_008, 1, 11, false, false, 0},
        {M::Mouche_Boss_001, 40, 1600, true, true, 50}, {M::Mouche_Boss_002, 45, 1800, true, true, 50},
        {M::Mouche_Boss_003, 50, 2000, true, true, 50}, {M::Mouche_Boss_004, 55, 2200, true, true, 50},
        {M::Mouche_Boss_005, 60, 2200, true, true, 50}, {M::Mouche_Boss_006, 65, 2200, true, true, 50},
        {M::Mouche_Boss_007, 70, 2200, true, true, 50}, {M::Mouche_Boss_008, 75, 2200, true, true, 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(EnumName(r.kind)));
        const Mouche::KindValues v = Mouche::ValuesOf(r.kind);
        EXPECT_EQ(v.Vitesse, r.vitesse);
        EXPECT_EQ(v.Resistance, r.resistance);
        EXPECT_EQ(v.toxic, r.toxic);
        EXPECT_EQ(v.isBoss, r.boss);
        EXPECT_EQ(v.shootEveryFrames, r.shootEvery);
    }
}

// ---- bounds ----

TEST_F(MoucheTest, BoundsFollowTheSafeAreaTheCloudAndTheStage) {
    // The frog's cloud: a 2-unit-high band at the bottom (72 pixels).
    engine::SceneObject* cloud = engine::SceneObject::Create("nuageGlidyFrog");
    // 200 pixels at 100 per unit make 2 units, centred on y = -9, so the cloud covers -10 to -8
    // and its top is at screen pixel 72. It must be in place before the flies are made, as their
    // bounds are checked without running a frame.
    cloud->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(Picture(200), 100);
    cloud->transform().SetPosition({0, -9, 0});
    ui->nuageGlidyFrog = cloud;

    Mouche* ordinary = factory->GetMouches(MouchesEnum::Mouche_001, 1, false, false).front().get();
    Mouche* boss = factory->GetMouches(MouchesEnum::Mouche_Boss_001, 1, false, false).front().get();
    Mouche* degagez = factory->GetMouches(MouchesEnum::Mouche_003, 1, true, false).front().get();
    const float h = flyPx;
    // Turns screen pixels into world units around the centre at 640, 360. With h = 64.512, wx(30 +
    // h) is -15.15, wy(-2 * h) is -13.58 and wy(72 + h) is -6.21.
    auto wx = [](float sx) { return (sx - 640) / ppu; };
    auto wy = [](float sy) { return (sy - 360) / ppu; };
    for (Mouche* fly : {ordinary, boss, degagez}) {
        EXPECT_NEAR(fly->minX, wx(30 + h), 1e-3);
        EXPECT_NEAR(fly->maxX, wx(1280 - 30 - h), 1e-3);
        EXPECT_NEAR(fly->minYclassicStage, wy(-2 * h), 1e-3);
        EXPECT_NEAR(fly->minYisDegagezLesMouchesStage, wy(72 + h), 1e-3);
    }
    // An ordinary fly may sink below the screen; the others stay between the cloud and the top bar.
    EXPECT_NEAR(ordinary->minY, wy(-2 * h), 1e-3);
    EXPECT_LT(ordinary->minY, -10);
    EXPECT_NEAR(ordinary->maxY, wy(720 - h / 2), 1e-3);
    for (Mouche* fly : {boss, degagez}) {
        EXPECT_NEAR(fly->minY, wy(72 + h), 1e-3);
        EXPECT_GT(fly->minY, -8);
        EXPECT_NEAR(fly->maxY, wy(720 - 30 - h / 2), 1e-3);
    }
}

TEST_F(MoucheTest, BoundsUseTheSafeAreaNotTheWindow) {
    // The first inset moves the left edge to 100 and the third the right edge to 1280 - 50 = 1230;
    // the 30-pixel margin and the fly's picture are counted from there, so minX is -12.37.
    engine::Screen::safeInsets = {100, 0, 50, 0};
    Mouche* fly = factory->GetMouches(MouchesEnum::Mouche_001, 1, false, false).front().get();
    EXPECT_NEAR(fly->minX, (100 + 30 + flyPx - 640) / ppu, 1e-3);
    EXPECT_NEAR(fly->maxX, (1230 - 30 - flyPx - 640) / ppu, 1e-3);
}

TEST_F(MoucheTest, AFlyWithoutPictureKeepsItsBounds) {
    Mouche* fly = factory->GetMouches(MouchesEnum::Mouche_001, 1, false, false).front().get();
    // Removed at once, since no frame runs before the check. The bounds set next are values that
    // this screen would not give, so a recalculation would show.
    engine::Scene::DestroyImmediate(fly->GetComponent<engine::SpriteRenderer>());
    fly->minX = -1, fly->maxX = 1, fly->minY = -2, fly->maxY = 2;
    fly->SetScreenBounds(nullptr, nullptr, nullptr, true);
    EXPECT_EQ(fly->minX, -1);
    EXPECT_EQ(fly->maxY, 2);
}

// ---- wander ----

TEST_F(MoucheTest, WanderStepPerKindAndStage) {
    // dx and dy are the step of one frame. An ordinary fly moves up and down by its speed, 8/60
    // for Mouche_001, and sideways by an amount per kind, 1/60 or 36/60 here; a boss uses its
    // speed of 40 on both axes, and on the clear-the-flies stage speed 6 gives 0.02 x 0.75 x 6 =
    // 0.09.
    struct Row {
        MouchesEnum kind;
        bool degagez;
        float dx, dy;
    };
    const Row rows[] = {
        {MouchesEnum::Mouche_001, false, dt * 1, dt * 8},   // kind 0: one frame time sideways
        {MouchesEnum::Mouche_008, false, dt * 36, dt * 1},  // kind 7: 36 frame times
        {MouchesEnum::Mouche_Boss_001, false, dt * 40, dt * 40},
        {MouchesEnum::Mouche_003, true, 0.02f * 0.75f * 6, 0.02f * 0.75f * 6},  // fixed step, whatever the frame
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(EnumName(r.kind)));
        // Filled before the fly is made, so no random table takes its place. The fly is not
        // released with isActivated, so no descent is mixed into the step.
        AllStepsUp();
        flow->isDegagezLesMouchesStage = r.degagez;
        Mouche* fly = Fly(r.kind, {0, 0, 0}, r.degagez);
        const Vector3 before = fly->transform().position();
        Frames(1);
        const Vector3 after = fly->transform().position();
        EXPECT_NEAR(after.x - before.x, r.dx, 1e-4);
        EXPECT_NEAR(after.y - before.y, r.dy, 1e-4);
        fly->sceneObject()->SetActive(false);
    }
}

TEST_F(MoucheTest, WanderReadsTheSharedTableFromItsOffsetAndStaysInBounds) {
    Mouche::rndMvt.assign(Mouche::maxRndMvt, 0);
    Mouche::rndMvt[0] = 1;  // read first by a fly whose offset is 5999: (0 + 1 + 5999) mod 6000
    Mouche* fly = Fly(MouchesEnum::Mouche_008);
    // Set after Fly, whose own frame may have moved the counter. The frame reads two entries, one
    // for x and then one for y: entry 0 holds 1 and entry 1 holds 0, so only x changes and the
    // counter ends at 2.
    fly->moucheRndNumber = 5999;
    fly->moucheRndCounter = 0;
    Frames(1);
    EXPECT_NEAR(fly->transform().position().x, dt * 36, 1e-4);
    EXPECT_EQ(fly->transform().position().y, 0);
    EXPECT_EQ(fly->moucheRndCounter, 2);

    fly->moucheRndCounter = Mouche::maxClampCounter;
    Frames(1);
    EXPECT_EQ(fly->moucheRndCounter, 0);  // above 12000: back to the start

    AllStepsUp();
    fly->transform().SetPosition({fly->maxX, fly->maxY, 3});
    Frames(1);
    EXPECT_EQ(fly->transform().position(), (Vector3{fly->maxX, fly->maxY, 3}));
}

TEST_F(MoucheTest, TheTableIsMadeOnceWithStepsOfMinusOneZeroAndOne) {
    Fly(MouchesEnum::Mouche_001);
    ASSERT_EQ(int(Mouche::rndMvt.size()), Mouche::maxRndMvt);
    int counts[3] = {};
    for (int r : Mouche::rndMvt) {
        ASSERT_TRUE(r >= -1 && r <= 1);
        // Maps -1, 0, 1 to the indexes 0, 1, 2; the ASSERT before it keeps a bad value from
        // writing outside the array.
        ++counts[r + 1];
    }
    // 6000 even draws give 2000 of each value with a standard deviation of about 37, so 1700 is
    // far outside chance.
    for (int c : counts) EXPECT_GT(c, 1700);  // about 2000 each
    const std::vector<int> table = Mouche::rndMvt;
    Fly(MouchesEnum::Mouche_002);
    EXPECT_EQ(Mouche::rndMvt, table);
}

// ---- descent ----

TEST_F(MoucheTest, DescentSpeedFromSpeedAndLevel) {
    // expected is (speed + level share) x 0.02 x -25, where the share is 0.125 on level 1 and 5 on
    // boss level 10: 8.125 gives -4.0625 and 12 gives -6. The last two rows hold the limits of
    // -0.1 and -25000; without the limit a speed of 1e6 would give -500000.
    struct Row {
        MouchesEnum kind;
        int level;
        bool bossLevel;
        float vitesse;
        float expected;
    };
    const Row rows[] = {
        {MouchesEnum::Mouche_001, 1, false, 8, (8 + 0.125f) * 0.02f * -25},
        {MouchesEnum::Mouche_002, 10, true, 7, (7 + 5.0f) * 0.02f * -25},
        {MouchesEnum::Mouche_002, 0, false, 0, -0.1f},  // never slower than -0.1
        {MouchesEnum::Mouche_001, 0, false, 1e6f, -25000},
    };
    for (const Row& r : rows) {
        flow->level = r.level;
        flow->bossLevel = r.bossLevel;
        Mouche* fly = Fly(r.kind);
        // Speed and level must be set before the fly is released, because the first descent speed
        // is kept.
        fly->Vitesse = r.vitesse;
        fly->isActivated = true;
        Frames(3);
        EXPECT_NEAR(fly->rigidbody->velocity().y, r.expected, 1e-3);
        EXPECT_EQ(fly->rigidbody->velocity().x, 0);
        fly->sceneObject()->SetActive(false);
    }
}

TEST_F(MoucheTest, DescentIsSetOnceAndKeptWhenTheLevelChanges) {
    flow->level = 1;
    Mouche* fly = Fly(MouchesEnum::Mouche_001);
    fly->isActivated = true;
    Frames(3);
    const float v = fly->rigidbody->velocity().y;
    flow->level = 60;
    fly->Vitesse = 50;
    Frames(5);
    // The descent stays as first set; where the fly is depends on its random wander, so only the speed is checked.
    EXPECT_EQ(fly->rigidbody->velocity().y, v);
    EXPECT_LT(v, 0);
}

TEST_F(MoucheTest, NoDescentForBossesClearTheFliesFormationsPauseOrUnreleasedFlies) {
    Mouche* boss = Fly(MouchesEnum::Mouche_Boss_002);
    Mouche* formation = Fly(MouchesEnum::Mouche_002);
    formation->isFileMouche = true;
    Mouche* unreleased = Fly(MouchesEnum::Mouche_003);
    for (Mouche* fly : {boss, formation}) fly->isActivated = true;
    Frames(3);
    for (Mouche* fly : {boss, formation, unreleased}) EXPECT_EQ(fly->rigidbody->velocity().y, 0);

    flow->isDegagezLesMouchesStage = true;
    Mouche* degagez = Fly(MouchesEnum::Mouche_001, {0, 0, 0}, true);
    degagez->isActivated = true;
    // Stage off and pause on, so the pause is the only thing that holds the paused fly. It holds
    // the other one too: a descent set now would be kept and spoil the last check.
    flow->isDegagezLesMouchesStage = false;
    flow->jeuEnPause = true;
    Mouche* paused = Fly(MouchesEnum::Mouche_001);
    paused->isActivated = true;
    Frames(3);
    EXPECT_EQ(paused->rigidbody->velocity().y, 0);
    // The stage flag goes on before the next frame runs, so the released flies do not see an
    // ordinary stage without the pause.
    flow->jeuEnPause = false;
    flow->isDegagezLesMouchesStage = true;
    Frames(3);
    EXPECT_EQ(degagez->rigidbody->velocity().y, 0);
}

// ---- formation ----

TEST_F(MoucheTest, FormationFollowsItsPathOnEvenFramesAndStartsOverAfterTheLastPoint) {
    // No wander, and wide bounds below, so the path alone moves the fly and no clamp bends it.
    Mouche::rndMvt.assign(Mouche::maxRndMvt, 0);
    Mouche* fly = factory->GetMouches(MouchesEnum::Mouche_002, 1, false, true).front().get();
    fly->minX = fly->minY = -100;
    fly->maxX = fly->maxY = 100;
    fly->fileIndiennePath =
        std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    fly->sceneObject()->SetActive(true);
    std::vector<Vector3> seen;
    std::vector<int64_t> moved;
    Vector3 last = fly->transform().position();
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        Vector3 p = fly->transform().position();
        if (!(p == last)) moved.push_back(engine::Time::frameCount);
        seen.push_back(p);
        last = p;
    }
    for (int64_t f : moved) EXPECT_EQ(f % 2, 0) << "moved on frame " << f;
    // 8 units per second over unit segments: each segment takes 1/8 s of play, so it reaches (1, 1) and
    // then jumps back to the first point.
    bool reachedEnd = false, backToStart = false;
    for (const Vector3& p : seen) {
        if (std::fabs(p.x - 1) < 1e-4 && std::fabs(p.y - 1) < 1e-4) reachedEnd = true;
        if (reachedEnd && p.x < 0.2f && p.y < 1e-4) backToStart = true;
    }
    EXPECT_TRUE(reachedEnd);
    EXPECT_TRUE(backToStart);
}

// ---- damage and the kill sequence ----

TEST_F(MoucheTest, ABulletOfForceFourKillsAMouche001AndItFallsAndVanishes) {
    Mouche* fly = Fly(MouchesEnum::Mouche_001);
    engine::SceneObject* bullet = Shot("bullet(Clone)", "munition", 4, false);
    // A Ref turns false once its object is destroyed, while the raw pointer would dangle.
    engine::Ref<engine::SceneObject> bulletRef = bullet;
    fly->StartRoutine("FrappeMouche", fly->FrappeMouche(bullet));

    EXPECT_EQ(fly->ResistanceActuelle, 0);  // 0 counts as dead
    EXPECT_TRUE(fly->isEaten);
    EXPECT_TRUE(fly->isFalling);
    EXPECT_FALSE(fly->collider->enabled());
    EXPECT_TRUE(fly->fumeeMoucheAbattue->activeSelf());
    // A kill adds the kind's full resistance, 4 here, not 1.
    EXPECT_EQ(flow->killedOpponents, 4);
    Frames(1);
    EXPECT_FALSE(bulletRef);  // not Traverse: destroyed

    const Vector3 scale = fly->transform().localScale();
    Frames(6);
    EXPECT_LT(fly->transform().localScale().x, scale.x);  // shrinks while it spins
    EXPECT_EQ(fly->sr->sortingLayerName(), "Default");
    Frames(60);
    EXPECT_EQ(fly->sr->sortingLayerName(), "Background");  // behind the foreground after a second
    EXPECT_EQ(fly->sr->sortingOrder(), 1);
    EXPECT_TRUE(fly->sceneObject()->activeSelf());
    // After these, 367 frames, about 6.1 seconds, have passed since the hit. The fly is switched
    // off rather than destroyed, so its fields can still be read.
    Frames(5 * 60);
    EXPECT_TRUE(fly->CanBeDestroyed);
    EXPECT_FALSE(fly->sceneObject()->activeSelf());
}

TEST_F(MoucheTest, ProjectilesThatTraverseGoOn) {
    for (bool traverse : {false, true}) {
        Mouche* fly = Fly(MouchesEnum::Mouche_008);
        engine::Ref<engine::SceneObject> shot = Shot("laser", "munition", 1, traverse);
        fly->StartRoutine("FrappeMouche", fly->FrappeMouche(shot));
        Frames(1);
        EXPECT_EQ(bool(shot), traverse);
        EXPECT_EQ(fly->ResistanceActuelle, 10);
        EXPECT_FALSE(fly->isEaten);
    }
}

TEST_F(MoucheTest, ADisabledMunitionDoesNoDamage) {
    Mouche* fly = Fly(MouchesEnum::Mouche_008);
    engine::Ref<engine::SceneObject> saber = Shot("slash", "munition", 5, true);
    // Switching the same object off and on shows that the component's enabled state decides: 11
    // stays 11, then 11 - 5 = 6. It traverses, so it is still there for the second hit.
    saber->GetComponent<Munition>()->SetEnabled(false);
    fly->StartRoutine("FrappeMouche", fly->FrappeMouche(saber));
    Frames(1);
    EXPECT_EQ(fly->ResistanceActuelle, 11);
    saber->GetComponent<Munition>()->SetEnabled(true);
    fly->StartRoutine("FrappeMouche", fly->FrappeMouche(saber));
    Frames(1);
    EXPECT_EQ(fly->ResistanceActuelle, 6);
}

TEST_F(MoucheTest, AHitBlushesTheFlyForThreeFrames) {
    Mouche* fly = Fly(MouchesEnum::Mouche_008);
    fly->StartRoutine("FrappeMouche", fly->FrappeMouche(Shot("bullet", "munition", 1, true)));
    EXPECT_EQ(fly->sr->color, engine::Color::red());
    Frames(3);
    EXPECT_EQ(fly->sr->color, engine::Color::white());
}

TEST_F(MoucheTest, AToxicFlyReleasesItsSmokeAndFallsLonger) {
    Mouche* fly = Fly(MouchesEnum::Mouche_004);
    ASSERT_TRUE(fly->fumeeToxique);
    EXPECT_EQ(fly->fumeeToxique->tag(), "fumeeToxique");
    fly->StartRoutine("FrappeMouche", fly->FrappeMouche(Shot("bullet", "munition", 7, false)));
    EXPECT_TRUE(fly->fumeeToxique->activeSelf());
    EXPECT_TRUE(fly->fumeeToxique->GetComponent<engine::ParticleSystem>()->sendCollisionMessages);
    Frames(10 * 60);
    EXPECT_TRUE(fly->sceneObject()->activeSelf());      // 15 seconds for a toxic fly
    EXPECT_EQ(fly->sr->sortingLayerName(), "Default");  // stays in front with its smoke
    // 16 seconds in all, past the 15 of a toxic fall; an ordinary fly would have been gone after
    // about 6.
    Frames(6 * 60);
    EXPECT_FALSE(fly->sceneObject()->activeSelf());
}

TEST_F(MoucheTest, ABossBombedWithFiveLeftAdvancesTheBarByFiveAndSlowsTimeUntilItsFallEnds) {
    engine::Slider* bar = ProgressBar();
    Mouche* boss = Fly(MouchesEnum::Mouche_Boss_001, {1, 1, 0});
    ASSERT_TRUE(boss->mortDeBoss);
    // Bosses are toxic in ValuesOf too, but carry mortDeBoss in place of the toxic smoke.
    EXPECT_FALSE(boss->fumeeToxique);
    // A bomb takes 6, as the bomb test below shows, so the bar must advance by the 5 that are
    // left. The kill count still gets the full 1600.
    boss->ResistanceActuelle = 5;
    boss->StartRoutine("ToucheeParUneBombe", boss->ToucheeParUneBombe({0, 0, 0}));

    EXPECT_EQ(bar->value(), 5);
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    EXPECT_TRUE(boss->mortDeBoss->activeSelf());
    EXPECT_FALSE(boss->isEaten);  // bosses are eaten at the end of their fall
    EXPECT_EQ(flow->killedOpponents, 1600);
    EXPECT_TRUE(BulleBDManager::Instance()->isDisplayed);
    Frames(30);
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    // The slow motion halves game time, so 600 frames hold only about 5 seconds of it while the
    // boss falls.
    Frames(10 * 60);
    EXPECT_TRUE(boss->isEaten);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(boss->sceneObject()->activeSelf());
}

TEST_F(MoucheTest, BossHitsAdvanceTheBarByTheForceOrWhatIsLeft) {
    engine::Slider* bar = ProgressBar();
    Mouche* boss = Fly(MouchesEnum::Mouche_Boss_003);
    boss->StartRoutine("FrappeMouche", boss->FrappeMouche(Shot("bullet", "munition", 30, true)));
    EXPECT_EQ(bar->value(), 30);
    boss->ResistanceActuelle = 12.5f;
    boss->StartRoutine("FrappeMouche", boss->FrappeMouche(Shot("bullet", "munition", 30, true)));
    EXPECT_EQ(bar->value(), 42);  // 30 + 12 (truncated)
}

TEST_F(MoucheTest, ABombReachesSevenAndAHalfUnits) {
    Mouche* near = Fly(MouchesEnum::Mouche_008, {0, 0, 0});
    // Exactly 7.5 still counts, and 11 - 6 = 5. With z included the distance would be over 40 and
    // the bomb would miss; the second one, at 7.6, leaves the 5 as it is.
    near->StartRoutine("ToucheeParUneBombe", near->ToucheeParUneBombe({7.5f, 0, 40}));  // z plays no part
    EXPECT_EQ(near->ResistanceActuelle, 5);
    near->StartRoutine("ToucheeParUneBombe", near->ToucheeParUneBombe({0, 7.6f, 0}));
    EXPECT_EQ(near->ResistanceActuelle, 5);
}

TEST_F(MoucheTest, OnAClearTheFliesStageAKillCountsOne) {
    engine::Slider* bar = ProgressBar();
    flow->isDegagezLesMouchesStage = true;
    Mouche* fly = Fly(MouchesEnum::Mouche_005, {0, 0, 0}, true);
    // Outside this stage the kill of a Mouche_005 would count 8.
    fly->StartRoutine("FrappeMouche", fly->FrappeMouche(Shot("bullet", "munition", 8, false)));
    EXPECT_EQ(flow->killedOpponents, 1);
    EXPECT_EQ(bar->value(), 1);
}

TEST_F(MoucheTest, ADeadFlyIsCountedOnceHoweverManyHitsReachIt) {
    Mouche* fly = Fly(MouchesEnum::Mouche_002);
    fly->StartRoutine("FrappeMouche", fly->FrappeMouche(Shot("bullet", "munition", 5, false)));
    // A second bullet and a bomb arrive during the fall. Only the first hit counts, so the total
    // stays 5 instead of growing with each, also when the fall ends.
    engine::Ref<engine::SceneObject> late = Shot("bullet", "munition", 5, false);
    fly->StartRoutine("FrappeMouche", fly->FrappeMouche(late));
    fly->StartRoutine("ToucheeParUneBombe", fly->ToucheeParUneBombe({0, 0, 0}));
    EXPECT_EQ(flow->killedOpponents, 5);
    EXPECT_EQ(fly->ResistanceActuelle, 0);
    Frames(6 * 60);
    EXPECT_FALSE(fly->sceneObject()->activeSelf());
    EXPECT_EQ(flow->killedOpponents, 5);
}

// ---- contacts through the physics ----

TEST_F(MoucheTest, ShotsTouchingAFlyShowTheirImpactAndHitIt) {
    struct Row {
        const char* name;
        const char* tag;
        engine::Ref<engine::SceneObject> Mouche::*impact;  // null: no impact
        bool hits;
    };
    // In these rows the tag decides whether the object hits, and the name which impact appears:
    // the same bullet name without its tag does nothing, and miniBullet hits with no impact.
    const Row rows[] = {
        {"bullet(Clone)", "munition", &Mouche::impactDeBalle, true},
        {"laser(Clone)", "munition", &Mouche::impactDeLaser, true},
        {"RobotFrog", "Player", &Mouche::impactDeSlash, true},
        {"miniBullet", "munition", nullptr, true},
        {"bullet(Clone)", "Untagged", nullptr, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name + std::string(" ") + r.tag);
        Mouche::rndMvt.assign(Mouche::maxRndMvt, 0);  // the fly holds still, so its impacts do too
        Mouche* fly = Fly(MouchesEnum::Mouche_008, {3, 2, 0});
        engine::Ref<engine::SceneObject> shot = Shot(r.name, r.tag, 2, true, {3.1f, 2.1f, 0}, true);
        // Three frames let the physics see the overlap, yet 11 - 2 = 9 shows one hit for the whole
        // contact, not one per frame.
        Frames(3);
        EXPECT_EQ(fly->ResistanceActuelle, r.hits ? 9 : 11);
        if (r.impact) {
            EXPECT_TRUE((fly->*r.impact)->activeSelf());
            if (r.impact != &Mouche::impactDeLaser) {
                EXPECT_NEAR((fly->*r.impact)->transform().position().x, 3.1f, 1e-3);
            }
        }
        // Removed and a frame run, or the old shot would also touch the next row's fly at the same
        // place.
        engine::Scene::Destroy(shot.get());
        fly->sceneObject()->SetActive(false);
        Frames(1);
    }
}

TEST_F(MoucheTest, TheSawWheelHitsEveryThirdFrameOfContactAndVibrates) {
    Mouche::rndMvt.assign(Mouche::maxRndMvt, 0);  // a boss wanders fast: keep it on the wheel
    Mouche* fly = Fly(MouchesEnum::Mouche_Boss_004, {0, 0, 0});
    Shot("rouedentee", "Untagged", 1, true, {0, 0, 0}, true);
    int hits = 0;
    std::vector<int64_t> hitFrames;
    float last = fly->ResistanceActuelle;
    float vibration = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (fly->ResistanceActuelle < last) {
            hitFrames.push_back(engine::Time::frameCount);
            ++hits;
            vibration = frog->CurrentVibrationLevel();
        }
        last = fly->ResistanceActuelle;
    }
    EXPECT_GE(hits, 8);  // the contact is seen on fixed steps; a third of those frames count
    EXPECT_LE(hits, 20);
    for (int64_t f : hitFrames) EXPECT_EQ(f % 3, 0);
    EXPECT_EQ(vibration, 0.5f);
}

// ---- leaving the screen ----

TEST_F(MoucheTest, OnlyAFlyLeavingThroughTheBottomIsLost) {
    struct Row {
        MouchesEnum kind;
        Vector3 at;
        bool paused;
        bool lost;
    };
    const Row rows[] = {
        {MouchesEnum::Mouche_001, {0, -12, 0}, false, true},
        {MouchesEnum::Mouche_001, {20, 0, 0}, false, false},  // through a side
        {MouchesEnum::Mouche_001, {0, 12, 0}, false, false},
        {MouchesEnum::Mouche_Boss_001, {0, -12, 0}, false, false},
        {MouchesEnum::Mouche_001, {0, -12, 0}, true, false},
    };
    for (const Row& r : rows) {
        Mouche* fly = Fly(r.kind);
        // y = -12 lies below the screen's edge at -10, and x = 20 beyond its side at 17.8.
        // OnBecameInvisible is called by hand, so no frame runs in between to wander the fly back.
        fly->transform().SetPosition(r.at);
        flow->jeuEnPause = r.paused;
        fly->OnBecameInvisible();
        EXPECT_EQ(fly->isLost, r.lost);
        EXPECT_EQ(fly->enabled(), !r.lost);
        flow->jeuEnPause = false;
    }
}

// ---- shooting ----

TEST_F(MoucheTest, ShootersFireAtTheFrogOnEveryHundredthFrameAtMost) {
    for (int i = 0; i < 8; ++i) Fly(MouchesEnum::Mouche_003, {float(i) - 4, 6, 0});
    int shots = 0;
    // Bullets are found again in each later frame; the set lets each be checked once, in the frame
    // it is fired, while its direction still matches the frog's place. They live 10 seconds and
    // the loop runs 7, so no address is reused.
    std::set<engine::SceneObject*> seen;
    for (int i = 0; i < 420; ++i) {
        Frames(1);
        for (engine::SceneObject* b : engine::Scene::Active().FindAllWithTag("bulletDeMouche")) {
            auto* body = b->GetComponent<engine::Rigidbody2D>();
            if (!seen.insert(b).second || !body) continue;
            EXPECT_EQ(engine::Time::frameCount % 100, 0);
            ++shots;
            engine::Vector2 v = body->velocity();
            EXPECT_NEAR(v.Magnitude(), 50.0f / 3.0f, 1e-3);
            engine::Vector2 toFrog = (frog->transform().position() - b->transform().position()).xy().Normalized();
            EXPECT_NEAR(engine::Vector2::Dot(v.Normalized(), toFrog), 1, 1e-3);
            EXPECT_NEAR(engine::Vector2::Dot(b->transform().up().xy(), toFrog), 1, 1e-3);
        }
    }
    EXPECT_GT(shots, 4);  // 8 flies, 4 chances each, one in two
    EXPECT_LT(shots, 32);
}

TEST_F(MoucheTest, AFlysBulletIsGoneAfterTenSeconds) {
    Mouche* fly = Fly(MouchesEnum::Mouche_Boss_001, {0, 5, 0});
    // The frame limit keeps a boss that does not shoot from hanging the loop; the ASSERT then
    // reports it.
    while (engine::Scene::Active().FindAllWithTag("bulletDeMouche").empty() && engine::Time::frameCount < 2000)
        Frames(1);
    ASSERT_FALSE(engine::Scene::Active().FindAllWithTag("bulletDeMouche").empty());
    engine::Ref<engine::SceneObject> first = engine::Scene::Active().FindAllWithTag("bulletDeMouche").front();
    EXPECT_EQ(first->GetComponent<Munition>()->Force, FlyEffectsTuning::bulletForce);
    fly->sceneObject()->SetActive(false);  // the bullet does not depend on its fly
    // 9 seconds, then 75 frames more make 10.25, so the end at 10 seconds falls between the two
    // checks.
    Frames(9 * 60);
    EXPECT_TRUE(first);
    Frames(75);
    EXPECT_FALSE(first);
}

// ---- packing bomb ----

TEST_F(MoucheTest, APackingBombPullsTheFliesTogetherAndReleasesThemWhenGone) {
    std::vector<Mouche*> flies;
    const Vector3 places[] = {{-4, 2, 0}, {4, 2, 0}, {0, -4, 0}, {3, -3, 0}};
    Mouche::rndMvt.assign(Mouche::maxRndMvt, 0);
    for (const Vector3& p : places) {
        Mouche* fly = Fly(MouchesEnum::Mouche_002, p);
        fly->isFileMouche = true;
        fly->minX = fly->minY = -100;
        fly->maxX = fly->maxY = 100;
        flies.push_back(fly);
    }
    engine::SceneObject* bomb = engine::SceneObject::Create("bombePackante");
    bomb->SetTag("BombePackante");
    auto* area = bomb->AddComponent<engine::CircleCollider2D>();
    // The farthest fly is 4.47 units from the bomb, so all four start inside the area.
    area->SetRadius(8);
    area->SetIsTrigger(true);
    auto* effector = bomb->AddComponent<engine::PointEffector2D>();
    // A negative force pulls towards the centre. It acts on dynamic bodies, so the flies,
    // otherwise kinematic, must switch while the bomb is there.
    effector->forceMagnitude = -30;
    effector->forceMode = engine::EffectorForceMode2D::Constant;

    // Sum of the distances to the bomb at the origin: about 17.2 at the start, so it must fall
    // below 12.0.
    auto spread = [&] {
        float d = 0;
        for (Mouche* fly : flies) d += fly->transform().position().xy().Magnitude();
        return d;
    };
    const float before = spread();
    Frames(30);
    for (Mouche* fly : flies) {
        EXPECT_EQ(fly->rigidbody->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_FALSE(fly->isFileMouche);  // out of formation for good
    }
    EXPECT_LT(spread(), before * 0.7f);

    engine::Scene::Destroy(bomb);
    Frames(3);
    for (Mouche* fly : flies) {
        EXPECT_TRUE(fly->rigidbody->isKinematic());
        EXPECT_FALSE(fly->isFileMouche);
        EXPECT_EQ(fly->transform().localRotation().z, 0);
    }
}

}  // namespace
}  // namespace Korvane::Tessalon::leveltest
