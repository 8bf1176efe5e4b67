// The four in-level bonuses on the flow's level scene: what each use costs and refuses, how long it runs, and what
// each one shows and does through the frog, its saw wheel, the shield and the mini frogs.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/Munition.h"
#include "tests/game/core/flow/DeroulementFixture.h"

namespace Korvane::Tessalon::flowtest {
namespace {

class BonusTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The saw wheel as the scene gives it: a child of the frog named for the flies, with its hit.
        engine::SceneObject* wheel = engine::SceneObject::Create("rouedentee", frog->sceneObject());
        frog->roueDentee = wheel;
        frog->roueDenteeSR = wheel->AddComponent<engine::SpriteRenderer>();
        frog->roueDenteeSR->color = {0.9f, 0.9f, 1, 1};
        wheel->SetActive(false);
        weapons = MunitionsManager::Instance();
        weapons->rouedenteeAudioSource = weapons->sceneObject()->AddComponent<engine::AudioSource>();
        weapons->rouedenteeAudioSource->clip =
            engine::AudioClip::Create("rouedentee", 1, 22050, std::vector<int16_t>(2205));
        weapons->rouedenteeAudioSource->loop = true;
    }
    bool WheelSound() const { return weapons->rouedenteeAudioSource->isPlaying(); }
    bool WheelShown() const { return frog->roueDentee->activeSelf(); }
    float WheelAlpha() const { return frog->roueDenteeSR->color.a; }

    MunitionsManager* weapons = nullptr;
};

TEST_F(BonusTest, TheSawWheelFadesInAndOutOverASecondOfRealTimeWithItsSound) {
    engine::Time::timeScale = 0.5f;  // the fades keep to real time
    frog->PopSawWheel();
    EXPECT_TRUE(WheelShown());
    EXPECT_TRUE(WheelSound());
    EXPECT_EQ(WheelAlpha(), 0);
    Frames(30);
    EXPECT_NEAR(WheelAlpha(), 0.5f, 0.05f);
    EXPECT_FALSE(frog->isRoueDenteeVisible);
    Frames(32);
    EXPECT_EQ(WheelAlpha(), 1);
    EXPECT_TRUE(frog->isRoueDenteeVisible);
    EXPECT_EQ(frog->roueDenteeSR->color.r, 0.9f);  // its own colour: only the alpha changes

    frog->HideSawWheel();
    Frames(30);
    EXPECT_TRUE(WheelShown());
    EXPECT_NEAR(WheelAlpha(), 0.5f, 0.05f);
    Frames(32);
    EXPECT_FALSE(WheelShown());
    EXPECT_FALSE(frog->isRoueDenteeVisible);
    EXPECT_FALSE(WheelSound());
}

TEST_F(BonusTest, PoppingTheWheelWhileItHidesKeepsItOut) {
    frog->PopSawWheel();
    Frames(70);
    frog->HideSawWheel();
    Frames(10);
    frog->PopSawWheel();
    Frames(120);
    EXPECT_TRUE(WheelShown());
    EXPECT_TRUE(frog->isRoueDenteeVisible);
    EXPECT_TRUE(WheelSound());
}

}  // namespace
}  // namespace Korvane::Tessalon::flowtest
