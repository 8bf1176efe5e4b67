// The jump (double tap, "Jump", its rise, hold, fall and time-out) and the bombs that hit or pass the frog.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "game/economy/StuffManager.h"
#include "game/player/Explosion.h"
#include "tests/game/player/FrogFixture.h"

namespace Korvane::Tessalon::playertest {
namespace {

// Completes the fixture's frog with what the bomb detector needs: collider, sprites, sounds and an
// explosion. The detector is switched on once they are all in place. Bombs reach it by a direct
// call to its trigger handler, except in the last test, which lets the physics do it.
class DetecteurBombeTest : public FrogTest {
protected:
    void SetUp() override {
        FrogTest::SetUp();
        // With a fixed sixtieth of a second a frame, the tests can count time in frames.
        engine::Time::simulatedDelta = 1.0f / 60;
        engine::SceneObject* f = frog->sceneObject();
        detector->collider = f->GetComponent<engine::Collider2D>();
        detector->flyingfrogSR = frog->flyingfrogSR;
        detector->ventremask = frog->ventre_maskSR->sceneObject();
        detector->bouche = frog->bouche;
        detector->bouchedessus = frog->dessusBouche;
        // Two separate empty sprites: the tests compare the pointers to see which one the frog
        // wears.
        detector->jumpingFrog = std::make_shared<engine::Sprite>();
        detector->flyingFrog = std::make_shared<engine::Sprite>();
        frog->flyingfrogSR->sprite = detector->flyingFrog;
        auto clip = [](const char* name) {
            // 22050 samples at 22050 a second make one second of silence.
            return engine::AudioClip::Create(name, 1, 22050, std::vector<int16_t>(22050));
        };
        detector->audiosrcBomb = f->AddComponent<engine::AudioSource>();
        detector->audiosrcDodge = f->AddComponent<engine::AudioSource>();
        for (auto* s : {detector->audiosrcBomb.get(), detector->audiosrcDodge.get()}) s->playOnAwake = false;
        detector->bombIncoming = clip("vol");
        detector->bombAvoided = clip("sf-crowd8");
        detector->audiosrcDodge->clip = detector->bombAvoided;
        expl = engine::SceneObject::Create("Explosion", f)->AddComponent<Explosion>();
        // With its behaviour off nothing takes the request back, so mustExplode stays readable
        // after a hit.
        expl->SetEnabled(false);  // only asked to go off here
        detector->expl = expl;
        // The start-up waits for the loading screen this scene has not; the fields above stand for it.
        detector->SetEnabled(true);
        PlaceFrogAtScreen({640, 200});
        Frames(1);
    }

    float Scale() const { return frog->transform().localScale().x; }
    // A press (and release on the next frame) of the pointer at a screen point.
    void TapAt(engine::Vector2 at) {
        // BeginFrame opens the input of a new frame, so it must come before the button changes and
        // the frame must run after them.
        engine::Input::BeginFrame();
        engine::Input::SetMousePosition(at);
        engine::Input::SetMouseButton(0, true);
        engine::Frame::Run();
        engine::Input::BeginFrame();
        engine::Input::SetMouseButton(0, false);
        engine::Frame::Run();
    }
    engine::SceneObject* Bomb() {
        engine::SceneObject* b = engine::SceneObject::Create("bombe(Clone)");
        // Half a unit above the frog's centre, well inside its circle of radius 1.
        b->transform().SetPosition(frog->transform().position() + engine::Vector3{0, 0.5f, 0});
        b->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        return b;
    }
    // Skips the physics step, so the result can be checked at once, before a frame changes
    // anything.
    void Touch(engine::SceneObject* bomb) { detector->OnTriggerEnter2D(bomb->GetComponent<engine::Collider2D>()); }
    bool Red() const { return frog->flyingfrogSR->color == engine::Color{1, 0, 0, 1}; }

