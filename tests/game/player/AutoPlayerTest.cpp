// The built-in player answers what it sees through the input actions only.
#include <cmath>

#include "FrogFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/Mouche.h"
#include "game/player/AutoPlayer.h"
#include "game/player/Bombe.h"

namespace Korvane::Tessalon::playertest {
namespace {

using engine::Vector2;
using engine::Vector3;

// The frog starts at the middle of the screen width, x = 640, on its lowest line, so a fly's x
// alone tells which way the player must steer. Tests put flies, bullets and bombs in the scene,
// run frames, then read the frog's screen position or the state of the named actions.
class AutoPlayerTest : public FrogTest {
protected:
    void SetUp() override {
        FrogTest::SetUp();
        autoPlayer = engine::SceneObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        PlaceFrogAtScreen({640, frog->minY});
    }
    // A fly in sight at a screen point; its own behaviour stays off so only the player moves.
    Mouche* Fly(Vector2 at) {
        // The height counts from the bottom of the screen, so of two flies the one with the
        // smaller y is the lower.
        engine::SceneObject* obj = engine::SceneObject::Create("Mouche_001_001_test");
        obj->transform().SetPosition(Helpers::ScreenToWorldPosition2D(Vector3{at.x, at.y, 0}));
        Mouche* fly = obj->AddComponent<Mouche>();
        fly->SetEnabled(false);
        fly->isActivated = true;
        // The test adds the fly to the Opponents list itself, and it empties that list when it
        // wants no target left.
        flow->Opponents.emplace_back(fly);
        return fly;
    }
    // Read through the input player, where the frog's own controls are read too, so a test sees
    // the press and not its effect.
    bool Firing() const { return player->GetButton("Fire"); }
    AutoPlayer* autoPlayer = nullptr;
};

// The fly at height 450 is lower than the one at 600, so the frog must first go left from 640 to
// 300. Marking it eaten, while it stays in the list, must be enough to send the frog on to 1000.
TEST_F(AutoPlayerTest, GoesUnderTheLowestFlyAndFiresThenStopsWhenItIsEaten) {
    Fly({1000, 600});
    Mouche* low = Fly({300, 450});
    Frames(60);
    // Six pixels are a sixth of a world unit: the player may stop a little beside the fly's
    // column.
    EXPECT_NEAR(FrogScreen().x, 300, 6);
    EXPECT_TRUE(Firing());
    low->isEaten = true;
    Frames(60);
    EXPECT_NEAR(FrogScreen().x, 1000, 6) << "on to the next fly";
    flow->Opponents.clear();
    Frames(3);
    EXPECT_FALSE(Firing());
}

TEST_F(AutoPlayerTest, StepsAsideFromAFlysBulletComingDown) {
    Fly({640, 600});
    Frames(30);
    const float before = FrogScreen().x;
    // An ASSERT, because the checks on the dodge mean nothing unless the frog starts close to the
    // bullet's column.
    ASSERT_NEAR(before, 640, 6);
    engine::SceneObject* bullet = engine::SceneObject::Create("bulletDeMouche(Clone)");
    bullet->SetTag("bulletDeMouche");
    bullet->transform().SetPosition(Helpers::ScreenToWorldPosition2D(Vector3{650, frog->minY + 300, 0}));
    auto* body = bullet->AddComponent<engine::Rigidbody2D>();
    // A kinematic body keeps the velocity it is given and gravity does not bend its fall.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({0, -10});  // world units a second: 360 pixels a second on this screen
    // At 60 frames a second the bullet comes down 60 of its 300 pixels in these ten frames, so the
    // frog must have moved away well before it arrives.
    Frames(10);
    EXPECT_GT(std::fabs(FrogScreen().x - 650), 100) << "still under the bullet";
    // The bullet's column, 650, lies just right of the frog at 640, so the short way out is to the
    // left. Together the two checks ask for an x below 550.
    EXPECT_LT(FrogScreen().x, 650) << "away from the side the bullet crosses";
}

TEST_F(AutoPlayerTest, SpendsTheBonusThatTheMomentCallsForWhenItHasOne) {
    // One row gives the scene (flies, bullet, bomb, berserk, life), the stock of bonuses 1 to 4 in
    // that order, and the action expected.
    struct Case {
        const char* what;
        int flies;
        bool bullet, bomb, berserk;
        float life;
        int32_t stock[4];
        const char* pressed;  // null: none
    };
    // Rows come in near pairs that differ in one condition. Five flies with bonuses 3 and 4 in
    // stock give Bonus4, and with bonus 3 alone they give Bonus3. One shield is kept from a bullet
    // at full life and spent at 0.4.
    const Case cases[] = {
        {"a quiet screen", 2, false, false, false, 1, {1, 1, 1, 1}, nullptr},
        {"a crowd: slowed time", 7, false, false, false, 1, {1, 0, 0, 0}, "Bonus1"},
        {"a crowd, no stock", 7, false, false, false, 1, {0, 0, 0, 0}, nullptr},
        {"a dense wave: the mini frogs", 5, false, false, false, 1, {0, 0, 1, 1}, "Bonus4"},
        {"a dense wave: the wheel", 5, false, false, false, 1, {0, 0, 1, 0}, "Bonus3"},
        {"a dense wave in berserk", 5, false, false, true, 1, {0, 0, 1, 0}, nullptr},
        {"a bomb: the shield", 1, false, true, false, 1, {0, 1, 0, 0}, "Bonus2"},
        {"a bullet, the last shield kept", 1, true, false, false, 1, {0, 1, 0, 0}, nullptr},
        {"a bullet, life low", 1, true, false, false, 0.4f, {0, 1, 0, 0}, "Bonus2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seven flies stand at x = 100, 250 and so on up to 1000, so the largest crowd still fits
        // in the width of 1280.
        for (int i = 0; i < c.flies; ++i) Fly({100.0f + 150 * i, 650});
        engine::SceneObject* bullet = nullptr;
        if (c.bullet) {
            bullet = engine::SceneObject::Create("bulletDeMouche(Clone)");
            bullet->SetTag("bulletDeMouche");
            bullet->transform().SetPosition(Helpers::ScreenToWorldPosition2D(Vector3{FrogScreen().x, 500, 0}));
            auto* body = bullet->AddComponent<engine::Rigidbody2D>();
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            // One unit a second is 36 pixels a second, so the bullet hardly moves during the ten
            // frames that are watched.
            body->SetVelocity({0, -1});
        }
        engine::SceneObject* bomb = nullptr;
        if (c.bomb) {
            bomb = engine::SceneObject::Create("bombe(Clone)");
            bomb->transform().SetPosition(Helpers::ScreenToWorldPosition2D(Vector3{200, 700, 0}));
            // With its own behaviour off the bomb stays where it was put, in sight near the top.
            bomb->AddComponent<Bombe>()->SetEnabled(false);
        }
        frog->isBerserk = c.berserk;
        frog->vieCounter = c.life;
        flow->nbBonus1 = c.stock[0], flow->nbBonus2 = c.stock[1], flow->nbBonus3 = c.stock[2];
        flow->nbBonus4 = c.stock[3];
        std::string seen;
        // The action may come some frames after the scene changes, so up to ten frames are watched
        // and the loop ends at the first press seen.
        for (int f = 0; f < 10 && seen.empty(); ++f) {
            Frames(1);
            for (const char* action : {"Bonus1", "Bonus2", "Bonus3", "Bonus4"})
                if (player->GetButton(action)) seen = action;
        }
        // A null stands for no press and is turned into an empty text, since a std::string cannot
        // be compared with a null pointer.
        EXPECT_EQ(seen, c.pressed ? c.pressed : "");
        // The rows share one scene, so flies, bullet and bomb must go before the next row, or they
        // would count in its crowd and its dangers.
        for (const auto& fly : flow->Opponents) engine::Scene::Destroy(fly->sceneObject());
        flow->Opponents.clear();
        for (engine::SceneObject* obj : {bullet, bomb})
            if (obj) engine::Scene::Destroy(obj);
        Frames(2);
    }
}

TEST_F(AutoPlayerTest, LetsGoOfEverythingWhileTheMenuIsOpenAndWhenTheLevelEnds) {
    Fly({200, 600});
    Frames(5);
    ASSERT_TRUE(Firing());
    // The fly at 200 is left of the frog at 640, hence a negative axis.
    ASSERT_LT(player->GetAxis("Move Horizontal"), 0);
    ui->isMenuOpen = true;
    Frames(2);
    EXPECT_FALSE(Firing());
    EXPECT_EQ(player->GetAxis("Move Horizontal"), 0);
    ui->isMenuOpen = false;
    Frames(2);
    EXPECT_TRUE(Firing());
    flow->niveauTermine = true;
    Frames(2);
    EXPECT_FALSE(Firing());
    EXPECT_EQ(player->GetAxis("Move Horizontal"), 0);
    // What it no longer holds stays free for the player: a key pressed by hand still counts.
    engine::InputManager::Get().SetActionOverride("Fire", true);
    // The level is still over here, so the built-in player stays idle and the press can come from
    // the override alone.
    Frames(2);
    EXPECT_TRUE(Firing());
}

// The same bomb falls twice on the same place. With the player on, the frog must escape; with it
// off, the frog must be hit, which proves that the bomb was really aimed at it.
TEST_F(AutoPlayerTest, LeapsOverAFallingBombAtTheLastMomentAndOnlyThatSavesTheFrog) {
    // The fixture leaves the detector off and without a collider, and the jump and the bomb hit
    // both need it.
    detector->collider = frog->sceneObject()->GetComponent<engine::Collider2D>();
    detector->SetEnabled(true);
    Frames(60);  // the frog settles where it waits
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "playing" : "sitting still");
        autoPlayer->SetEnabled(playing);
        flow->hasBeenBombed = false;
        engine::SceneObject* bomb = engine::SceneObject::Create("bombe(Clone)");
        // The camera shows ten units above the centre, so a height of 12 is just out of sight.
        bomb->transform().SetPosition({0, 12, 0});
        auto* body = bomb->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        bomb->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        auto* falling = bomb->AddComponent<Bombe>();  // from the top of the screen onto the frog
        falling->fixedXPosition = true;
        falling->wantedScreenXPosition = FrogScreen().x;
        // The reference turns false once the bomb is destroyed. The loop tests it before each use
        // of the raw pointer, which would dangle after a hit.
        const engine::Ref<engine::SceneObject> alive = bomb;
        float gapAtPress = -1;
        for (int i = 0; i < 90 && alive; ++i) {
            Frames(1);
            // The gap runs from the bottom edge of the bomb to the top edge of the frog and is
            // kept from the first press on. It stays at -1 if no press comes, which then fails the
            // check for more than 0.
            if (alive && gapAtPress < 0 && player->GetButton("Jump"))
                gapAtPress =
                    bomb->GetComponent<engine::Collider2D>()->bounds().yMin() - detector->collider->bounds().yMax();
        }
        EXPECT_EQ(flow->hasBeenBombed, !playing);
        if (playing) {
            EXPECT_GT(gapAtPress, 0) << "too late";
            EXPECT_LT(gapAtPress, 2) << "world units: too early to clear a bomb close behind";
        }
        // A second lets the jump end before the next pass. A bomb that missed may still exist and
        // is removed by hand.
        Frames(60);
        if (alive) engine::Scene::Destroy(bomb);
        Frames(1);
    }
}

TEST_F(AutoPlayerTest, ReleasesTheFuryThroughItsActionOnceTheBarIsFull) {
    Fly({640, 600});
    auto* bar = engine::SceneObject::Create("BarreDeFureur")->AddComponent<engine::Image>();
    frog->BarreDeFureur = bar;
    // Just short of full: ten frames at 0.99 must not release anything.
    bar->fillAmount = 0.99f;
    Frames(10);
    EXPECT_FALSE(frog->isBerserk);
    frog->fureurbonusCounter = 100;
    bar->fillAmount = 1;
    Frames(3);
    EXPECT_TRUE(frog->isBerserk);
    // A counter back at 0 shows that the frog's own release ran; setting isBerserk directly would
    // have left it at 100.
    EXPECT_FLOAT_EQ(frog->fureurbonusCounter, 0) << "released as a player would, through the frog";
}

}  // namespace
}  // namespace Korvane::Tessalon::playertest
