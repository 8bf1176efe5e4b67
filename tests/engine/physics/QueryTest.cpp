/*
 * Asks the physics world for points, circles, areas and rays against three shapes of known size,
 * each on its own layer. The fixture lays them out side by side along the x axis, so an expected
 * hit or miss follows from plain arithmetic. Most tests run no step, which means that a query
 * itself must pick up new or moved colliders. The last test uses the stepped journal instead, to
 * show that contacts follow scale in the same way.
 */
#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// The circle spans x from -1 to 1, the box 2 to 4 and the capsule -3.5 to -2.5; the box is the
// only trigger.
class Queries : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        auto* c = SceneObject::Create("circle");
        circle = c->AddComponent<CircleCollider2D>();
        circle->SetRadius(1);
        auto* b = SceneObject::Create("box");
        b->transform().SetPosition({3, 0});
        b->SetLayer(5);
        box = b->AddComponent<BoxCollider2D>();
        box->SetSize({2, 2});
        box->SetIsTrigger(true);
        auto* k = SceneObject::Create("capsule");
        k->transform().SetPosition({-3, 0});
        k->SetLayer(2);
        capsule = k->AddComponent<CapsuleCollider2D>();
        capsule->SetSize({1, 3});
    }
    CircleCollider2D* circle = nullptr;
    BoxCollider2D* box = nullptr;
    CapsuleCollider2D* capsule = nullptr;
};

TEST_F(Queries, PointsHitTheExactShapes) {
    Collider2D* none = nullptr;
    // The pairs straddle each outline: (0.7, 0.7) lies 0.99 from the circle's centre and (0.75,
    // 0.75) lies 1.06. The capsule's top cap has radius 0.5 around (-3, 1), so (-2.6, 1.4) at 0.57
    // from there is outside.
    std::vector<std::pair<Vector2, Collider2D*>> cases = {
        {{0.9f, 0}, circle},    {{1.1f, 0}, none},        {{0.7f, 0.7f}, circle},
        {{0.75f, 0.75f}, none}, {{3.95f, 0.95f}, box},    {{4.05f, 0}, none},
        {{-3, 1.45f}, capsule}, {{-2.6f, 0.5f}, capsule},  // the straight side
        {{-2.6f, 1.4f}, none},                             // outside the rounded end, inside its bounding box
        {{-3, 1.55f}, none},
    };
    for (auto& [p, expected] : cases) EXPECT_EQ(physics().OverlapPoint(p), expected) << p.x << "," << p.y;
    EXPECT_EQ(physics().OverlapPoint({0, 0}, ~(1u << 0)), nullptr) << "layer mask";
    physics().queriesHitTriggers = false;
    EXPECT_EQ(physics().OverlapPoint({3, 0}), nullptr) << "the box is a trigger";
}

TEST_F(Queries, CirclesAreasAndAllVariants) {
    // The circle's top is at y = 1, a gap of 0.6 from this centre: 0.5 falls short and 0.7
    // reaches.
    EXPECT_EQ(physics().OverlapCircle({0, 1.6f}, 0.5f), nullptr);
    EXPECT_EQ(physics().OverlapCircle({0, 1.6f}, 0.7f), circle);
    // Reaches from 0.9 to 2.1, touching both the circle and the box.
    EXPECT_EQ(physics().OverlapCircleAll({1.5f, 0}, 0.6f).size(), 2u);
    EXPECT_EQ(physics().OverlapArea({-0.5f, -0.5f}, {0.5f, 0.5f}), circle);
    // This area lies between the two shapes, its nearest corner 1.7 from the origin and its right
    // edge short of x = 2.
    EXPECT_EQ(physics().OverlapArea({1.2f, 1.2f}, {1.9f, 1.9f}), nullptr);
    EXPECT_EQ(physics().OverlapAreaAll({4, 1}, {-4, -1}).size(), 3u) << "corners in any order";
    EXPECT_EQ(physics().OverlapAreaAll({-4, -1}, {4, 1}, 1u << 5).size(), 1u);
    auto all = physics().OverlapPointAll({0, 0});
    EXPECT_EQ(all, std::vector<Collider2D*>{circle}) << "a collider is listed once";

    // Of overlapping colliders the one nearest the viewer answers, whatever the order they were made in.
    auto* back = SceneObject::Create("back");
    back->transform().SetPosition({3, 0, 1});
    back->AddComponent<CircleCollider2D>();
    auto* front = SceneObject::Create("front");
    front->transform().SetPosition({3, 0, -1});
    auto* frontCircle = front->AddComponent<CircleCollider2D>();
    // A smaller z is nearer: front at -1 comes before the box at 0 and back at 1.
    EXPECT_EQ(physics().OverlapPoint({3, 0}), frontCircle);
    EXPECT_EQ(physics().OverlapCircle({3, 0}, 0.1f), frontCircle);
    all = physics().OverlapPointAll({3, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], frontCircle);
    EXPECT_EQ(all[1], box);
}

