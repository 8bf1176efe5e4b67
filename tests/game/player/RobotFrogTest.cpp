/*
 * Drives a live RobotFrog through simulated frames and checks what input and contacts do to it.
 * The input tests set axes, buttons or the pointer, run frames at 60 a second, then read the
 * frog's position back in screen pixels. That input state holds until it is set again, so the
 * tests release what they pressed. The contact tests either call the frog's handlers directly,
 * which shows the result at once, or place overlapping bodies and let physics steps deliver the
 * contact. The flow controller's flags (training, shield, pause) decide whether a contact may
 * hurt, so they must be set before the contact happens.
 */
#include <optional>
#include <string>
#include <vector>

#include "FrogFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/player/ParticleCollisionSender.h"

namespace Korvane::Tessalon::playertest {
namespace {

using engine::Color;
using engine::Vector2;

// Screen pixels on a 1280 x 720 screen, with y growing upwards. Most movement cases start here, so
// an expected value is 640 or 360 plus the distance travelled.
constexpr Vector2 kCentre{640, 360};
// About 16.7 pixels. The dodge test adds it to the jump because the ordinary step and the dodge
// land in the same frame.
constexpr float kStep = 1000.0f / 60.0f;  // one frame at full deflection

TEST_F(FrogTest, StartUpPlacesTheFrogTintsItAndAddsTheSlashSaber) {
    // Placed at three quarters of the width, an eighth of the height.
    EXPECT_NEAR(FrogScreen().x, 960, 0.5f);
    EXPECT_NEAR(FrogScreen().y, 90, 0.5f);
    // Green is the resting colour of these four renderers. The contact tests rely on it when they
    // check that a red blush has faded.
    for (auto* sr :
         {frog->flyingfrogSR.get(), frog->boucheSR.get(), frog->bouche_dessusSR.get(), frog->ventre_maskSR.get()})
        EXPECT_EQ(sr->color, (Color{0, 1, 0, 1}));
    ASSERT_TRUE(frog->slashSaber);
    EXPECT_EQ(frog->slashSaber->Force, 5);
    EXPECT_TRUE(frog->slashSaber->Traverse);
    // The saber exists from start-up but stays disabled, so that touching a fly outside a slash
    // does not cut it.
    EXPECT_FALSE(frog->slashSaber->enabled());
    EXPECT_TRUE(frog->impactDeBalle);
    // The impact marker must be an object of its own: contacts move and show it, and that must not
    // disturb the one it is compared with.
    EXPECT_NE(frog->impactDeBalle.get(), frog->impactDeBalleDoNotUse.get());
    // The limits are screen pixels: 1280 - 30 = 1250 and 720 - 30 = 690. The bottom has no margin,
    // so minY is 0 and not 30.
    EXPECT_FLOAT_EQ(frog->minX, 30);
    EXPECT_FLOAT_EQ(frog->maxX, 1250);
    EXPECT_FLOAT_EQ(frog->minY, 0);
    EXPECT_FLOAT_EQ(frog->maxY, 690);
}

TEST_F(FrogTest, StartUpWaitsForTheFlowController) {
    flow->isInitialized = false;
    auto* second = engine::SceneObject::Create("second")->AddComponent<RobotFrog>();
    // Five frames pass with the controller not ready, so a frog that looked just once at start-up
    // would never initialise and the last check would fail.
    Frames(5);
    EXPECT_FALSE(second->isInitialized);
    flow->isInitialized = true;
    Frames(2);
    EXPECT_TRUE(second->isInitialized);
}

TEST_F(FrogTest, AxesMoveTheFrogInPixelsPerSecondInsideTheBounds) {
    struct Case {
        float h, v;
        int frames;
        Vector2 expected;
    };
    // Distances are 1000 px/s times deflection times frames / 60. Half deflection to the left for
    // 12 frames gives 500 * 0.2 = 100, so 640 becomes 540; 6 frames upwards give 100, so 360
    // becomes 460. The 120-frame cases would travel 2000 pixels, more than the screen in either
    // direction, and so must stop at a bound.
    const std::vector<Case> cases = {
        {1, 0, 12, {840, 360}},                                                       // 1000 px/s for 0.2 s
        {-0.5f, 0, 12, {540, 360}}, {0, 1, 6, {640, 460}}, {1, 0, 120, {1250, 360}},  // right edge - 30
        {-1, 0, 120, {30, 360}},                                                      // left edge + 30
        {0, 1, 120, {640, 690}},                                                      // top edge - 30
        {0, -1, 120, {640, 0}},                                                       // bottom edge, no margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << "," << c.v << " x" << c.frames);
        // Start again from the centre, since the cases are independent and the one before may have
        // left the frog at an edge.
        PlaceFrogAtScreen(kCentre);
        Axis("Move Horizontal", c.h);
        Axis("Move Vertical", c.v);
        Frames(c.frames);
        Axis("Move Horizontal", 0);
        Axis("Move Vertical", 0);
        EXPECT_NEAR(FrogScreen().x, c.expected.x, 0.5f);
        EXPECT_NEAR(FrogScreen().y, c.expected.y, 0.5f);
        // Under axis movement the recorded screen position is the clamped one, equal to where the
        // frog stands. With the pointer the two can differ, as the pointer test shows.
        EXPECT_NEAR(frog->currentXScreenPosition, c.expected.x, 0.5f);
        EXPECT_NEAR(frog->currentYScreenPosition, c.expected.y, 0.5f);
        EXPECT_NEAR(frog->currentXWorldPosition, frog->transform().position().x, 1e-4f);
    }
}

TEST_F(FrogTest, TheFrogMovesInRealTimeWhateverTheTimeScale) {
    // At half speed, movement in game time would cover 100 pixels in these 12 frames and end at
    // 740. Reaching 840 shows that the step uses unscaled time.
    engine::Time::timeScale = 0.5f;
    PlaceFrogAtScreen(kCentre);
    Axis("Move Horizontal", 1);
    Frames(12);
    EXPECT_NEAR(FrogScreen().x, 840, 0.5f);
}

TEST_F(FrogTest, ThePointerAndAFingerLeadTheFrogWithinTheBounds) {
    FrameWithPointer({300, 200});
    EXPECT_NEAR(FrogScreen().x, 300, 0.5f);
    EXPECT_NEAR(FrogScreen().y, 200, 0.5f);
    // Without "Aim" the pointer leads the frog itself, so the crosshair stays hidden.
    EXPECT_FALSE(frog->crosshairs->activeSelf());

    // Beyond the bounds: the frog stops at them, the recorded screen point is the pointer's own.
    FrameWithPointer({1279, 719});
    EXPECT_NEAR(FrogScreen().x, 1250, 0.5f);
    EXPECT_NEAR(FrogScreen().y, 690, 0.5f);
    EXPECT_FLOAT_EQ(frog->currentXScreenPosition, 1279);
    EXPECT_FLOAT_EQ(frog->currentYScreenPosition, 719);

    // A finger held still keeps the frog under it even after an axis pushed it away.
    engine::Input::SetMousePosition({500, 100});
    engine::Input::SetMouseButton(0, true);
    Frames(1);
    Axis("Move Horizontal", 1);
    // Three frames of full deflection would carry the frog 50 pixels, to about 550. Ending at 500
    // shows that the held button puts it back under the pointer although the pointer has not
    // moved.
    Frames(3);
    Axis("Move Horizontal", 0);
    engine::Input::SetMouseButton(0, false);
    EXPECT_NEAR(FrogScreen().x, 500, 0.5f);
    EXPECT_NEAR(FrogScreen().y, 100, 0.5f);
}

TEST_F(FrogTest, WhileAimingThePointerAndTheMovementAxesSteerTheCrosshair) {
    PlaceFrogAtScreen(kCentre);
    Hold("Aim", true);
    FrameWithPointer({200, 600});
    EXPECT_TRUE(frog->crosshairs->activeSelf());
    // Converts the position anew on each call, so the checks below follow the crosshair as it
    // moves.
    auto crossScreen = [&] { return Helpers::WorldToScreenPosition2D(frog->crosshairs->transform().position()); };
    EXPECT_NEAR(crossScreen().x, 200, 0.5f);
    // The pointer moved the crosshair alone: while aiming, the frog must keep its place.
    EXPECT_NEAR(FrogScreen().x, 640, 0.5f);

    Axis("Move Horizontal", 1);  // 1500 px/s on the crosshair, the frog stays
    // Six frames are 0.1 s, so the crosshair gains 150 pixels: 200 + 150 = 350.
    Frames(6);
    Axis("Move Horizontal", 0);
    EXPECT_NEAR(crossScreen().x, 350, 0.5f);
    EXPECT_NEAR(FrogScreen().x, 640, 0.5f);
    Axis("Move Vertical", 1);
    // Half a second would add 750 pixels to the 600 it starts from, so the crosshair meets the
    // same upper limit as the frog, 690.
    Frames(30);
    Axis("Move Vertical", 0);
    EXPECT_NEAR(crossScreen().y, 690, 0.5f);

    Hold("Aim", false);
    Frames(1);
    EXPECT_FALSE(frog->crosshairs->activeSelf());
    // Without "Aim" an aim axis places the crosshair a step away and hides it in the same frame.
    Axis("Aim Horizontal", 1);
    Frames(1);
    Axis("Aim Horizontal", 0);
    EXPECT_FALSE(frog->crosshairs->activeSelf());
}

TEST_F(FrogTest, ADodgeShiftsTheNextMovementBy200Pixels) {
    struct Case {
        float h, v;
        Vector2 expected;
    };
    // The jump of 200 comes on top of one ordinary step: to the right 640 + 16.7 + 200 = 856.7. It
    // takes its direction from the horizontal axis, and a vertical move still jumps sideways.
    const std::vector<Case> cases = {
        {1, 0, {640 + kStep + 200, 360}},
        {-1, 0, {640 - kStep - 200, 360}},
        {0, 1, {640 + 200, 360 + kStep}},  // purely vertical: to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
        PlaceFrogAtScreen(kCentre);
        Tap("Dodge");
        Frames(2);  // no axis deflected: the dodge waits
        EXPECT_NEAR(FrogScreen().x, 640, 0.5f);
        EXPECT_TRUE(frog->dodge);
        Axis("Move Horizontal", c.h);
        Axis("Move Vertical", c.v);
        // Exactly one frame, because a second one would add another step and the expected values
        // allow for one.
        Frames(1);
        Axis("Move Horizontal", 0);
        Axis("Move Vertical", 0);
        EXPECT_NEAR(FrogScreen().x, c.expected.x, 0.5f);
        EXPECT_NEAR(FrogScreen().y, c.expected.y, 0.5f);
        // The request is spent by the movement that used it; left set, it would shift later
        // movements as well.
        EXPECT_FALSE(frog->dodge);
    }
}

TEST_F(FrogTest, ADodgeWhileAimingJumpsToTheCrosshair) {
    PlaceFrogAtScreen(kCentre);
    Hold("Aim", true);
    FrameWithPointer({300, 500});
    // The tap has to come while "Aim" is still held, since that selects the jump to the crosshair.
    // This kind of dodge needs no deflected axis and does not wait for one.
    Tap("Dodge");
    Hold("Aim", false);
    EXPECT_NEAR(FrogScreen().x, 300, 0.5f);
    EXPECT_NEAR(FrogScreen().y, 500, 0.5f);
    EXPECT_FALSE(frog->dodge);
}

TEST_F(FrogTest, ASlashDashesToTheCrosshairAndBackWithTheSaberOn) {
    PlaceFrogAtScreen(kCentre);
    const engine::Vector3 start = frog->transform().position();
    Hold("Aim", true);
    // The way is 320 pixels across and 180 up, about 367 of the diagonal's 1469. At 0.2 s for a
    // full diagonal that makes 0.05 s out and the same back.
    FrameWithPointer({960, 540});  // a quarter of the screen's diagonal away: 0.05 s each way
    Hold("Fire", true);            // held through the slash and after it
    Frames(1);
    ASSERT_TRUE(frog->isSlashing);
    EXPECT_TRUE(frog->slashSaber->enabled());
    EXPECT_TRUE(frog->slashTrail->activeSelf());
    float farthest = 0;
    int frames = 0;
    // The cap of 30 frames turns a slash that never ends into a failed check instead of an endless
    // loop.
    while (frog->isSlashing && frames < 30) {
        Frames(1);
        ++frames;
        // Keeps the largest distance seen, because the turning point falls inside the loop and the
        // frog is back at its start when the loop ends. The expected peak is 960 - 640 = 320.
        farthest = std::max(farthest, FrogScreen().x - 640);
    }
    EXPECT_FALSE(frog->isSlashing);
    // 0.1 s is 6 frames; the other two leave room for the frames in which the routine starts and
    // ends.
    EXPECT_LE(frames, 8);  // 0.1 s in all, at 60 frames a second
    EXPECT_NEAR(farthest, 320, 0.5f);
    EXPECT_NEAR(frog->transform().position().x, start.x, 1e-3f);
    EXPECT_FALSE(frog->slashSaber->enabled());
    EXPECT_TRUE(frog->collider->isTrigger());  // as it was before the slash
    // The trail may outlast the dash a little, so it is checked a few frames later than the saber.
    Frames(3);
    EXPECT_FALSE(frog->slashTrail->activeSelf());
    EXPECT_FALSE(frog->isSlashing);  // holding "Fire" asks for nothing more; a new press does

    // Let go for a frame first, so that the tap counts as a new press.
    Hold("Fire", false);
    Frames(1);
    Tap("Fire");
    EXPECT_TRUE(frog->isSlashing);
    Hold("Aim", false);
}

TEST_F(FrogTest, ASlashOfNoLengthEndsAtOnce) {
    Hold("Aim", true);
    FrameWithPointer({400, 300});
    // Placed after the pointer has set the crosshair, so that both are on the same point. Slash
    // time grows with distance, so here it is zero and the slash has to finish within the tap.
    PlaceFrogAtScreen({400, 300});
    Tap("Fire");
    Hold("Aim", false);
    EXPECT_FALSE(frog->isSlashing);
    EXPECT_FALSE(frog->slashSaber->enabled());
    Frames(1);
    EXPECT_FALSE(frog->slashTrail->activeSelf());
}

TEST_F(FrogTest, FireStartsShotsAtTheWeaponsRateAndOpensTheMouth) {
    // Each shot of the basic gun is a shown copy of the bullet template, tagged as harmful.
    frog->bullet = engine::SceneObject::Create("bullet");
    frog->bullet->SetTag("munition");
    // The template stays hidden, and the first count of 1 shows that the tag search leaves it out.
    // A shown template would add one to each count.
    frog->bullet->SetActive(false);
    auto shots = [] { return engine::Scene::Active().FindAllWithTag("munition").size(); };
    Frames(30);  // more than one cadence without firing: the first shot is immediate
    Hold("Fire", true);
    Frames(1);
    EXPECT_EQ(shots(), 1u);
    EXPECT_TRUE(frog->bouche->activeSelf());
    EXPECT_TRUE(frog->dessusBouche->activeSelf());
    // Shots fall at about 0, 0.4 and 0.8 s. The fourth would be due at 1.2 s, after this second is
    // over.
    Frames(59);  // one second in all at 0.4 s a shot
    EXPECT_EQ(shots(), 3u);
    Hold("Fire", false);
    Frames(1);
    EXPECT_FALSE(frog->bouche->activeSelf());
    EXPECT_FALSE(frog->fingerTouch->activeSelf());

    // Paused: no shot, the timer still runs.
    engine::Time::timeScale = 0;
    Hold("Fire", true);
    // Half a second of real time. The timer can pass 0.4 here only if it ignores the time scale,
    // which is zero.
    Frames(30);
    Hold("Fire", false);
    EXPECT_EQ(shots(), 3u);
    EXPECT_GT(frog->munitionTimer, 0.4f);
}

TEST_F(FrogTest, WhileTheMenuIsOpenTheFrogIgnoresInput) {
    // Both ways of steering are tried below, because the menu has to block the axes and the
    // pointer alike.
    ui->isMenuOpen = true;
    PlaceFrogAtScreen(kCentre);
    Axis("Move Horizontal", 1);
    FrameWithPointer({100, 100});
    Frames(5);
    Axis("Move Horizontal", 0);
    EXPECT_NEAR(FrogScreen().x, 640, 0.5f);
}

// ---- contacts -----------------------------------------------------------------------------------------------

class FrogContactTest : public FrogTest {
protected:
    // Builds a fly's bullet that already overlaps the frog. Force is in hundredths of a full life,
    // so the default 5 takes 0.05. The scene owns the object, and the returned pointer is no
    // longer valid once a frame has run after its destruction.
    engine::SceneObject* Bullet(int force = 5) {
        engine::SceneObject* b = engine::SceneObject::Create("bulletDeMouche(Clone)");
        b->SetTag("bulletDeMouche");
        // Set off from the frog's centre, so that an impact marker shown at the bullet can be told
        // from one shown at the frog, yet near enough to overlap it.
        b->transform().SetPosition(frog->transform().position() + engine::Vector3{0.2f, 0.3f, 0});
        b->AddComponent<Munition>()->Force = force;
        auto* body = b->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* c = b->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.2f);
        c->SetIsTrigger(true);
        return b;
    }
    // Calls the contact handler itself, without waiting for a physics step, so the effects can be
    // checked on the next line. The object must already carry a collider.
    void Touch(engine::SceneObject* obj) { frog->OnTriggerEnter2D(obj->GetComponent<engine::Collider2D>()); }
    bool Red() const { return frog->flyingfrogSR->color == Color{1, 0, 0, 1}; }
};

TEST_F(FrogContactTest, AFlysBulletCostsLifeBlushesShakesAndVibrates) {
    struct Case {
        const char* what;
        bool training, shield, jumping;
        float life;
        bool blush, destroyed;
    };
    // Training still blushes, shakes and vibrates but keeps the life; the shield uses up the
    // bullet with no reaction at all; a jump leaves even the bullet alone.
    const std::vector<Case> cases = {
        {"plain", false, false, false, 0.95f, true, true},
        {"training: no life lost", true, false, false, 1.0f, true, true},
        {"shield: no harm", false, true, false, 1.0f, false, true},
        {"jumping: passes through", false, false, true, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frog->vieCounter = 1;
        life->fillAmount = 1;
        player->StopVibration();
        // Each case gets a fresh shake component, added after the reset and destroyed at the end,
        // so that a shake from one case cannot show up in the next.
        CameraShake::ResetForTests();
        auto* shake = camObject->AddComponent<CameraShake>();
        flow->trainingMode = c.training;
        flow->bonus2Activebouclierantibombe = c.shield;
        detector->isJumping = c.jumping;
        frog->impactDeBalle->SetActive(false);
        engine::SceneObject* bullet = Bullet();
        // Taken before the contact, as the bullet may be destroyed by it.
        const engine::Vector3 at = bullet->transform().position();
        Touch(bullet);
        EXPECT_FLOAT_EQ(frog->vieCounter, c.life);
        EXPECT_FLOAT_EQ(life->fillAmount, c.life);
        EXPECT_EQ(Red(), c.blush);
        EXPECT_EQ(shake->isShaking, c.blush);
        if (c.blush) {
            EXPECT_FLOAT_EQ(shake->shakeAmount, CameraShake::SHAKE_HARD_AMOUNT);
        }
        EXPECT_FLOAT_EQ(player->GetVibration(0), c.blush ? 0.5f : 0.0f);
        // Read before the next frame runs, while a bullet marked as destroyed can still be asked.
        EXPECT_EQ(bullet->destroyed(), c.destroyed);
        EXPECT_EQ(frog->impactDeBalle->activeSelf(), c.destroyed);
        if (c.destroyed) {
            EXPECT_NEAR(frog->impactDeBalle->transform().position().x, at.x, 1e-4f);
        }
        // Four frames are enough for the blush to end and the resting green to return.
        Frames(4);
        EXPECT_FALSE(Red());
        EXPECT_EQ(frog->flyingfrogSR->color, (Color{0, 1, 0, 1}));
        engine::Scene::Destroy(shake);
        // Only the jumping case leaves a bullet behind. The others are gone after the frames
        // above, so their pointer must not be used here.
        if (!c.destroyed) engine::Scene::Destroy(bullet);
        Frames(1);
    }
}

TEST_F(FrogContactTest, ABulletReachesTheFrogThroughThePhysics) {
    frog->vieCounter = 1;
    Bullet(10);
    // Three frames are 0.05 s, long enough for a physics step. A loss of exactly 0.1 also shows
    // that one bullet hurts once.
    Frames(3);
    EXPECT_FLOAT_EQ(frog->vieCounter, 0.9f);
}

TEST_F(FrogContactTest, TheGlassShieldFromItsButtonStopsABulletThroughThePhysics) {
    frog->vieCounter = 1;
    flow->nbBonus2 = 1;
    // The button's own handler raises the shield, so this covers the way from the stock of one
    // bonus to the flag that the contact reads.
    flow->uiBtnBonus2_onClick();
    ASSERT_TRUE(flow->bonus2Activebouclierantibombe);
    // A Ref turns empty when its object is destroyed, so it can still be tested after the frames,
    // which a plain pointer could not.
    engine::Ref<engine::SceneObject> bullet = Bullet(10);
    Frames(3);
    EXPECT_FLOAT_EQ(frog->vieCounter, 1);
    EXPECT_FALSE(bullet) << "the shield stops it";
}

TEST_F(FrogContactTest, LifeBarShowsLifeClampedAndBerserkBlushesBackToWhite) {
    frog->vieCounter = 0.03f;
    // Berserk changes the colour the blush returns to: white in place of green.
    frog->isBerserk = true;
    Touch(Bullet(5));
    // 0.03 - 0.05 = -0.02. The counter may go below zero, while the bar drawn from it stops at 0.
    EXPECT_FLOAT_EQ(frog->vieCounter, -0.02f);  // the flow controller ends the level, not the frog
    EXPECT_FLOAT_EQ(life->fillAmount, 0);
    Frames(4);
    EXPECT_EQ(frog->boucheSR->color, (Color{1, 1, 1, 1}));
}

TEST_F(FrogContactTest, ToxicSmokeCostsOneHundredthPerContactWhenItMayHurt) {
    engine::SceneObject* smoke = engine::SceneObject::Create("fumeeToxique");
    smoke->SetTag("fumeeToxique");
    engine::SceneObject* other = engine::SceneObject::Create("flame");
    frog->OnParticleCollision(smoke);
    frog->OnParticleCollision(smoke);
    // An object without the smoke's tag costs nothing, so two of the three contacts count: 1 - 2 *
    // 0.01 = 0.98.
    frog->OnParticleCollision(other);
    EXPECT_NEAR(frog->vieCounter, 0.98f, 1e-6f);
    EXPECT_NEAR(life->fillAmount, 0.98f, 1e-6f);
    EXPECT_TRUE(Red());
    // Smoke blushes the frog like a bullet but neither shakes the camera nor vibrates, as its
    // contacts may repeat from frame to frame.
    EXPECT_FALSE(CameraShake::Instance()->isShaking);
    EXPECT_FLOAT_EQ(player->GetVibration(0), 0);

    struct Case {
        const char* what;
        bool Deroulement::*flag;
    };
    for (const Case& c :
         {Case{"training", &Deroulement::trainingMode}, Case{"finished", &Deroulement::niveauTermine},
          Case{"paused", &Deroulement::jeuEnPause}, Case{"shield", &Deroulement::bonus2Activebouclierantibombe}}) {
        SCOPED_TRACE(c.what);
        // One flag at a time, cleared again below, so each is shown to be enough by itself to keep
        // the life at 0.98.
        flow->*c.flag = true;
        frog->OnParticleCollision(smoke);
        EXPECT_NEAR(frog->vieCounter, 0.98f, 1e-6f);
        flow->*c.flag = false;
    }
    detector->isJumping = true;
    frog->OnParticleCollision(smoke);
    EXPECT_NEAR(frog->vieCounter, 0.98f, 1e-6f);
}

// The cloud a toxic fly leaves reaches the frog through its particles, though the frog's collider is a trigger.
TEST_F(FrogContactTest, ToxicSmokeReachesTheFrogThroughItsParticles) {
    frog->vieCounter = 1;
    engine::SceneObject* smoke = engine::SceneObject::Create("fumeeToxique");
    smoke->SetTag("fumeeToxique");
    smoke->transform().SetPosition(frog->transform().position());
    auto* ps = smoke->AddComponent<engine::ParticleSystem>();
    // No speed and no steady emission: the five particles stay where they were emitted, on top of
    // the frog, for the whole test.
    ps->startSpeed = 0;
    ps->rateOverTime = 0;
    ps->sendCollisionMessages = true;
    ps->Emit(5);
    auto* sender = smoke->AddComponent<ParticleCollisionSender>();
    sender->hitTriggers = true;
    Frames(3);
    // Five particles touch the frog but make one hit, so the cost does not grow with the density
    // of the cloud.
    EXPECT_EQ(sender->lastHits, 1);
    EXPECT_LT(frog->vieCounter, 1.0f);
    // Three frames should cost 0.03. The tolerance admits one frame more or less, depending on
    // when the first contact is reported.
    EXPECT_NEAR(frog->vieCounter, 1.0f - 0.01f * 3, 0.011f) << "one hundredth a frame in the cloud";

    sender->hitTriggers = false;  // as the flame's: triggers are not its business
    const float life = frog->vieCounter;
    Frames(3);
    EXPECT_EQ(frog->vieCounter, life);
}

TEST_F(FrogContactTest, WeaponLoadsAddTheirAmmunition) {
    auto* munitions = MunitionsManager::Instance();
    // Close to the limit on purpose: a load of 20 would make 1010, which has to be cut to 999.
    munitions->nbMunitions004 = 990;
    struct Case {
        ArmeEnum type;
        int32_t MunitionsManager::*stock;
        int32_t expected;
    };
    for (const Case& c : {Case{ArmeEnum::Arme_002, &MunitionsManager::nbMunitions002, 200},
                          Case{ArmeEnum::Arme_003, &MunitionsManager::nbMunitions003, 100},
                          Case{ArmeEnum::Arme_004, &MunitionsManager::nbMunitions004, 999},  // capped
                          Case{ArmeEnum::Arme_BombPackante, &MunitionsManager::nbBombPackantes, 5}}) {
        engine::SceneObject* load = engine::SceneObject::Create("Arme_load");
        load->AddComponent<ArmeLoad>()->Type = c.type;
        // Touch looks the contact up through the object's collider, so the load needs one.
        load->AddComponent<engine::CircleCollider2D>();
        Touch(load);
        EXPECT_TRUE(load->destroyed());
        EXPECT_EQ(munitions->*c.stock, c.expected);
    }
    // Asked directly, as these two are not in the table above. A load can have a quantity, 3 for
    // Arme_006, without any stock to put it in.
    EXPECT_EQ(RobotFrog::LoadQuantity(ArmeEnum::Arme_001), 20);
    EXPECT_EQ(RobotFrog::LoadQuantity(ArmeEnum::Arme_006), 3);
}

TEST_F(FrogContactTest, PickupsBouncingIntoTheFrogAreCaughtOnceThroughThePhysics) {
    auto* munitions = MunitionsManager::Instance();
    // All nine stocks are compared at once, so a pickup that adds to the wrong one fails as surely
    // as one that adds nothing.
    struct Stocks {
        int32_t a002, a003, a004, a005, packing, b1, b2, b3, b4;
        bool operator==(const Stocks&) const = default;
    };
    auto stocks = [&] {
        return Stocks{munitions->nbMunitions002,
                      munitions->nbMunitions003,
                      munitions->nbMunitions004,
                      munitions->nbMunitions005,
                      munitions->nbBombPackantes,
                      flow->nbBonus1,
                      flow->nbBonus2,
                      flow->nbBonus3,
                      flow->nbBonus4};
    };
    // A pickup as the factory makes it: a dynamic body without gravity and a trigger circle.
    auto pickup = [&](const std::string& name) {
        engine::SceneObject* obj = engine::SceneObject::Create(name + "_0d6f7c1e-8a3b-4c55-9e21-7b4f0a9d2c63");
        // Kept hidden until its load or bonus component is in place; otherwise the frog could
        // touch it before it has a type.
        obj->SetActive(false);
        obj->transform().SetPosition(frog->transform().position() + engine::Vector3{0.3f, 0.2f, 0});
        auto* body = obj->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(0);
        auto* circle = obj->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(0.5f);
        circle->SetIsTrigger(true);
        return obj;
    };
    struct Case {
        const char* name;
        std::optional<ArmeEnum> load;
        std::optional<BonusEnum> bonus;
        Stocks after;
    };
    // Each case adds to what the ones before gave. Arme_006 has no count: its load changes nothing.
    const std::vector<Case> cases = {
        {"Bonus_003", {}, BonusEnum::Bonus_003, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"Bonus_001", {}, BonusEnum::Bonus_001, {0, 0, 0, 0, 0, 1, 0, 1, 0}},
        {"Arme_BombPackante", ArmeEnum::Arme_BombPackante, {}, {0, 0, 0, 0, 5, 1, 0, 1, 0}},
        {"Arme_006", ArmeEnum::Arme_006, {}, {0, 0, 0, 0, 5, 1, 0, 1, 0}},
        {"Arme_005", ArmeEnum::Arme_005, {}, {0, 0, 0, 5, 5, 1, 0, 1, 0}},
        {"Arme_003", ArmeEnum::Arme_003, {}, {0, 100, 0, 5, 5, 1, 0, 1, 0}},
        {"Bonus_003", {}, BonusEnum::Bonus_003, {0, 100, 0, 5, 5, 1, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* obj = pickup(c.name);
        if (c.load) obj->AddComponent<ArmeLoad>()->Type = *c.load;
        if (c.bonus) obj->AddComponent<Bonus>()->TypeBonus = *c.bonus;
        const engine::Ref<engine::SceneObject> caught = obj;
        obj->SetActive(true);
        // The pickup overlaps the frog from the start and has several physics steps to report it.
        // The totals still have to grow by a single catch.
        Frames(4);
        EXPECT_FALSE(caught);
        EXPECT_TRUE(stocks() == c.after);
    }
    // A second touch in the frame it was caught finds it spent.
    engine::SceneObject* obj = pickup("Arme_004");
    obj->AddComponent<ArmeLoad>()->Type = ArmeEnum::Arme_004;
    Touch(obj);
    // No frame runs in between, so the object still exists, already marked as destroyed. Counting
    // it twice would give 40 and not 20.
    Touch(obj);
    EXPECT_EQ(munitions->nbMunitions004, 20);
}

TEST_F(FrogContactTest, ReinitStopsVibrationAndHidesMouthAndTouchMarker) {
    frog->VibrateHard(5);
    frog->bouche->SetActive(true);
    frog->fingerTouch->SetActive(true);
    frog->malade = true;
    // Reinitialising clears the illness and the shown parts but must leave the life as it is,
    // hence a value that is neither empty nor full.
    frog->vieCounter = 0.5f;
    frog->ReinitFrog();
    EXPECT_FLOAT_EQ(player->GetVibration(0), 0);
    EXPECT_FALSE(frog->bouche->activeSelf());
    EXPECT_FALSE(frog->fingerTouch->activeSelf());
    EXPECT_FALSE(frog->malade);
    EXPECT_FLOAT_EQ(frog->vieCounter, 0.5f);
}

TEST_F(FrogTest, TheFuryButtonIsInteractableOnlyWithAFullBar) {
    auto* fury = engine::SceneObject::Create("BarreDeFureur")->AddComponent<engine::Image>();
    auto* button = engine::SceneObject::Create("uiBtnBarreFureur")->AddComponent<engine::Button>();
    frog->BarreDeFureur = fury;
    frog->uiBtnBarreFureur = button;
    // 0.999 shows that nearly full is not enough, and 0.5 after 1.0 that the button is switched
    // off again when the bar drops.
    for (float fill : {0.0f, 0.999f, 1.0f, 0.5f}) {
        fury->fillAmount = fill;
        Frames(1);
        EXPECT_EQ(button->interactable(), fill == 1.0f) << fill;
    }
}

TEST_F(FrogTest, EachGunSetsItsThreeSoundLayers) {
    // The samples are all silent. What matters is that each clip is an object of its own, because
    // the checks compare pointers.
    auto clip = [](const char* name) { return engine::AudioClip::Create(name, 1, 22050, std::vector<int16_t>(64)); };
    frog->bulletDing_clip = clip("gun");
    frog->bulletRicochetDing_clip = clip("ricochet");
    frog->flameDing_clip = clip("flame");
    frog->desintegrationDing_clip = clip("desintegration");
    frog->laserDing_clip = clip("laser");
    frog->laser2Ding_clip = clip("laser2");
    frog->laser3Ding_clip = clip("laser3");
    struct Case {
        ArmeEnum arme;
        std::shared_ptr<engine::AudioClip> a, b, c;
        float volume, volumeBis;
    };
    // The basic gun comes last, after two guns with three layers, so a third clip left over from
    // them would be noticed: it has to be set back to null.
    const std::vector<Case> cases = {
        {ArmeEnum::Arme_002, frog->bulletDing_clip, frog->bulletRicochetDing_clip, nullptr, 0.2f, 0.5f},
        {ArmeEnum::Arme_003, frog->flameDing_clip, frog->desintegrationDing_clip, nullptr, 0.7f, 0.7f},
        {ArmeEnum::Arme_004, frog->laserDing_clip, frog->laser2Ding_clip, frog->laser3Ding_clip, 0.5f, 0.5f},
        {ArmeEnum::Arme_BombPackante, frog->laserDing_clip, frog->laser2Ding_clip, frog->laser3Ding_clip, 0.5f, 0.5f},
        {ArmeEnum::Arme_001, frog->bulletDing_clip, frog->bulletRicochetDing_clip, nullptr, 0.2f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.arme));
        frog->SetWeaponSoundEffect(c.arme);
        EXPECT_EQ(frog->munitionDingAudioSource->clip, c.a);
        EXPECT_EQ(frog->munitionBisDingAudioSource->clip, c.b);
        EXPECT_EQ(frog->munitionTerDingAudioSource->clip, c.c);
        EXPECT_FLOAT_EQ(frog->munitionDingAudioSource->volume, c.volume);
        // The third source gets the second volume even for guns that leave it without a clip.
        EXPECT_FLOAT_EQ(frog->munitionTerDingAudioSource->volume, c.volumeBis);
        EXPECT_EQ(frog->munitionDingAudioSource->priority, 2);
    }
}

}  // namespace
}  // namespace Korvane::Tessalon::playertest
