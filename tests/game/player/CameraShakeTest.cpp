/*
 * Checks two kinds of feedback, camera shakes and controller vibrations, under the same rule of
 * precedence: a weaker request leaves a stronger one alone. Shakes are read from the camera's
 * distance to its resting place and from the shake's own fields, vibrations from motor 0 of the
 * input player. The two clocks differ: a shake runs down in game time and a vibration in real
 * time, so some tests halve the time scale to tell them apart. The player's options and the pause
 * are tested as well.
 */
#include <functional>
#include <string>
#include <vector>

#include "FrogFixture.h"
#include "game/persistence/PlayerOptions.h"

namespace Korvane::Tessalon::playertest {
namespace {

class CameraShakeTest : public FrogTest {
protected:
    void SetUp() override {
        FrogTest::SetUp();
        // The camera already stands at its resting place here, and the shake has to take that
        // place as its origin as soon as it is added.
        shake = camObject->AddComponent<CameraShake>();
    }
    engine::Vector3 Offset() const { return camObject->transform().localPosition() - rest; }
    CameraShake* shake = nullptr;
    // Must equal the local position the fixture gives the camera, or Offset would report a shift
    // on a still camera.
    const engine::Vector3 rest{0, 0, -10};
};

TEST_F(CameraShakeTest, IdleUntilAskedThenShakesWithinItsRadiusForOneSecond) {
    EXPECT_FALSE(shake->enabled());
    EXPECT_EQ(shake->originalPos, rest);
    shake->ShakeHard();
    float largest = 0;
    int frames = 0;
    // The limit of 200 frames makes a shake that never ends fail the test and not hang it.
    while (shake->isShaking && frames < 200) {
        Frames(1);
        ++frames;
        largest = std::max(largest, Offset().Magnitude());
        EXPECT_LE(Offset().Magnitude(), CameraShake::SHAKE_HARD_AMOUNT + 1e-5f);
    }
    // Without this a shake that leaves the camera still would pass the check on the radius.
    EXPECT_GT(largest, 0.0f);
    EXPECT_NEAR(frames, 61, 1);  // 60 frames of shaking, then the frame that puts it back
    EXPECT_EQ(camObject->transform().localPosition(), rest);
    EXPECT_FALSE(shake->enabled());
}

TEST_F(CameraShakeTest, ThePlayersScreenShakeOptionOffKeepsTheCameraStill) {
    PlayerOptions::Current().isScreenShakeAllowed = false;
    shake->ShakeHarder();
    Frames(10);
    EXPECT_FALSE(shake->isShaking);
    EXPECT_EQ(camObject->transform().localPosition(), rest);
    PlayerOptions::Current().isScreenShakeAllowed = true;
    shake->ShakeHarder();
    Frames(2);
    EXPECT_TRUE(shake->isShaking);
}

TEST_F(CameraShakeTest, TheShakeRunsDownInGameTime) {
    engine::Time::timeScale = 0.5f;
    shake->Shake();
    Frames(100);  // 0.83 s of game time
    EXPECT_TRUE(shake->isShaking);
    // 125 frames at half speed are 1.04 s of game time, just past the one second a shake lasts.
    Frames(25);
    EXPECT_FALSE(shake->isShaking);
}

// The second request comes half way through the first. The amount tells which of the two is in
// force, and the time left tells whether the shake began anew.
TEST_F(CameraShakeTest, AWeakerRequestNeverInterruptsAStrongerOne) {
    struct Case {
        const char* what;
        std::function<void(CameraShake&)> first, second;
        float amount;
        bool restarted;
    };
    // The amounts expected are 0.1 for medium, 0.15 for hard and 0.3 for harder. An equal request
    // counts as strong enough to start over.
    const std::vector<Case> cases = {
        {"medium during hard", &CameraShake::ShakeHard, &CameraShake::ShakeMedium, 0.15f, false},
        {"hard during medium", &CameraShake::ShakeMedium, &CameraShake::ShakeHard, 0.15f, true},
        {"equal restarts", &CameraShake::ShakeMedium, &CameraShake::ShakeMedium, 0.1f, true},
        {"harder during hard", &CameraShake::ShakeHard, &CameraShake::ShakeHarder, 0.3f, true},
        {"light during harder", &CameraShake::ShakeHarder, &CameraShake::Shake, 0.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.first(*shake);
        Frames(30);
        // About half a second is left here, clearly different from the full second of a restart.
        const float left = shake->shakeDuration;
        c.second(*shake);
        EXPECT_FLOAT_EQ(shake->shakeAmount, c.amount);
        EXPECT_FLOAT_EQ(shake->shakeDuration, c.restarted ? 1.0f : left);
        // Long enough for a restarted shake of 60 frames to end, so the next row begins with the
        // camera at rest.
        Frames(70);
        EXPECT_FALSE(shake->isShaking);
    }
}

TEST_F(CameraShakeTest, PausingEndsAShakeAtOnce) {
    shake->ShakeHarder();
    Frames(5);
    flow->jeuEnPause = true;
    // A request made during the pause must not keep the shake alive either.
    shake->ShakeHarder();
    Frames(1);
    EXPECT_FALSE(shake->isShaking);
    EXPECT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(camObject->transform().localPosition(), rest);
}

// ---- vibration ----------------------------------------------------------------------------------------------

TEST_F(CameraShakeTest, AWeakerVibrationNeverInterruptsAStrongerOne) {
    // The level is what motor 0 must show after both requests. No frame runs between them, so
    // neither can run out first.
    struct Case {
        const char* what;
        std::function<void(RobotFrog&)> first, second;
        float level;
    };
    // The first two rows swap the same pair and expect 0.5 both times, so the order of the
    // requests does not matter, only their strength.
    const std::vector<Case> cases = {
        {"flame during medium", [](RobotFrog& f) { f.VibrateMedium(0.5f); },
         [](RobotFrog& f) { f.Vibrate(ArmeEnum::Arme_003); }, 0.5f},
        {"medium during flame", [](RobotFrog& f) { f.Vibrate(ArmeEnum::Arme_003); },
         [](RobotFrog& f) { f.VibrateMedium(0.5f); }, 0.5f},
        {"laser during fast gun", [](RobotFrog& f) { f.Vibrate(ArmeEnum::Arme_002); },
         [](RobotFrog& f) { f.Vibrate(ArmeEnum::Arme_004); }, 0.5f},
        {"low during hard", [](RobotFrog& f) { f.VibrateHard(1); }, [](RobotFrog& f) { f.VibrateLow(1); }, 1.0f},
        {"basic gun never vibrates", [](RobotFrog&) {}, [](RobotFrog& f) { f.Vibrate(ArmeEnum::Arme_001); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the level of the row before; the last row expects 0 right after one that ends at
        // 1.
        player->StopVibration();
        c.first(*frog);
        c.second(*frog);
        EXPECT_FLOAT_EQ(player->GetVibration(0), c.level);
        EXPECT_FLOAT_EQ(frog->CurrentVibrationLevel(), c.level);
    }
}

TEST_F(CameraShakeTest, VibrationsLastTheirDurationInRealTime) {
    struct Case {
        const char* what;
        std::function<void(RobotFrog&)> request;
        int framesOn;
    };
    const std::vector<Case> cases = {
        {"bullet hit, 0.5 s", [](RobotFrog& f) { f.VibrateMedium(0.5f); }, 30},
        {"laser shot, 0.2 s", [](RobotFrog& f) { f.Vibrate(ArmeEnum::Arme_004); }, 12},
        {"bomb, 1 s", [](RobotFrog& f) { f.VibrateHard(1); }, 60},
    };
    // Were the time counted in game time, the half second of the first row would last 60 frames
    // and not 30.
    engine::Time::timeScale = 0.5f;  // game time does not matter
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->StopVibration();
        c.request(*frog);
        // One frame short of the end it must still vibrate, and two frames later, one past the
        // end, it must be still. For 0.2 s that means on after 11 frames and off after 13.
        Frames(c.framesOn - 1);
        EXPECT_GT(player->GetVibration(0), 0);
        Frames(2);
        EXPECT_EQ(player->GetVibration(0), 0);
    }
}

TEST_F(CameraShakeTest, NothingVibratesWhenTheOptionIsOff) {
    flow->isVibrationAllowed = false;
    frog->VibrateHard(1);
    frog->VibrateMedium(1);
    frog->VibrateLow(1);
    // The table of strengths above shows this weapon at 0.5 with the option on, so its silence
    // here is due to the option.
    frog->Vibrate(ArmeEnum::Arme_004);
    EXPECT_EQ(player->GetVibration(0), 0);
}

}  // namespace
}  // namespace Korvane::Tessalon::playertest