TEST_F(Queries, RaycastHitsTheNearestInTheMask) {
    RaycastHit2D hit = physics().Raycast({-10, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 6.5f, 0.011f) << "rays meet polygons inside Box2D's 0.01 skin";
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // With only layer 0 in the mask the ray passes through the capsule and stops at the circle's
    // left edge.
    hit = physics().Raycast({-10, 0}, {1, 0}, 100, 1u << 0);
    EXPECT_EQ(hit.collider, circle);
    EXPECT_NEAR(hit.point.x, -1, 1e-3f);
    // A length of 5 ends at x = -5, before the capsule's side at -3.5.
    EXPECT_FALSE(physics().Raycast({-10, 0}, {1, 0}, 5));
    EXPECT_EQ(physics().Raycast({0, 0}, {0, 1}).collider, circle) << "starting inside";
}

TEST_F(Queries, QueriesSeeMovesAndScalingBeforeAnyStep) {
    circle->transform().SetPosition({10, 10});
    EXPECT_EQ(physics().OverlapPoint({10, 10}), circle);
    EXPECT_EQ(physics().OverlapPoint({0, 0}), nullptr);
    circle->transform().SetLocalScale({2, 0.5f, 1});  // the larger axis scales a circle
    EXPECT_EQ(physics().OverlapPoint({11.9f, 10}), circle);
    EXPECT_EQ(physics().OverlapPoint({12.1f, 10}), nullptr);
    // Radius 1 times 2 around x = 10 gives 8 to 12.
    Rect r = circle->bounds();
    EXPECT_NEAR(r.xMin(), 8, 1e-3f);
    EXPECT_NEAR(r.width, 4, 1e-3f);
}

// The frog's collider scaled up in a jump reaches further, for triggers as for queries.
TEST_F(PhysicsTest, ScaledCircleTriggersAtTheScaledRadius) {
    SceneObject* frog = Make("frog", {0, 0}, RigidbodyType2D::Kinematic, false);
    Make("bomb", {1.3f, 0}, RigidbodyType2D::Kinematic, true);
    Step();
    EXPECT_TRUE(journal.empty()) << "0.5 + 0.5 < 1.3";
    frog->transform().SetLocalScale({2, 2, 2});
    Step();
    EXPECT_EQ(Count("frog.Enter(bomb)@2"), 1) << "1 + 0.5 > 1.3";
    auto* parent = SceneObject::Create("cloud");
    frog->SetParent(parent);
    // Set after reparenting and before the next step, so that step sees only the final product, 1
    // times 1.8.
    frog->transform().SetLocalScale({1, 1, 1});
    parent->transform().SetLocalScale({1.8f, 1.8f, 1});
    Step();
    EXPECT_EQ(Count("Exit"), 0) << "the parent's scale counts: 0.9 + 0.5 > 1.3";
    // Back to 0.5 + 0.5 < 1.3, so the fourth step ends the contact.
    parent->transform().SetLocalScale({1, 1, 1});
    Step();
    EXPECT_EQ(Count("frog.Exit(bomb)@4"), 1);
}

}  // namespace
