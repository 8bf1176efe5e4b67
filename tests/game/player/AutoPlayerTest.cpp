// The built-in player answers what it sees through the input actions only.
#include <cmath>

#include "FrogFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/Mouche.h"
#include "game/player/AutoPlayer.h"

namespace Korvane::Tessalon::playertest {
namespace {

using engine::Vector2;
using engine::Vector3;

class AutoPlayerTest : public FrogTest {
protected:
    void SetUp() override {
        FrogTest::SetUp();
        autoPlayer = engine::SceneObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        PlaceFrogAtScreen({640, frog->minY});
    }
    // A fly in sight at a screen point; its own behaviour stays off so only the player moves.
    Mouche* Fly(Vector2 at) {
        engine::SceneObject* obj = engine::SceneObject::Create("Mouche_001_001_test");
        obj->transform().SetPosition(Helpers::ScreenToWorldPosition2D(Vector3{at.x, at.y, 0}));
        Mouche* fly = obj->AddComponent<Mouche>();
        fly->SetEnabled(false);
        fly->isActivated = true;
        flow->Opponents.emplace_back(fly);
        return fly;
    }
    bool Firing() const { return player->GetButton("Fire"); }
    AutoPlayer* autoPlayer = nullptr;
};

TEST_F(AutoPlayerTest, GoesUnderTheLowestFlyAndFiresThenStopsWhenItIsEaten) {
    Fly({1000, 600});
    Mouche* low = Fly({300, 450});
    Frames(60);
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
    ASSERT_NEAR(before, 640, 6);
    engine::SceneObject* bullet = engine::SceneObject::Create("bulletDeMouche(Clone)");
    bullet->SetTag("bulletDeMouche");
    bullet->transform().SetPosition(Helpers::ScreenToWorldPosition2D(Vector3{650, frog->minY + 300, 0}));
    auto* body = bullet->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({0, -10});  // world units a second: 360 pixels a second on this screen
    Frames(10);
    EXPECT_GT(std::fabs(FrogScreen().x - 650), 100) << "still under the bullet";
    EXPECT_LT(FrogScreen().x, 650) << "away from the side the bullet crosses";
}

TEST_F(AutoPlayerTest, LetsGoOfEverythingWhileTheMenuIsOpenAndWhenTheLevelEnds) {
    Fly({200, 600});
    Frames(5);
    ASSERT_TRUE(Firing());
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
    Frames(2);
    EXPECT_TRUE(Firing());
}

TEST_F(AutoPlayerTest, ReleasesTheFuryThroughItsActionOnceTheBarIsFull) {
    Fly({640, 600});
    auto* bar = engine::SceneObject::Create("BarreDeFureur")->AddComponent<engine::Image>();
    frog->BarreDeFureur = bar;
    bar->fillAmount = 0.99f;
    Frames(10);
    EXPECT_FALSE(frog->isBerserk);
    frog->fureurbonusCounter = 100;
    bar->fillAmount = 1;
    Frames(3);
    EXPECT_TRUE(frog->isBerserk);
    EXPECT_FLOAT_EQ(frog->fureurbonusCounter, 0) << "released as a player would, through the frog";
}

}  // namespace
}  // namespace Korvane::Tessalon::playertest
