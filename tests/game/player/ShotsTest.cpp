/*
 * Fires each weapon through the fixture's frog and arsenal and checks flight, ammunition, fury and
 * damage. A test chooses a gun and its stock, fires, then finds the shots in the scene by the name
 * of their copies. Shots live on for five seconds of game time, so a test that counts them again
 * waits that long first. The flame and the slash work differently: the flame is one object
 * switched on and off, and the slash is a routine that moves the frog itself.
 */
#include <cmath>
#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/LaserMunition.h"
#include "game/scene/WeaponsTuning.h"

namespace Korvane::Tessalon::weaponstest {
namespace {

using A = ArmeEnum;
using engine::Vector3;

TEST_F(WeaponsTest, TheBulletLeavesAboveTheFrogAt50UnitsARealSecondAtEveryGameSpeed) {
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        PlaceFrogAtScreen({640, 100});
        engine::Time::timeScale = scale;
        FireOnce();
        std::vector<engine::SceneObject*> bullets = Shots("bullet(Clone)");
        ASSERT_EQ(bullets.size(), 1u) << scale;
        // Held as a Ref because the test outlives the bullet and checks at the end that it is
        // gone.
        engine::Ref<engine::SceneObject> bullet = bullets.front();
        const Vector3 from = frog->transform().position();
        EXPECT_NEAR(bullet->transform().position().y, from.y + 0.9f + 0.85f, 0.9f);  // two frames of flight at most
        const float y0 = bullet->transform().position().y;
        // 50 units a second for 0.5 s make 25 units. A bullet moving in game time would cover 50
        // at double speed and 12.5 at half speed.
        Frames(30);  // half a real second
        EXPECT_NEAR(bullet->transform().position().y - y0, 25.0f, 1.0f) << "time scale " << scale;
        EXPECT_NEAR(bullet->transform().position().x, from.x, 1e-3f);
        // Back to normal speed, so that 300 frames are five seconds of game time. At half speed
        // they would be 2.5 s and the bullet would still be there.
        engine::Time::timeScale = 1;
        Frames(5 * 60);  // shots live five seconds of game time
        EXPECT_FALSE(bullet) << scale;
    }
}

TEST_F(WeaponsTest, GunsSpendTheirAmmunitionAndHandOverToTheBasicGunWhenEmpty) {
    struct Case {
        A gun;
        int32_t MunitionsManager::*count;
        const char* shot;
    };
    const std::vector<Case> cases = {{A::Arme_002, &MunitionsManager::nbMunitions002, "bullet(Clone)"},
                                     {A::Arme_004, &MunitionsManager::nbMunitions004, "laser(Clone)"}};
    for (const Case& c : cases) {
        arsenal->*c.count = 2;
        arsenal->SetCurrentWeapon(c.gun);
        for (int i = 0; i < 2; ++i) FireOnce();
        EXPECT_EQ(arsenal->*c.count, 0);
        EXPECT_EQ(Shots(c.shot).size(), 2u);
        // Spending the last unit does not change the gun; the hand-over waits for the next attempt
        // to fire.
        EXPECT_EQ(Current(), c.gun);
        FireOnce();  // empty: the basic gun, and no shot this time
        EXPECT_EQ(Current(), A::Arme_001);
        EXPECT_EQ(Shots(c.shot).size(), 2u);
        Frames(5 * 60);
        EXPECT_TRUE(Shots(c.shot).empty());
    }
}

TEST_F(WeaponsTest, TrainingNeitherChecksNorSpendsNorEarnsFuryTheTutorialSpendsDownToZero) {
    flow->trainingMode = true;
    arsenal->SetCurrentWeapon(A::Arme_004);
    // The stock is zero here, and training fires all the same, leaving it at zero and not below.
    FireOnce();
    EXPECT_EQ(Shots("laser(Clone)").size(), 1u);
    EXPECT_EQ(arsenal->nbMunitions004, 0);
    EXPECT_FLOAT_EQ(frog->fureurArme4Counter + frog->fureurbonusCounter, 0.0f);

    flow->trainingMode = false;
    flow->tutorialMode = true;
    arsenal->nbMunitions002 = 1;
    arsenal->SetCurrentWeapon(A::Arme_002);
    FireOnce();
    // The second shot finds no ammunition left. The tutorial lets it go, stops the count at zero
    // and keeps the gun, where normal play would change to the basic one.
    FireOnce();
    EXPECT_EQ(Shots("bullet(Clone)").size(), 2u);
    EXPECT_EQ(arsenal->nbMunitions002, 0);
    EXPECT_EQ(Current(), A::Arme_002);
    // Two shots at 0.1 each: the tutorial earns fury, unlike training.
    EXPECT_FLOAT_EQ(frog->fureurArme2Counter, 0.2f);
}

TEST_F(WeaponsTest, EveryShotFillsTheFuryBar) {
    frog->BarreDeFureur = engine::SceneObject::Create("BarreDeFureur")->AddComponent<engine::Image>();
    arsenal->nbMunitions004 = 50;
    arsenal->SetCurrentWeapon(A::Arme_004);
    for (int i = 0; i < 40; ++i) FireOnce();
    EXPECT_FLOAT_EQ(frog->fureurArme4Counter, 33.0f);  // kept within 0..33
    EXPECT_NEAR(frog->fureurbonusCounter, 4.0f, 1e-4f);
    // The bar is the sum of the counters over 100: (33 + 4) / 100. The gun's own part has reached
    // its limit, while the bonus part has gained 0.1 for each of the 40 shots.
    EXPECT_NEAR(frog->BarreDeFureur->fillAmount, 0.37f, 1e-4f);
    arsenal->SetCurrentWeapon(A::Arme_001);
    FireOnce();
    EXPECT_NEAR(frog->fureurbonusCounter, 4.1f, 1e-4f);
}

TEST_F(WeaponsTest, BulletsKillAFlyAndAreUsedUpTheLaserGoesThroughAColumn) {
    PlaceFrogAtScreen({640, 100});
    frog->RecordPosition();
    const Vector3 at = frog->transform().position();
    Mouche* fly = Fly(MouchesEnum::Mouche_001, {at.x, at.y + 8, 0});
    ASSERT_FLOAT_EQ(fly->ResistanceActuelle, 4);
    for (int i = 0; i < 4; ++i) {
        FireOnce();
        // Eight units at 50 a second take less than 10 frames, so each bullet has arrived before
        // the next is fired.
        Frames(20);
    }
    EXPECT_LE(fly->ResistanceActuelle, 0);
    EXPECT_TRUE(fly->isEaten);
    EXPECT_EQ(flow->killedOpponents, 4);
    EXPECT_TRUE(Shots("bullet(Clone)").empty());  // each hit destroyed its bullet

    Mouche* low = Fly(MouchesEnum::Mouche_008, {at.x, at.y + 5, 0});
    Mouche* high = Fly(MouchesEnum::Mouche_008, {at.x, at.y + 12, 0});
    const float start = low->ResistanceActuelle;
    arsenal->nbMunitions004 = 1;
    arsenal->SetCurrentWeapon(A::Arme_004);
    FireOnce();
    engine::Ref<engine::SceneObject> laser = Shots("laser(Clone)").front();
    Frames(15);
    // Both flies lose exactly one laserForce, although the beam may overlap a fly for several
    // frames: one laser hurts the same fly once, and the first fly does not stop it.
    EXPECT_FLOAT_EQ(low->ResistanceActuelle, start - WeaponsTuning::laserForce);
    EXPECT_FLOAT_EQ(high->ResistanceActuelle, start - WeaponsTuning::laserForce);
    EXPECT_TRUE(laser);
}

TEST_F(WeaponsTest, TheLaserIsALineFromTheShotToFiveUnitsAbove) {
    arsenal->nbMunitions004 = 1;
    arsenal->SetCurrentWeapon(A::Arme_004);
    FireOnce();
    engine::SceneObject* laser = Shots("laser(Clone)").front();
    auto* beam = laser->GetComponent<LaserMunition>();
    ASSERT_TRUE(beam && beam->line);
    EXPECT_FLOAT_EQ(beam->taille, 5.0f);
    // Let the shot move first, so the checks show that both ends of the line travel with it.
    Frames(3);
    const Vector3 p = laser->transform().position();
    EXPECT_NEAR(beam->line->GetPosition(0).y, p.y, 1e-4f);
    EXPECT_NEAR(beam->line->GetPosition(1).y, p.y + 5, 1e-4f);
    EXPECT_NEAR(beam->line->GetPosition(1).x, p.x, 1e-4f);
}

TEST_F(WeaponsTest, TheFlameBurnsWhileFireIsHeldAndCostsOneEveryStart) {
    PlaceFrogAtScreen({640, 100});
    frog->RecordPosition();
    const Vector3 at = frog->transform().position();
    Mouche* fly = Fly(MouchesEnum::Mouche_008, {at.x, at.y + 4, 0});
    // Far more than the flame can burn in this test, so the fly is still there to be measured.
    fly->ResistanceActuelle = 1000;
    arsenal->nbMunitions003 = 100;
    arsenal->SetCurrentWeapon(A::Arme_003);
    Frames(30);
    Hold("Fire", true);
    Frames(60);
    EXPECT_TRUE(frog->flame->activeSelf());
    EXPECT_TRUE(Shots("flame(Clone)").empty());        // the one flame, never copied
    // One second at 0.15 s a unit is 6.7, about 7; the tolerance covers where the first unit
    // falls.
    EXPECT_NEAR(arsenal->nbMunitions003, 100 - 7, 1);  // one unit every 0.15 s
    EXPECT_LT(fly->ResistanceActuelle, 1000);
    // At most every third frame of contact.
    const float burnt = 1000 - fly->ResistanceActuelle;
    // 60 frames at one burn in three make 20, with one more for a burn at the very start.
    EXPECT_LE(burnt, 21);

    // It follows the frog.
    Axis("Move Horizontal", 1);
    Frames(6);
    Axis("Move Horizontal", 0);
    EXPECT_NEAR(frog->flame->transform().position().x, frog->transform().position().x, 1e-3f);
    Hold("Fire", false);
    Frames(1);
    EXPECT_FALSE(frog->flame->activeSelf());

    // Another weapon puts it out too.
    Hold("Fire", true);
    Frames(10);
    EXPECT_TRUE(frog->flame->activeSelf());
    arsenal->uiBtnArme001_onClick();
    // Checked with "Fire" still held and no frame run since the click: changing the weapon puts
    // the flame out itself and does not leave it to the next update.
    EXPECT_FALSE(frog->flame->activeSelf());
    Hold("Fire", false);
}

TEST_F(WeaponsTest, ASlashCutsThroughFliesOnItsWayAndTakesAFifthOfASecondAcrossTheDiagonal) {
    // Half the screen's diagonal: from the bottom-left corner to the centre.
    PlaceFrogAtScreen({0, 0});
    frog->RecordPosition();
    const Vector3 a = frog->transform().position();
    const Vector3 b = Helpers::ScreenToWorldPosition2D(Vector3{640, 360, 0});
    // One physics step a frame, so that the frog resting at the crosshair between its two legs is seen there.
    engine::Time::fixedDeltaTime = 1.0f / 60;
    Mouche* fly = Fly(MouchesEnum::Mouche_008, b);
    const float start = fly->ResistanceActuelle;
    // Starts the routine directly with its two end points, without aiming. Its first part runs at
    // once, so the flag and the saber are on before any frame.
    frog->StartRoutine("Slash", frog->Slash({a, b}));
    EXPECT_TRUE(frog->isSlashing);
    EXPECT_TRUE(frog->slashSaber->enabled());
    Frames(6);  // 0.1 s out
    EXPECT_NEAR(Vector3::Distance(frog->transform().position(), b), 0, 0.05f);
    EXPECT_TRUE(frog->isSlashing);
    Frames(6);  // and 0.1 s back
    EXPECT_NEAR(Vector3::Distance(frog->transform().position(), a), 0, 0.05f);
    EXPECT_FALSE(frog->isSlashing);
    EXPECT_FALSE(frog->slashSaber->enabled());
    // Put back before the remaining checks, since the setting is global and would carry over into
    // later tests.
    engine::Time::fixedDeltaTime = 0.02f;
    // The saber's Force is 5, and it is taken once, although the fly stands where the frog arrives
    // and leaves again.
    EXPECT_FLOAT_EQ(fly->ResistanceActuelle, start - 5);
    EXPECT_TRUE(frog->slashSaber);  // passing through, not used up
    EXPECT_NEAR(frog->fureurbonusCounter, 0.2f, 1e-5f);
}

}  // namespace
}  // namespace Korvane::Tessalon::weaponstest
