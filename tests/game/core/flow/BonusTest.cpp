// The four in-level bonuses on the flow's level scene: what each use costs and refuses, how long it runs, and what
// each one shows and does through the frog, its saw wheel, the shield and the mini frogs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/player/MiniFrog.h"
#include "game/player/Munition.h"
#include "tests/game/core/flow/DeroulementFixture.h"

namespace Korvane::Tessalon::flowtest {
namespace {

// Adds to the flow's scene the objects the bonuses act on, gives each bonus a stock of 3, and
// wraps the four numbered bonuses so a test can use one and read its state by number. Numbers run
// from 1 to 4.
class BonusTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The saw wheel as the scene gives it: a child of the frog named for the flies, with its hit.
        engine::SceneObject* wheel = engine::SceneObject::Create("rouedentee", frog->sceneObject());
        // The frog gets both the object and its renderer: tests read whether the wheel is shown
        // from the object and how far its fade has gone from the renderer's alpha. The colour set
        // below is not plain white, so a fade that overwrote it would be noticed.
        frog->roueDentee = wheel;
        frog->roueDenteeSR = wheel->AddComponent<engine::SpriteRenderer>();
        frog->roueDenteeSR->color = {0.9f, 0.9f, 1, 1};
        wheel->SetActive(false);
        weapons = MunitionsManager::Instance();
        weapons->rouedenteeAudioSource = weapons->sceneObject()->AddComponent<engine::AudioSource>();
        weapons->rouedenteeAudioSource->clip =
            engine::AudioClip::Create("rouedentee", 1, 22050, std::vector<int16_t>(2205));
        // The clip lasts only 2205 / 22050 = 0.1 seconds, so without the loop the sound would end
        // by itself and the checks that it still plays, or was stopped, would prove nothing.
        weapons->rouedenteeAudioSource->loop = true;

        // The bar's four slots, the shield over the frog and the two mini frogs, as the scene gives them.
        for (const Deroulement::BonusSlot& slot : Deroulement::BonusSlots()) {
            engine::SceneObject* b = engine::SceneObject::Create("uiBtnBonus");
            // Each slot holds pointers to members of the flow, so one loop fills the button, icon,
            // ring and count of the four bonuses.
            flow->*slot.button = b->AddComponent<engine::Button>();
            flow->*slot.icon = engine::SceneObject::Create("icon", b)->AddComponent<engine::Image>();
            flow->*slot.ring = engine::SceneObject::Create("ring", b)->AddComponent<engine::Image>();
            flow->*slot.count = engine::SceneObject::Create("count", b)->AddComponent<engine::Text>();
        }
        flow->bonusDingAudioSource = flow->sceneObject()->AddComponent<engine::AudioSource>();
        // One full second of sound, longer than the pickup count the stock test follows, so the
        // ding falls silent there only when something stops it.
        flow->bonusDingAudioSource->clip = engine::AudioClip::Create("ding", 1, 22050, std::vector<int16_t>(22050));
        engine::SceneObject* shield = engine::SceneObject::Create("glassShield", frog->sceneObject());
        flow->glassShield = shield;
        flow->glassShieldSR = shield->AddComponent<engine::SpriteRenderer>();
        // Alpha starts at 0 and the tint is not white: the shield test expects this same tint with
        // alpha 1 once the fade is over.
        flow->glassShieldSR->color = {0.8f, 1, 1, 0};
        shield->SetActive(false);
        // One row for each mini frog and one column for each layer. The addresses of the flow's
        // references are kept, so the loop below can assign them.
        engine::Ref<engine::SpriteRenderer>* renderers[2][3] = {
            {&flow->miniFrog1SR, &flow->miniFrogBouche1SR, &flow->miniFrogBoucheDessus1SR},
            {&flow->miniFrog2SR, &flow->miniFrogBouche2SR, &flow->miniFrogBoucheDessus2SR}};
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* obj = engine::SceneObject::Create("miniFrog" + std::to_string(i + 1));
            for (auto* sr : renderers[i])
                *sr = engine::SceneObject::Create("layer", obj)->AddComponent<engine::SpriteRenderer>();
            auto* mini = obj->AddComponent<MiniFrog>();
            mini->miniFrogNumber = int16_t(i + 1);
            (i ? flow->miniFrog2 : flow->miniFrog1) = mini;
            obj->SetActive(false);
        }
        flow->nbBonus1 = flow->nbBonus2 = flow->nbBonus3 = flow->nbBonus4 = 3;
    }
    // Goes through the click handlers of the bar's buttons, so the refusals and the stock are
    // exercised as in play. A number outside 1 to 3 falls to the fourth bonus.
    void Use(int n) {
        Deroulement* d = flow;
        switch (n) {
            case 1:
                return d->uiBtnBonus1_onClick();
            case 2:
                return d->uiBtnBonus2_onClick();
            case 3:
                return d->uiBtnBonus3_onClick();
            default:
                return d->uiBtnBonus4_onClick();
        }
    }
    // The four flags are copied into an array at each call, so the answer is current. The number
    // must be 1 to 4, as nothing checks the index.
    bool Active(int n) const {
        const bool flags[] = {flow->bonus1Active, flow->bonus2Activebouclierantibombe, flow->bonus3Activerouedentee,
                              flow->bonus4ActiveMiniFrogs};
        return flags[n - 1];
    }
    // The slot list counts from 0, hence n - 1. This and the three readers below rely on its order
    // matching the bonus numbers.
    int32_t Stock(int n) const { return flow->*Deroulement::BonusSlots()[size_t(n - 1)].stock; }
    engine::Image* Ring(int n) const { return (flow->*Deroulement::BonusSlots()[size_t(n - 1)].ring).get(); }
    engine::Image* Icon(int n) const { return (flow->*Deroulement::BonusSlots()[size_t(n - 1)].icon).get(); }
    engine::Text* Count(int n) const { return (flow->*Deroulement::BonusSlots()[size_t(n - 1)].count).get(); }
    // Frames for this many seconds of the simulated clock.
    void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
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
    // No frame has run yet: the wheel is already active but fully transparent, since the fade
    // starts from alpha 0.
    EXPECT_EQ(WheelAlpha(), 0);
    Frames(30);
    EXPECT_NEAR(WheelAlpha(), 0.5f, 0.05f);
    EXPECT_FALSE(frog->isRoueDenteeVisible);
    // 30 + 32 = 62 frames, just over a second at 60 frames a second, so the fade has certainly
    // ended and the visible flag is set. The flag stays false during the fade.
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

