/*
 * Drives pickups, weapon loads and decorative effects through simulated frames and compares the
 * results with figures worked out by hand. A pickup gets its velocity once it is active and a
 * frame has a time step; the bounce tests then call the update methods directly, with position and
 * velocity planted beforehand. The effects tests count frames between visible changes, so they
 * depend on the rate of 60 frames a second.
 */
#include <cmath>

#include "LevelFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/base/EnumNames.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/level/BossStarsX3.h"
#include "game/level/FaitClignoter.h"
#include "game/level/RotatingObject.h"
#include "game/level/TwinklingStar.h"

namespace Korvane::Tessalon::leveltest {
namespace {

using engine::Vector2;
using engine::Vector3;

class PickupTest : public LevelTest {
protected:
    // Returns a running pickup in a small box around the origin. The bounds go in last, because a
    // pickup from the factory already has bounds taken from the screen and its own picture size.
    Bonus* Pickup() {
        Bonus* bonus = factory->GetBonus(BonusEnum::Bonus_002);  // Vitesse 6: 12 units a second after a bounce
        bonus->sceneObject()->SetActive(true);
        Frames(2);  // the first frame of a test has no time step
        bonus->minX = -5, bonus->maxX = 5, bonus->minY = -3, bonus->maxY = 3;
        return bonus;
    }
    // One fixed step by hand: the bounce sees the velocity measured on the step before.
    static void Step(Bonus* b, Vector3 at, Vector2 bodyVelocity, Vector2 measured) {
        b->transform().SetPosition(at);
        b->lastPosition = at;
        b->velocity = measured;
        b->rigidbody->SetVelocity(bodyVelocity);
        b->FixedUpdate();
    }
};

TEST_F(PickupTest, StartsOnADiagonalAtItsSpeed) {
    // The signs are left open, so absolute values are compared. At the start both axes get the
    // whole figure, 6 x 1/60 x 100 = 10, about 14.1 along the diagonal; after a bounce 12 is the
    // length of the whole vector.
    for (int i = 0; i < 8; ++i) {
        Bonus* bonus = Pickup();
        const Vector2 v = bonus->rigidbody->velocity();
        const float s = 6 * (1.0f / 60) * 100;
        EXPECT_NEAR(std::fabs(v.x), s, 1e-3);
        EXPECT_NEAR(std::fabs(v.y), s, 1e-3);
    }
}

TEST_F(PickupTest, EachKindHasItsSpeedFigureAndABonus004OutrunsABonus001SixteenTimes) {
    for (BonusEnum kind : EnumValues<BonusEnum>()) {
        Bonus* bonus = factory->GetBonus(kind);
        ASSERT_NE(bonus, nullptr);
        // Bonus_002 gives 6 and Bonus_004 gives 16, so the expected speed follows the order of the
        // enum: inserting a kind shifts the figure of those after it.
        EXPECT_EQ(bonus->Vitesse, 5 * int(kind) + 1) << EnumName(kind);
        EXPECT_TRUE(bonus->sceneObject()->name().starts_with(std::string(EnumName(kind)) + "_"));
    }
    const std::pair<ArmeEnum, int> loads[] = {{ArmeEnum::Arme_002, 6},  {ArmeEnum::Arme_003, 11},
                                              {ArmeEnum::Arme_004, 16}, {ArmeEnum::Arme_005, 21},
                                              {ArmeEnum::Arme_006, 26}, {ArmeEnum::Arme_BombPackante, 31}};
    for (const auto& [kind, speed] : loads) {
        ArmeLoad* load = factory->GetLoad(kind);
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->Vitesse, speed) << EnumName(kind);
        EXPECT_EQ(load->Type, kind);
    }
    // Both are activated before the same two frames, so the time step cancels out and the ratio is
    // that of the figures, 16 to 1.
    Bonus* slow = factory->GetBonus(BonusEnum::Bonus_001);
    Bonus* fast = factory->GetBonus(BonusEnum::Bonus_004);
    slow->sceneObject()->SetActive(true);
    fast->sceneObject()->SetActive(true);
    Frames(2);
    EXPECT_NEAR(fast->rigidbody->velocity().Magnitude(), 16 * slow->rigidbody->velocity().Magnitude(), 1e-3);
}

TEST_F(PickupTest, BouncesOffOneEdgeAtATimeXFirst) {
    Bonus* b = Pickup();
    const float speed = 6 * 0.02f * 100;
    // Past the left and the bottom edges, moving down-left: only the left edge counts on this step.
    Step(b, {-6, -4, 1}, {-1, -1}, {-1, -1});
    // x is put back from -6 to -5 while y stays at -4 and z is kept. The new course has length 12,
    // about 8.49 on each axis, and still heads down.
    EXPECT_EQ(b->transform().position(), (Vector3{-5, -4, 1}));
    Vector2 v = b->rigidbody->velocity();
    EXPECT_NEAR(v.x, speed / std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR(v.y, -speed / std::sqrt(2.0f), 1e-3);
    // The bottom follows on a later step.
    Step(b, {-5, -4, 1}, v, {1, -1});
    EXPECT_EQ(b->transform().position(), (Vector3{-5, -3, 1}));
    EXPECT_GT(b->rigidbody->velocity().y, 0);
}

TEST_F(PickupTest, AtTheEdgeButMovingInwardsItIsNotBounced) {
    Bonus* b = Pickup();
    Step(b, {-5, 0, 0}, {2, 1}, {2, 1});
    EXPECT_EQ(b->rigidbody->velocity(), (Vector2{2, 1}));
}

TEST_F(PickupTest, NeverKeepsAHorizontalCourse) {
    Bonus* b = Pickup();
    // With no vertical part the pickup would run to and fro on one line, so y takes over the 3 of
    // x.
    Step(b, {0, 0, 0}, {3, 0}, {3, 0});
    EXPECT_EQ(b->rigidbody->velocity(), (Vector2{3, 3}));
}

TEST_F(PickupTest, APickupAtRestStartsAgainAfterTheFramesUpdates) {
    Bonus* b = Pickup();
    b->rigidbody->SetVelocity({0, 0});
    b->LateUpdate();
    const Vector2 v = b->rigidbody->velocity();
    EXPECT_NE(v.x, 0);
    EXPECT_EQ(std::fabs(v.x), std::fabs(v.y));
}

TEST_F(PickupTest, StaysInsideTheSafeAreaWhileItBounces) {
    Bonus* b = factory->GetBonus(BonusEnum::Bonus_004);
    b->sceneObject()->SetActive(true);
    const float half = 1.6f * 1.3f / 2;  // the picture is 160 pixels at 100 per unit, scaled 1.3
    EXPECT_NEAR(b->minX, -640 / 36.0f + half, 1e-3);
    EXPECT_NEAR(b->maxY, 360 / 36.0f - half, 1e-3);
    // The margin covers the fastest kind: it starts at 16 x 1/60 x 100 = 26.7 on each axis, or
    // 0.53 in a step of 0.02 second, and after a bounce its 32 along the diagonal make 0.45 on
    // each axis.
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const Vector3 p = b->transform().position();
        ASSERT_GE(p.x, b->minX - 0.6f);  // at most one step beyond before it is put back
        ASSERT_LE(p.x, b->maxX + 0.6f);
        ASSERT_GE(p.y, b->minY - 0.6f);
        ASSERT_LE(p.y, b->maxY + 0.6f);
    }
}

// ---- decorative effects ----

TEST_F(LevelTest, FaitClignoterFlipsItsTargetEverySeventhFrame) {
    engine::SceneObject* target = engine::SceneObject::Create("blinking");
    auto* blink = engine::SceneObject::Create("blinker")->AddComponent<FaitClignoter>();
    blink->doitClignoter = target;
    // Flips are due on frames 7 and 14; the check after 13 catches one that comes early. The
    // blinker sits on an object of its own, so hiding the target does not stop it.
    Frames(7);
    EXPECT_FALSE(target->activeSelf());
    Frames(6);
    EXPECT_FALSE(target->activeSelf());
    Frames(1);
    EXPECT_TRUE(target->activeSelf());
}

TEST_F(LevelTest, RotatingObjectTurnsPerFrame) {
    engine::SceneObject* obj = engine::SceneObject::Create("spinner");
    obj->AddComponent<RotatingObject>()->z = 15;
    Frames(4);
    EXPECT_NEAR(obj->transform().eulerAngles().z, 60, 1e-3);
}

TEST_F(LevelTest, TwinklingStarFlashesEveryFifthOfASecondAndStopsOnItsFirstColour) {
    engine::SceneObject* obj = engine::SceneObject::Create("uiScoreEtoile1");
    auto* image = obj->AddComponent<engine::Image>();
    const engine::Color gold{1, 0.8f, 0.1f, 1};
    image->color = gold;
    auto* star = obj->AddComponent<TwinklingStar>();
    Frames(1);
    star->twinkle = true;
    std::vector<int64_t> switches;
    engine::Color last = image->color;
    // A fifth of a second is 12 frames, so 60 frames hold about five switches; one frame either
    // way is allowed.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (!(image->color == last)) switches.push_back(engine::Time::frameCount);
        last = image->color;
    }
    ASSERT_GE(switches.size(), 4u);
    for (size_t i = 1; i < switches.size(); ++i) {
        EXPECT_GE(switches[i] - switches[i - 1], 11);
        EXPECT_LE(switches[i] - switches[i - 1], 13);
    }
    while (!star->twinkled) Frames(1);
    // The loop above stops while the flash colour is showing, so Inanimate is called at a moment
    // when it really has to bring the gold back.
    EXPECT_EQ(image->color, (engine::Color{1, 0, 1, 1}));
    star->Inanimate();
    EXPECT_EQ(image->color, gold);
    EXPECT_FALSE(star->twinkle);
}

