// The mini frogs beside the started frog: their places, their reach, the fly each one slides under, their shots
// every 0.2 s, and the turrets they become when the frog jumps to its crosshair.
#include <vector>

#include "game/level/Mouche.h"
#include "game/player/MiniFrog.h"
#include "tests/game/player/FrogFixture.h"

namespace Korvane::Tessalon::playertest {
namespace {

using engine::Vector3;

// Fixture with two mini frogs beside a frog at (0, -6) and a shared bullet template. The bonus is
// on, so stepping frames moves them and makes them fire; other tests call their methods directly.
class MiniFrogTest : public FrogTest {
protected:
    void SetUp() override {
        FrogTest::SetUp();
        bullet = engine::SceneObject::Create("bulletMiniFrog");
        bullet->SetTag("munition");
        auto* body = bullet->AddComponent<engine::Rigidbody2D>();
        // A kinematic body keeps the velocity it is given without being pulled by gravity, so the
        // speed read from a shot later is the one it was fired with.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        bullet->AddComponent<Munition>()->Force = 1;
        // The template is inactive so that it does not take part itself; the copies have to be
        // switched on, which the firing test checks.
        bullet->SetActive(false);
        frog->transform().SetPosition({0, -6, 0});
        mini1 = Mini(1);
        mini2 = Mini(2);
        flow->miniFrog1 = mini1;
        flow->miniFrog2 = mini2;
        flow->bonus4ActiveMiniFrogs = true;
    }
    MiniFrog* Mini(int16_t number) {
        auto* mini = engine::SceneObject::Create("miniFrog" + std::to_string(number))->AddComponent<MiniFrog>();
        mini->miniFrogNumber = number;
        mini->bullet = bullet;
        return mini;
    }
    // A fly that holds still where it is put, released unless told otherwise.
    Mouche* Fly(Vector3 at, bool activated = true) {
        // The fly is entered in Opponents by hand, since that list is what the mini frogs choose
        // from.
        auto* fly = engine::SceneObject::Create("mouche")->AddComponent<Mouche>();
        fly->transform().SetPosition(at);
        fly->isActivated = activated;
        flow->Opponents.push_back(fly);
        return fly;
    }
    // Every tagged object except the template, which carries the same tag and would otherwise add
    // one to the count.
    static std::vector<engine::SceneObject*> ShotObjects() {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* obj : engine::Scene::Active().FindAllWithTag("munition"))
            if (obj->name() != "bulletMiniFrog") out.push_back(obj);
        return out;
    }
    static size_t Shots() { return ShotObjects().size(); }
    static float X(const MiniFrog* m) { return m->transform().position().x; }

