/*
 * Throws the frog's bombs through the arsenal's button handler and follows them frame by frame to
 * the crosshair, through the blast or the time on the ground, to their removal. A test picks the
 * bomb type and the stock, clicks, then finds the copy in flight by its template's name. The frame
 * counts rest on 60 frames a second, a flight of half a second and a blast of 24 frames. Pauses
 * are tested in the air and on the ground, and the last test drives an explosion without any
 * throw.
 */
#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "engine/core/Time.h"

namespace Korvane::Tessalon::weaponstest {
namespace {

using engine::Vector3;

class BombsTest : public WeaponsTest {
protected:
    // The one copy of a bomb template in flight or lying, or null.
    engine::SceneObject* Copy(const engine::Ref<engine::SceneObject>& of) const {
        return engine::Scene::Active().Find(of->name() + "(Clone)");
    }
    // An active crosshair gives the bomb its target. Tests that leave it hidden get a place worked
    // out from the frog instead.
    void ShowCrosshairAt(Vector3 at) {
        frog->crosshairs->transform().SetPosition(at);
        frog->crosshairs->SetActive(true);
    }
};

// The bomb lands at (2, 4). One fly is 7.4 units to its right and the other 7.6 units below, so
// the two lie just inside and just outside the reach of 7.5.
TEST_F(BombsTest, AnExplosiveBombGrowsFliesToTheCrosshairAndBlastsEveryFlyInReachEveryFrame) {
    Mouche* near = Fly(MouchesEnum::Mouche_008, {2 + 7.4f, 4, 0});
    Mouche* far = Fly(MouchesEnum::Mouche_008, {2, 4 - 7.6f, 0});
    // Enough resistance to outlast the whole blast, which takes about 24 times 6, or 144.
    near->ResistanceActuelle = far->ResistanceActuelle = 1000;
    arsenal->nbMunitions005 = 2;
    arsenal->chosenBombType = BombesEnum::EXPLOSIVE;
    const Vector3 start = frog->transform().position();
    ShowCrosshairAt({2, 4, 0});
    arsenal->uiBtnArme005_onClick();
    EXPECT_EQ(arsenal->nbMunitions005, 1);
    // Held by reference, because the bomb destroys itself later and the test has to see that.
    engine::Ref<engine::SceneObject> bomb = Copy(arsenal->bombArme005);
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(bomb->activeSelf());

    Frames(15);  // a quarter of a second: half way and at its biggest
    const Vector3 mid = Vector3::Lerp(start, {2, 4, 0}, 0.5f);
    EXPECT_NEAR(Vector3::Distance(bomb->transform().position(), mid), 0, 0.6f);
    EXPECT_NEAR(bomb->transform().localScale().x, 3, 0.15f);
    // 15 and 16 make 31 frames, one more than the 30 of the flight.
    Frames(16);  // landed
    EXPECT_NEAR(Vector3::Distance(bomb->transform().position(), {2, 4, 0}), 0, 1e-4f);
    EXPECT_FLOAT_EQ(bomb->transform().localScale().x, 1);
    auto* blast = bomb->GetComponentInChildren<Explosion>(true);
    ASSERT_TRUE(blast);
    Frames(2);
    EXPECT_TRUE(blast->isExploding);
    EXPECT_TRUE(blast->explosion1->activeSelf());

    Frames(40);                                      // the blast lasts 24 frames
    EXPECT_FALSE(bomb);                              // destroyed once it is over
    EXPECT_FLOAT_EQ(far->ResistanceActuelle, 1000);  // beyond 7.5 units
    // 6 at each frame of the explosion.
    const float lost = 1000 - near->ResistanceActuelle;
    // The bounds, 120 and 156, leave a few frames of play around the expected 144, since the exact
    // first and last frame of the blast are not what is tested.
    EXPECT_GE(lost, 6 * 20);
    EXPECT_LE(lost, 6 * 26);
    // A remainder would mean that some frame took a part of the 6.
    EXPECT_EQ(int(lost) % 6, 0);
}

// Either flag alone must cut the damage to a single hit, so each pass sets one and clears the
// other. The three flies all stand within reach, and neither the eaten one nor the one not yet
// activated may lose anything.
TEST_F(BombsTest, OnBossLevelsAndClearTheFliesStagesTheBlastHitsOnce) {
    for (bool boss : {true, false}) {
        flow->bossLevel = boss;
        flow->isDegagezLesMouchesStage = !boss;
        Mouche* fly = Fly(MouchesEnum::Mouche_008, {1, 3, 0});
        fly->ResistanceActuelle = 100;
        Mouche* eaten = Fly(MouchesEnum::Mouche_008, {0, 3, 0});
        eaten->isEaten = true;
        eaten->ResistanceActuelle = 100;
        Mouche* waiting = Fly(MouchesEnum::Mouche_008, {0, 2, 0});
        waiting->isActivated = false;
        waiting->ResistanceActuelle = 100;
        flow->trainingMode = true;  // a free bomb
        ShowCrosshairAt({0, 3, 0});
        arsenal->uiBtnArme005_onClick();
        // Training is switched off right after the click, so the flight and the blast run under
        // the ordinary rules.
        flow->trainingMode = false;
        Frames(90);
        // 100 less a single hit of 6; a hit at each frame would have left nothing.
        EXPECT_FLOAT_EQ(fly->ResistanceActuelle, 94) << boss;
        EXPECT_FLOAT_EQ(eaten->ResistanceActuelle, 100);
        EXPECT_FLOAT_EQ(waiting->ResistanceActuelle, 100);
        // The next pass adds three flies of its own, and the old ones must not be hit again.
        flow->Opponents.clear();
    }
}

TEST_F(BombsTest, WithoutCrosshairTheBombLandsAThirdOfTheScreenAboveTheFrogsLastPlace) {
    PlaceFrogAtScreen({400, 100});
    frog->RecordPosition();
    PlaceFrogAtScreen({900, 300});  // moved since, without recording
    arsenal->nbBombPackantes = 1;
    arsenal->chosenBombType = BombesEnum::PACKANTE;
    arsenal->uiBtnArme005_onClick();
    // 240 is a third of the 720 pixels of height. The base is the recorded place, (400, 100), and
    // not (900, 300), where the frog stands at the click.
    const Vector3 expected = Helpers::ScreenToWorldPosition2D(Vector3{400, 100 + 240, 0});
    EXPECT_NEAR(arsenal->lastBombTarget.x, expected.x, 1e-3f);
    EXPECT_NEAR(arsenal->lastBombTarget.y, expected.y, 1e-3f);
}

TEST_F(BombsTest, APackingBombLiesTenSecondsOfUnpausedGameTimeUnderItsTag) {
    arsenal->nbBombPackantes = 1;
    arsenal->chosenBombType = BombesEnum::PACKANTE;
    arsenal->uiBtnArme005_onClick();
    EXPECT_EQ(arsenal->nbBombPackantes, 0);
    engine::Ref<engine::SceneObject> bomb = Copy(arsenal->bombePackante);
    ASSERT_TRUE(bomb);
    // Ten of the 30 frames of flight: the bomb exists but does not yet count as lying there.
    Frames(10);
    EXPECT_FALSE(Mouche::PackingBombExists());  // still flying
    Frames(25);
    EXPECT_TRUE(Mouche::PackingBombExists());
    EXPECT_EQ(bomb->tag(), "BombePackante");

    // Pausing stops its clock and its flight alike.
    flow->jeuEnPause = true;
    // Twenty seconds, twice the time the bomb may lie, so a clock that ran on during the pause
    // would show.
    Frames(20 * 60);
    EXPECT_TRUE(bomb);
    flow->jeuEnPause = false;
    // The bomb landed about 4 frames before the pause, so these 540 bring it to about 544 of its
    // 600 frames. The 62 that follow take it past the end.
    Frames(9 * 60);
    EXPECT_TRUE(bomb);
    Frames(62);
    EXPECT_FALSE(bomb);
    EXPECT_FALSE(Mouche::PackingBombExists());
}

TEST_F(BombsTest, PausingFreezesABombInFlight) {
    ShowCrosshairAt({0, 5, 0});
    arsenal->nbMunitions005 = 1;
    arsenal->chosenBombType = BombesEnum::EXPLOSIVE;
    arsenal->uiBtnArme005_onClick();
    Frames(6);
    engine::Ref<engine::SceneObject> bomb = Copy(arsenal->bombArme005);
    ASSERT_TRUE(bomb);
    flow->jeuEnPause = true;
    Frames(1);  // the step under way ends
    const Vector3 at = bomb->transform().position();
    // Two seconds would be plenty for the flight and the blast if the pause did not hold them.
    Frames(120);
    EXPECT_EQ(bomb->transform().position(), at);
    flow->jeuEnPause = false;
    Frames(120);
    EXPECT_FALSE(bomb);
}

// The bomb is copied straight from its template and never thrown, so mustExplode alone starts and
// stops the blast.
TEST_F(BombsTest, AnExplosionRequestedThenWithdrawnStopsAndHidesItsEffects) {
    engine::SceneObject* copy = engine::Scene::Instantiate(arsenal->bombArme005.get(), Vector3{0, 0, 0}, nullptr);
    copy->SetActive(true);
    auto* blast = copy->GetComponentInChildren<Explosion>(true);
    ASSERT_TRUE(blast);
    // The copy must point at its own effects. If it shared the template's, the checks below would
    // look at the wrong objects and the blast would change the template.
    ASSERT_NE(blast->explosion1.get(), arsenal->bombArme005->GetComponentInChildren<Explosion>(true)->explosion1.get());
    Frames(2);
    blast->mustExplode = true;
    Frames(3);
    EXPECT_TRUE(blast->isExploding);
    EXPECT_TRUE(blast->explosion2->activeSelf());
    blast->mustExplode = false;
    Frames(1);
    EXPECT_FALSE(blast->isExploding);
    for (auto* effect : {&blast->explosion1, &blast->explosion2, &blast->explosion3})
        EXPECT_FALSE((*effect)->activeSelf());
    EXPECT_FALSE(blast->sr->enabled());
    // Longer than a whole blast of 24 frames, so anything left running would have shown itself.
    Frames(40);
    EXPECT_FALSE(blast->isExploding);  // the stopped blast does not come back
}

}  // namespace
}  // namespace Korvane::Tessalon::weaponstest