TEST_F(LevelTest, BossStarsPlayTheirBurstAgainOnEveryActivation) {
    engine::SceneObject* parent = engine::SceneObject::Create("uiScorePanel");
    parent->AddComponent<engine::RectTransform>();
    engine::SceneObject* obj = engine::SceneObject::Create("bossStarsX3", parent);
    auto* rt = obj->AddComponent<engine::RectTransform>();
    auto* img = obj->AddComponent<engine::Image>();
    auto* burst = obj->AddComponent<BossStarsX3>();
    burst->rt = rt;
    burst->img = img;
    auto play = [&] {
        std::vector<float> sizes;
        int spins = 0;
        bool red = false;
        for (int i = 0; i < 100; ++i) {
            const float before = obj->transform().eulerAngles().z;
            Frames(1);
            // The distance between the anchors is the size as a share of the parent. Ten steps of
            // 0.1 end at index 30, about one every three frames.
            sizes.push_back(rt->anchorMax().x - rt->anchorMin().x);
            if (std::fabs(obj->transform().eulerAngles().z - before) > 1) ++spins;
            if (img->color == engine::Color::red()) red = true;
        }
        EXPECT_NEAR(sizes[0], 0, 1e-6);      // from the centre
        EXPECT_NEAR(sizes[29], 0.9f, 1e-4);  // nine steps by frame 29
        EXPECT_NEAR(sizes[30], 1.0f, 1e-4);  // full size on frame 30
        EXPECT_NEAR(*std::max_element(sizes.begin(), sizes.end()), 1.0f, 1e-4);
        EXPECT_GT(spins, 50);
        EXPECT_TRUE(red);
    };
    play();
    Frames(5);
    EXPECT_NEAR(rt->anchorMax().x - rt->anchorMin().x, 0, 1e-6);  // shrunk back and stays there
    // Switching off and on must reset the burst's progress: the second run has to meet the same
    // figures, starting from size 0.
    obj->SetActive(false);
    obj->SetActive(true);
    play();
}

}  // namespace
}  // namespace Korvane::Tessalon::leveltest