// The second pop comes 10 frames into a one-second fade-out. The 120 frames that follow would be
// enough for that fade-out to finish and hide the wheel, so a wheel still shown proves the newer
// call won.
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

TEST_F(BonusTest, AUseIsRefusedWhileActiveInTheMenuAfterTheLevelInBerserkOrWithNoStock) {
    struct Case {
        const char* what;
        int bonus;
        std::function<void()> prepare;
        // Whether the bonus is active after the click, not whether the click itself was accepted:
        // in the "already active" case the second click is refused, yet the bonus runs on from the
        // first.
        bool used;
        // An accepted use takes one from a stock of 3 and leaves 2. "Already active" also ends at
        // 2, because only the first of its two clicks is paid for.
        int32_t stockAfter;
    };
    const Case cases[] = {
        {"a stock of 3", 1, [] {}, true, 2},
        {"already active", 2, [this] { Use(2); }, true, 2},
        {"the menu shown", 4, [this] { flow->uiMenuPanel->SetActive(true); }, false, 3},
        {"the level ended", 3, [this] { flow->niveauTermine = true; }, false, 3},
        {"the frog berserk", 3, [this] { frog->isBerserk = true; }, false, 3},
        {"berserk, another bonus", 4, [this] { frog->isBerserk = true; }, true, 2},
        {"no stock", 1, [this] { flow->nbBonus1 = 0; }, false, 0},
        {"no stock in training", 3, [this] { flow->nbBonus3 = 0, flow->trainingMode = true; }, true, 0},
        {"no stock in a tutorial", 4, [this] { flow->nbBonus4 = 0, flow->tutorialMode = true; }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so each starts by ending the bonuses of the previous one and
        // then putting back the stocks and the flags that can refuse a use.
        for (BonusEnum b : EnumValues<BonusEnum>()) flow->StopBonus(b);
        flow->nbBonus1 = flow->nbBonus2 = flow->nbBonus3 = flow->nbBonus4 = 3;
        flow->uiMenuPanel->SetActive(false);
        flow->niveauTermine = flow->trainingMode = flow->tutorialMode = frog->isBerserk = false;
        c.prepare();
        Use(c.bonus);
        EXPECT_EQ(Active(c.bonus), c.used);
        EXPECT_EQ(Stock(c.bonus), c.stockAfter);
        if (c.used) {
            EXPECT_EQ(Icon(c.bonus)->transform().localScale().x, 0.8f);
            // The first thirtieth is taken as soon as the bonus starts, so the ring reads 29/30
            // before any frame has run.
            EXPECT_NEAR(Ring(c.bonus)->fillAmount, 29.0f / 30, 1e-4);
        }
        Frames(20);
    }
}

TEST_F(BonusTest, ABonusLasts30SecondsOfUnpausedRealTimeAndItsRingDrains) {
    // Slowed time itself does not lengthen it; a pause does, by the paused time less the second under way.
    for (float pause : {0.0f, 10.0f}) {
        SCOPED_TRACE(pause);
        // Measured on the unscaled clock, because the first bonus itself sets the time scale to
        // 0.5.
        const double start = engine::Time::realtimeSinceStartup;
        Use(1);
        EXPECT_EQ(engine::Time::timeScale, 0.5f);
        EXPECT_EQ(flow->currentTimeScale, 0.5f);
        Seconds(15.5f);
        // Steps fall at 0, 1, 2 and so on up to 15 seconds, which makes 16 steps and leaves 30 -
        // 16 = 14 thirtieths.
        EXPECT_NEAR(Ring(1)->fillAmount, 14.0f / 30, 0.01f);  // a thirtieth at the start of each second
        if (pause > 0) {
            flow->Pause();
            Seconds(pause);
            EXPECT_TRUE(Active(1));
            flow->Reprendre();
            EXPECT_EQ(engine::Time::timeScale, 0.5f) << "resuming brings the slowed time back";
        }
        ASSERT_TRUE(RunUntil([&] { return !Active(1); }, 60 * 60));
        const double lasted = engine::Time::realtimeSinceStartup - start;
        // With a 10 second pause the bonus must last between 39 and 40.6 seconds; without one the
        // bounds are 29 and 30.6.
        EXPECT_GE(lasted, 30 + pause - 1);
        EXPECT_LE(lasted, 30.6 + pause);
        EXPECT_EQ(engine::Time::timeScale, 1);
        EXPECT_EQ(flow->currentTimeScale, 1);
        EXPECT_EQ(Icon(1)->transform().localScale().x, 1);
        EXPECT_NEAR(Ring(1)->fillAmount, 0, 0.01f);
    }
}

// The second under way goes on in real time during a pause. Paused at 29.5 seconds, the bonus
// therefore ends within the 2 paused seconds. Its end must not set the time scale to 1 at that
// moment, but resuming must then use normal speed and not the old 0.5.
TEST_F(BonusTest, ASlowedTimeEndingDuringAPauseLeavesTheGamePaused) {
    Use(1);
    Seconds(29.5f);
    flow->Pause();
    Seconds(2);
    EXPECT_FALSE(Active(1));
    EXPECT_EQ(engine::Time::timeScale, 0) << "the pause holds";
    flow->Reprendre();
    EXPECT_EQ(engine::Time::timeScale, 1);
}

// Both limits are reached by clamping: 3 + 500 stops at 99, and 3 - 10 stops at 0.
TEST_F(BonusTest, StocksStayWithin0And99AndAPickupCountsUpWithADing) {
    flow->AddBonus(BonusEnum::Bonus_002, 500);
    EXPECT_EQ(flow->nbBonus2, 99);
    flow->AddBonus(BonusEnum::Bonus_002, 1);
    EXPECT_EQ(flow->nbBonus2, 99);
    EXPECT_EQ(flow->uiBtnBonus2->transform().localScale().x, 4) << "a full stock still pops its button";
    Seconds(0.25f);
    EXPECT_EQ(flow->uiBtnBonus2->transform().localScale().x, 1) << "two pops at once end at the button's size";
    flow->AddBonus(BonusEnum::Bonus_003, -10);
    EXPECT_EQ(flow->nbBonus3, 0);
    // Training shows every stock as 99 and never takes from it.
    flow->trainingMode = true;
    // The routine that redraws the counts is started by hand, since setting the mode or a stock
    // directly does not touch the texts.
    flow->StartRoutine("MajBonusesButtons", flow->MajBonusesButtons(false));
    Use(3);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Count(n)->text, "99") << n;
    EXPECT_EQ(flow->nbBonus3, 0);
    flow->StopBonus3Immediate();
    flow->trainingMode = false;

    // Half a second lets the earlier button pops and counts run out before the count is followed
    // step by step.
    Frames(30);
    flow->nbBonus1 = 3;
    flow->StartRoutine("MajBonusesButtons", flow->MajBonusesButtons(false));
    EXPECT_EQ(Count(1)->text, "03");
    flow->AddBonus(BonusEnum::Bonus_001, 2);
    // The shown count climbs one at a time: from 3 with 2 added it reads 04 at once and 05 about a
    // tenth of a second later. It stays there, and the ding stops with it.
    EXPECT_EQ(Count(1)->text, "04");
    EXPECT_TRUE(flow->bonusDingAudioSource->isPlaying());
    Seconds(0.12f);
    EXPECT_EQ(Count(1)->text, "05");
    Seconds(0.12f);
    EXPECT_EQ(Count(1)->text, "05");
    EXPECT_FALSE(flow->bonusDingAudioSource->isPlaying());
}