    Explosion* expl = nullptr;
};

TEST_F(DetecteurBombeTest, TwoTapsOnTheFrogWithinHalfASecondJump) {
    frog->SetEnabled(false);  // it would come to the finger
    // The tapsLeft field is the number of taps still waiting for a partner after the last one: a
    // pair that made a jump is used up and leaves 0.
    struct Case {
        const char* what;
        std::vector<int> gaps;  // frames between taps (each tap takes two frames)
        bool onFrog;
        bool jumps;
        int tapsLeft;
    };
    // A tap itself takes two frames, so a gap of 34 puts 36 frames, or 0.6 s, between two presses,
    // past the limit. A gap of 10 makes 0.2 s.
    const std::vector<Case> cases = {
        {"two quick taps", {10}, true, true, 0},
        {"the second 0.6 s later", {34}, true, false, 1},
        {"three quick taps: one jump, the third pending", {4, 4}, true, true, 1},
        {"two taps beside the frog", {10}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 300 pixels are more than eight units, far outside the frog's radius of one.
        const engine::Vector2 at = c.onFrog ? FrogScreen() : FrogScreen() + engine::Vector2{300, 0};
        TapAt(at);
        EXPECT_EQ(detector->tapCount, c.onFrog ? 1 : 0);
        bool jumped = false;
        for (int gap : c.gaps) {
            Frames(gap);
            TapAt(at);
            // Looked at after each tap and remembered, because in the row of three taps the jump
            // comes from the second.
            jumped = jumped || detector->isJumping;
        }
        EXPECT_EQ(jumped, c.jumps);
        EXPECT_EQ(detector->tapCount, c.tapsLeft);
        // A second and a half covers the longest jump and the half second that a single tap waits.
        Frames(90);  // lands, and any pending tap runs out
        EXPECT_FALSE(detector->isJumping);
        EXPECT_EQ(detector->tapCount, 0);
    }
}

TEST_F(DetecteurBombeTest, APressOnTheFrogIsHeldUntilTheButtonGoesUp) {
    engine::Input::BeginFrame();
    engine::Input::SetMousePosition(FrogScreen());
    engine::Input::SetMouseButton(0, true);
    engine::Frame::Run();
    EXPECT_TRUE(detector->frogTapped);
    Frames(3);  // still held
    EXPECT_TRUE(detector->frogTapped);
    // Four frames with the button down are still one tap; otherwise a long press would make the
    // frog jump.
    EXPECT_EQ(detector->tapCount, 1);
    // The button is still down here: leaving the frog is enough to end the hold.
    FrameWithPointer(FrogScreen() + engine::Vector2{300, 0});  // dragged off the frog
    EXPECT_FALSE(detector->frogTapped);
    engine::Input::BeginFrame();
    engine::Input::SetMouseButton(0, false);
    engine::Frame::Run();
    EXPECT_FALSE(detector->frogTapped);
}

// Follows one jump by counting frames: 10 to rise, held up to frame 30, then the fall. The sprites
// of the frog and its gloves, and the height of belly and mouth, must change at the start and come
// back on landing.
TEST_F(DetecteurBombeTest, TheJumpGrowsToTwiceTheSizeHoldsAndLandsWithTheGlovesOnAndOff) {
    StuffManager* stuff = StuffManager::Instance();
    stuff->glovesSR = Layer(frog->sceneObject(), "glovesSR");
    stuff->glovesMirrorSR = Layer(frog->sceneObject(), "glovesMirrorSR");
    stuff->gloves_normal = std::make_shared<engine::Sprite>();
    stuff->gloves_jumping = std::make_shared<engine::Sprite>();
    // The gloves must be worn for the detector to have something to swap.
    stuff->equipment.Set(StuffCategoryEnum::gloves, "boxing_gloves");
    stuff->glovesSR->sprite = stuff->glovesMirrorSR->sprite = stuff->gloves_normal;

    Tap("Jump");
    ASSERT_TRUE(detector->isJumping);
    EXPECT_EQ(frog->flyingfrogSR->sprite, detector->jumpingFrog);
    EXPECT_EQ(stuff->glovesSR->sprite, stuff->gloves_jumping);
    EXPECT_EQ(stuff->glovesMirrorSR->sprite, stuff->gloves_jumping);
    EXPECT_NEAR(detector->ventremask->transform().localPosition().y, 0.33f, 1e-5f);
    EXPECT_NEAR(frog->bouche->transform().localPosition().y, 0.33f, 1e-5f);
    // The frame of the tap is the first step, so with these nine the size goes from 1 by ten steps
    // of 0.1 to 2.
    Frames(9);  // ten frames of 0.1 each
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    Frames(15);  // held until half a second
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    // This is frame 26, still inside the hold.
    Tap("Jump");  // no second jump in the air
    EXPECT_TRUE(detector->isJumping);
    Frames(30);
    // 56 frames have passed, or 0.93 s. That is short of the one second time-out, so the jump
    // landed by its own routine.
    EXPECT_FALSE(detector->isJumping);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(frog->flyingfrogSR->sprite, detector->flyingFrog);
    EXPECT_EQ(stuff->glovesSR->sprite, stuff->gloves_normal);
    EXPECT_EQ(stuff->glovesMirrorSR->sprite, stuff->gloves_normal);
    EXPECT_FLOAT_EQ(detector->ventremask->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(detector->isJumpingTimer, 0.0f);
}

TEST_F(DetecteurBombeTest, ABerserkJumpRisesFromTheKingSizeToTwiceItAndLandsThere) {
    frog->isBerserk = true;
    frog->transform().SetLocalScale(Constantes::kingsize);
    Tap("Jump");
    // 21 frames in, the rise is over and the hold is not.
    Frames(20);
    EXPECT_NEAR(Scale(), 3.0f, 1e-5f);
    Frames(60);
    EXPECT_FALSE(detector->isJumping);
    // The landing must return to the size the jump started from; a fixed 1 would shrink a berserk
    // frog.
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
}

TEST_F(DetecteurBombeTest, AJumpWhoseRoutineStoppedLandsOnTheOneSecondTimeOut) {
    Tap("Jump");
    // With the routine gone nothing brings the frog down step by step, and the time-out alone can
    // restore size and sprite.
    detector->StopRoutine("Jump");
    Frames(55);  // 0.92 s in the air
    EXPECT_TRUE(detector->isJumping);
    // 62 frames in all are 1.03 s, just past the limit.
    Frames(6);
    EXPECT_FALSE(detector->isJumping);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(frog->flyingfrogSR->sprite, detector->flyingFrog);
}

TEST_F(DetecteurBombeTest, PauseFreezesTheJumpAndTheBombSoundsAndResumeGoesOn) {
    // Both sounds are started first, so the pause has something to stop and the resume something
    // to continue.
    detector->PlaySoundIncoming();
    detector->PlaySoundAvoided();
    Tap("Jump");
    Frames(4);
    const float scale = Scale(), timer = detector->isJumpingTimer;
    flow->jeuEnPause = true;
    Frames(1);
    EXPECT_TRUE(detector->audiosrcBomb->isPaused());
    EXPECT_TRUE(detector->audiosrcDodge->isPaused());
    Frames(120);  // two seconds: past any time-out
    EXPECT_TRUE(detector->isJumping);
    // Compared with the value from before the pause: not even the first paused frame may add to
    // it.
    EXPECT_FLOAT_EQ(detector->isJumpingTimer, timer);
    EXPECT_NEAR(Scale(), scale + 0.1f, 1e-5f);  // the step under way when the pause came
    flow->jeuEnPause = false;
    Frames(1);
    EXPECT_TRUE(detector->audiosrcBomb->isPlaying());
    EXPECT_TRUE(detector->audiosrcDodge->isPlaying());
    Frames(60);
    EXPECT_FALSE(detector->isJumping);
}

TEST_F(DetecteurBombeTest, ABombHitsAGroundedFrogAndPassesAJumpingOne) {
    // The first three flags set the scene and the other six are what must be seen right after the
    // touch.
    struct Case {
        const char* what;
        bool training, shield, jumping;
        bool bombed, blush, explodes, destroyed, shieldAfter, dodgeSound;
    };
    // Being in the air comes before the shield: the last row keeps it, because a bomb that passes
    // costs nothing. Training spares the cost but not the blush or the blast.
    const std::vector<Case> cases = {
        {"grounded", false, false, false, true, true, true, true, false, false},
        {"training: blush and blast, no cost", true, false, false, false, true, true, true, false, false},
        {"shielded: the shield goes instead", false, true, false, false, false, true, true, false, false},
        {"jumping: it falls on past", false, false, true, false, false, false, false, false, true},
        {"jumping with the shield: kept", false, true, true, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flow->trainingMode = c.training;
        flow->hasBeenBombed = false;
        flow->bonus2Activebouclierantibombe = c.shield;
        // Set directly, without a jump, since the touch asks for nothing else.
        detector->isJumping = c.jumping;
        expl->mustExplode = false;
        detector->audiosrcDodge->Stop();
        engine::SceneObject* bomb = Bomb();
        Touch(bomb);
        EXPECT_EQ(flow->hasBeenBombed, c.bombed);
        EXPECT_EQ(Red(), c.blush);
        EXPECT_EQ(expl->mustExplode, c.explodes);
        EXPECT_EQ(bomb->destroyed(), c.destroyed);
        EXPECT_EQ(flow->bonus2Activebouclierantibombe, c.shieldAfter);
        EXPECT_EQ(detector->audiosrcDodge->isPlaying(), c.dodgeSound);
        detector->isJumping = false;
        // A bomb that passed still overlaps the frog, which now counts as grounded. It has to go
        // before the next frames, or the physics could report a hit.
        if (!c.destroyed) engine::Scene::Destroy(bomb);
        // Time for the blush to fade: the shielded row expects no red right after a row that ends
        // red.
        Frames(4);
    }
}

// No frame runs between the two touches, so the shield has to be gone as soon as the first is
// handled. If it were cleared later, it would stop both.
TEST_F(DetecteurBombeTest, TheShieldTakesOneBombOfTwoInAFrame) {
    flow->bonus2Activebouclierantibombe = true;
    Touch(Bomb());
    Touch(Bomb());
    EXPECT_FALSE(flow->bonus2Activebouclierantibombe);
    EXPECT_TRUE(flow->hasBeenBombed);
}

TEST_F(DetecteurBombeTest, OnlyObjectsNamedAsFallingBombsCount) {
    engine::SceneObject* grenade = Bomb();
    // Apart from the name this is the same object as in the other tests, so the name alone
    // decides.
    grenade->SetName("grenadeArme005(Clone)");  // the frog's own bomb on its way up
    Touch(grenade);
    EXPECT_FALSE(flow->hasBeenBombed);
    EXPECT_FALSE(grenade->destroyed());
}

TEST_F(DetecteurBombeTest, AFallingBombReachesTheFrogThroughThePhysics) {
    engine::SceneObject* bomb = Bomb();
    const engine::Ref<engine::SceneObject> alive = bomb;
    auto* body = bomb->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    bomb->transform().SetPosition(frog->transform().position() + engine::Vector3{0, 4, 0});
    // 20 units a second over 20 frames is about 6.7 units, more than the 4 between bomb and frog,
    // so they are sure to meet.
    body->SetVelocity({0, -20});
    Frames(20);
    EXPECT_TRUE(flow->hasBeenBombed);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace Korvane::Tessalon::playertest