    engine::SceneObject* bullet = nullptr;
    MiniFrog* mini1 = nullptr;
    MiniFrog* mini2 = nullptr;
};

TEST_F(MiniFrogTest, EachNumberKeepsItsOffsetFromThePositionGiven) {
    // Numbers 1 to 4 have their own offsets; others, here 0 and 7, fall back to -3. From a base of
    // 1, number 4 stands at 7 and number 3 at -5.
    const std::pair<int16_t, float> offsets[] = {{1, -3}, {2, 3}, {3, -6}, {4, 6}, {0, -3}, {7, -3}};
    for (auto [number, offset] : offsets) {
        mini1->miniFrogNumber = number;
        mini1->InitializePosition({1, 2, 0}, false);
        EXPECT_EQ(X(mini1), 1 + offset) << number;
        EXPECT_EQ(mini1->tourellePositionWithOffsetFromFrog.x, 1 + offset);
        // With true the position is taken as it is, without the offset.
        mini1->InitializePosition({1, 2, 0}, true);
        EXPECT_EQ(X(mini1), 1) << number;
    }
}

TEST_F(MiniFrogTest, AFlyIsInReachWithinThreeUnitsSidewaysAndNotBelow) {
    // Passing true puts the base exactly at the origin, so the x values below are the distances
    // themselves.
    mini1->InitializePosition({0, 0, 0}, true);
    struct Case {
        Vector3 fly;
        bool reachable;
    } cases[] = {
        {{3, 5, 0}, true}, {{-3, 5, 0}, true},      {{3.01f, 5, 0}, false},
        {{0, 0, 0}, true}, {{0, -0.01f, 0}, false}, {{1, 40, 9}, true},  // height and depth play no part above the base
    };
    for (const Case& c : cases) EXPECT_EQ(mini1->isAccessible(c.fly), c.reachable) << c.fly.x << "," << c.fly.y;
    // The reach is measured from the base, not from where the mini frog has slid to.
    mini1->transform().SetPosition({2.5f, 0, 0});
    // The first fly is one unit from the mini frog but 3.5 from its base, so it is refused; the
    // second is 5.5 from the mini frog but exactly 3 from the base, so it is accepted.
    EXPECT_FALSE(mini1->isAccessible({3.5f, 5, 0}));
    EXPECT_TRUE(mini1->isAccessible({-3, 5, 0}));
}

TEST_F(MiniFrogTest, TheNearestFlySidewaysIsChosenAndATieGoesToTheLaterOne) {
    mini1->InitializePosition({0, 0, 0}, true);
    // Puts a fresh set of flies in the list, lets prepare alter them, and returns the index of the
    // one chosen, or -1 for none. The list is emptied first so that flies of earlier calls are not
    // candidates.
    auto chosen = [&](std::vector<Vector3> at, auto&& prepare) -> int {
        flow->Opponents.clear();
        std::vector<Mouche*> flies;
        for (Vector3 p : at) flies.push_back(Fly(p));
        prepare(flies);
        Mouche* target = mini1->ChooseTarget(flow->Opponents);
        for (size_t i = 0; i < flies.size(); ++i)
            if (flies[i] == target) return int(i);
        return -1;
    };
    auto none = [](std::vector<Mouche*>&) {};
    // Sideways distances of 2, 1 and 1.5: the second wins although it hangs highest.
    EXPECT_EQ(chosen({{2, 5, 0}, {-1, 9, 0}, {1.5f, 2, 0}}, none), 1);
    EXPECT_EQ(chosen({{1, 5, 0}, {-1, 9, 0}}, none), 1);             // a tie: the later in the list
    EXPECT_EQ(chosen({{-1, 5, 0}, {1, 9, 0}, {2, 1, 0}}, none), 1);  // the same, whatever the side
    EXPECT_EQ(chosen({{4, 5, 0}, {0, -1, 0}}, none), -1);            // out of reach, below
    // Flies that cannot be targeted are passed over for the next nearest.
    const std::vector<void (*)(Mouche&)> unfit = {
        [](Mouche& f) { f.isActivated = false; }, [](Mouche& f) { f.isEaten = true; },
        [](Mouche& f) { f.isFalling = true; },    [](Mouche& f) { f.isLost = true; },
        [](Mouche& f) { f.SetEnabled(false); },   [](Mouche& f) { f.sceneObject()->SetActive(false); },
    };
    // The second fly is nearer, 0.5 against 2, and is made unfit in one way at a time, so index 0
    // means it was passed over for that reason alone.
    for (size_t i = 0; i < unfit.size(); ++i)
        EXPECT_EQ(chosen({{2, 5, 0}, {0.5f, 5, 0}}, [&](std::vector<Mouche*>& f) { unfit[i](*f[1]); }), 0) << i;
}

TEST_F(MiniFrogTest, WithNoFlyInReachTheyKeepBesideTheFrogAndFireStraightUpFiveTimesASecond) {
    engine::Time::timeScale = 0.5f;  // the shots keep to real time, and their real speed
    // Lets the first shots happen before the count is taken.
    Frames(2);
    const size_t before = Shots();
    Frames(60);
    // Sixty frames are one real second, so a shot every 0.2 s makes five for each of the two.
    // Shots timed by the halved game clock would come to about half of that.
    EXPECT_EQ(Shots() - before, 2 * 5u);
    EXPECT_EQ(X(mini1), -3);
    EXPECT_EQ(X(mini2), 3);
    engine::SceneObject* shot = ShotObjects().back();
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_EQ(shot->GetComponent<engine::Rigidbody2D>()->velocity().y, 100);
    EXPECT_EQ(shot->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);

    frog->transform().SetPosition({2, -6, 0});
    Frames(1);
    // The places follow the frog within one frame: 2 - 3 = -1 and 2 + 3 = 5.
    EXPECT_EQ(X(mini1), -1);
    EXPECT_EQ(X(mini2), 5);
}

TEST_F(MiniFrogTest, EachSlidesUnderItsFlyAndItsBulletsKillIt) {
    // The collider goes on the template before the first frame, so that the copies fired later
    // carry it.
    auto* shotCircle = bullet->AddComponent<engine::CircleCollider2D>();
    shotCircle->SetRadius(0.2f);
    shotCircle->SetIsTrigger(true);
    Mouche* fly = Fly({-4, 2, 0});
    fly->ResistanceActuelle = fly->ResistanceInitiale = 3;
    fly->sceneObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* flyCircle = fly->sceneObject()->AddComponent<engine::CircleCollider2D>();
    flyCircle->SetRadius(0.5f);
    flyCircle->SetIsTrigger(true);
    Frames(1);
    // The fly is one unit from the first mini frog's base at -3 but seven from the second's at 3,
    // so only the first slides, and only sideways.
    EXPECT_EQ(X(mini1), -4);
    EXPECT_EQ(mini1->transform().position().y, -6);
    EXPECT_EQ(X(mini2), 3);  // out of its reach
    // Two seconds at most, time for about ten shots from the mini frog below, where the fly can
    // take three points of damage.
    for (int i = 0; i < 120 && !fly->isEaten; ++i) Frames(1);
    EXPECT_TRUE(fly->isEaten);
    EXPECT_LE(fly->ResistanceActuelle, 0);
}

TEST_F(MiniFrogTest, WhileTheMenuIsOpenTheyNeitherMoveNorFire) {
    Frames(30);
    ui->isMenuOpen = true;
    const size_t before = Shots();
    frog->transform().SetPosition({3, -6, 0});
    Fly({-3, 0, 0});
    // Half a second, in which an open field would have seen at least two shots from each.
    Frames(30);
    EXPECT_EQ(Shots(), before);
    EXPECT_EQ(X(mini1), -3);
}

TEST_F(MiniFrogTest, AJumpToTheCrosshairLeavesThemAsTurretsWhereTheFrogLanded) {
    PlaceFrogAtScreen({640, 200});
    // Holding "Aim" with the pointer on a target turns "Dodge" into the jump to the crosshair.
    Hold("Aim", true);
    FrameWithPointer({300, 500});
    Tap("Dodge");
    Hold("Aim", false);
    // Read after the jump, because the turrets' places are measured from where the frog lands.
    const Vector3 landing = frog->transform().position();
    EXPECT_TRUE(mini1->isTourelle && mini2->isTourelle);
    EXPECT_EQ(X(mini1), landing.x - 3);
    EXPECT_EQ(mini2->tourellePositionWithOffsetFromFrog.x, landing.x + 3);

    // The frog is moved away to show that turrets no longer follow it.
    PlaceFrogAtScreen({900, 100});
    Frames(5);
    EXPECT_EQ(X(mini1), landing.x - 3);
    EXPECT_EQ(mini1->transform().position().y, landing.y);
    // A turret stays under its last target once the fly is gone.
    Mouche* fly = Fly(landing + Vector3{-2, 3, 0});
    // The fly is one unit from the first turret's base at landing.x - 3, so the turret slides to
    // it.
    Frames(1);
    EXPECT_EQ(X(mini1), landing.x - 2);
    fly->isEaten = true;
    Frames(5);
    // It does not go back to its base at landing.x - 3.
    EXPECT_EQ(X(mini1), landing.x - 2);

    // Without the bonus a jump leaves them be.
    mini1->isTourelle = mini2->isTourelle = false;
    // The first jump set both turret flags; they are lowered by hand, so a true one after the
    // second jump could only come from that jump.
    flow->bonus4ActiveMiniFrogs = false;
    Hold("Aim", true);
    FrameWithPointer({300, 500});
    Tap("Dodge");
    Hold("Aim", false);
    EXPECT_FALSE(mini1->isTourelle);
}

}  // namespace
}  // namespace Korvane::Tessalon::playertest