TEST_F(BonusTest, TheShieldFadesInOverASecondOfGameTimeAndGoesWhenUsedUp) {
    Use(2);
    EXPECT_TRUE(flow->glassShield->activeSelf());
    EXPECT_EQ(flow->glassShieldSR->color.a, 0);
    Seconds(0.5f);
    EXPECT_NEAR(flow->glassShieldSR->color.a, 0.5f, 0.05f);
    Seconds(0.6f);
    EXPECT_EQ(flow->glassShieldSR->color, (engine::Color{0.8f, 1, 1, 1}));

    // Ending the bonus hides the shield without a fade and puts alpha back to 0, ready for the
    // next fade-in.
    flow->StopBonus(BonusEnum::Bonus_002);
    EXPECT_FALSE(flow->glassShield->activeSelf());
    EXPECT_EQ(flow->glassShieldSR->color.a, 0);
    // Under slowed time the fade takes two seconds of real time.
    Use(1);
    Use(2);
    Seconds(1);
    EXPECT_NEAR(flow->glassShieldSR->color.a, 0.5f, 0.05f);
    Seconds(1.1f);
    EXPECT_EQ(flow->glassShieldSR->color.a, 1);
}

TEST_F(BonusTest, TheMiniFrogsFadeInGreenAndTheEndOfTheBonusHidesThemAndClearsTheirTurrets) {
    Use(4);
    for (const auto& mini : {flow->miniFrog1, flow->miniFrog2}) EXPECT_TRUE(mini->sceneObject()->activeSelf());
    Seconds(1.1f);
    for (const auto& sr : flow->MiniFrogRenderers()) EXPECT_EQ(sr->color, (engine::Color{0, 1, 0, 1}));
    flow->miniFrog1->isTourelle = flow->miniFrog2->isTourelle = true;
    // The limit is 31 seconds of frames, one more than the bonus lasts.
    ASSERT_TRUE(RunUntil([&] { return !Active(4); }, 60 * 31));
    EXPECT_FALSE(Active(4));
    for (const auto& mini : {flow->miniFrog1, flow->miniFrog2}) {
        EXPECT_FALSE(mini->sceneObject()->activeSelf());
        EXPECT_FALSE(mini->isTourelle);
    }
    // The green stays and only alpha returns to 0, so the next use fades in from the right colour.
    for (const auto& sr : flow->MiniFrogRenderers()) EXPECT_EQ(sr->color, (engine::Color{0, 1, 0, 0}));
}

TEST_F(BonusTest, TheSawWheelBonusPopsItsWheelAndItsEndHidesItUnlessBerserk) {
    Use(3);
    EXPECT_TRUE(WheelShown());
    EXPECT_TRUE(WheelSound());
    Seconds(1.1f);
    EXPECT_TRUE(frog->isRoueDenteeVisible);
    EXPECT_EQ(frog->CurrentVibrationLevel(), RobotFrog::VIBRATION_LEVEL_LOW) << "the pad hums while the wheel turns";
    flow->StopBonus(BonusEnum::Bonus_003);
    EXPECT_FALSE(WheelShown());
    EXPECT_FALSE(WheelSound());
    EXPECT_FALSE(frog->isRoueDenteeVisible);
    // The wait is longer than a one-second fade, so whatever the end of the bonus started has run
    // out by the time the wheel is checked again.
    Seconds(1.1f);
    EXPECT_FALSE(WheelShown()) << "the hiding routine started by the end keeps it hidden";

    // Berserk takes the wheel over: the bonus's end leaves it turning.
    Use(3);
    Seconds(1.1f);
    frog->isBerserk = true;
    flow->StopBonus(BonusEnum::Bonus_003);
    Seconds(1.1f);
    EXPECT_FALSE(Active(3));
    EXPECT_TRUE(WheelShown());
    EXPECT_TRUE(WheelSound());

    // Ended at once, even mid-fade.
    frog->isBerserk = false;
    // The wheel is still turning from the berserk part above, so it is stopped here to give the
    // next use a clean start.
    flow->StopBonus3Immediate();
    Use(3);
    Seconds(0.3f);
    flow->StopBonus3Immediate();
    Seconds(1);
    EXPECT_FALSE(WheelShown());
    EXPECT_FALSE(WheelSound());
    EXPECT_FALSE(frog->isRoueDenteeVisible);
    EXPECT_EQ(Icon(3)->transform().localScale().x, 1);
}

}  // namespace
}  // namespace Korvane::Tessalon::flowtest
