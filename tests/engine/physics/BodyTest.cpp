#include <box2d/b2_world.h>

#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Box2D integrates velocity first: after n steps a body dropped from rest has fallen g·dt²·n(n+1)/2.
float Fallen(float gravityScale, int n) { return 9.81f * gravityScale * 0.02f * 0.02f * n * (n + 1) / 2; }

TEST_F(PhysicsTest, DynamicBodiesFallByTheirGravityScaleKinematicOnesKeepTheirVelocity) {
    struct Case {
        RigidbodyType2D type;
        float gravityScale;
        Vector2 velocity;
        Vector2 expected;
    } cases[] = {
        {RigidbodyType2D::Dynamic, 1, {}, {0, -Fallen(1, 50)}},
        {RigidbodyType2D::Dynamic, 0.5f, {}, {0, -Fallen(0.5f, 50)}},
        {RigidbodyType2D::Dynamic, 0, {3, 0}, {3, 0}},
        {RigidbodyType2D::Kinematic, 1, {2, -1}, {2, -1}},
        {RigidbodyType2D::Kinematic, 0, {150, 0}, {150, 0}},  // beyond Box2D's per-step travel cap
    };
    std::vector<SceneObject*> objects;
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* o = SceneObject::Create("body" + std::to_string(i));
        o->transform().SetPosition({0, 0, 5});
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>();
        o->SetLayer(int(i) + 1);  // apart: layers of different bodies do not collide
        for (size_t j = 0; j < i; ++j) physics().IgnoreLayerCollision(int(i) + 1, int(j) + 1);
        rb->SetBodyType(cases[i].type);
        rb->SetGravityScale(cases[i].gravityScale);
        rb->SetVelocity(cases[i].velocity);
        objects.push_back(o);
    }
    Step(50);
    for (size_t i = 0; i < std::size(cases); ++i) {
        Vector3 p = objects[i]->transform().position();
        EXPECT_NEAR(p.x, cases[i].expected.x, 1e-3f) << i;
        EXPECT_NEAR(p.y, cases[i].expected.y, 1e-3f) << i;
        EXPECT_EQ(p.z, 5) << "z is the object's own";
        EXPECT_NEAR(objects[i]->GetComponent<Rigidbody2D>()->velocity().x, cases[i].velocity.x, 1e-3f) << i;
    }
}

TEST_F(PhysicsTest, CodeMovesReachTheBodyAndTheBodyKeepsItsVelocity) {
    auto* o = SceneObject::Create("pickup");
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({5, 0});
    Step(10);
    EXPECT_NEAR(o->transform().position().x, 1, 1e-4f);
    o->transform().SetPosition({-2, 3});  // a bounce clamps the position
    Step(10);
    EXPECT_NEAR(o->transform().position().x, -1, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 3, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);

    // A kinematic MovePosition arrives in one step and leaves the body's own velocity alone.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->MovePosition({4, 4});
    Step();
    EXPECT_NEAR(o->transform().position().x, 4, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 4, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
}

TEST_F(PhysicsTest, RotationFollowsTheBodyUnlessFrozen) {
    auto* spinner = SceneObject::Create("spinner");
    auto* frozen = SceneObject::Create("frozen");
    for (auto* o : {spinner, frozen}) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<CapsuleCollider2D>();
        rb->SetGravityScale(0);
        rb->SetAngularDrag(0);
        rb->SetAngularVelocity(90);
    }
    frozen->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
    physics().IgnoreLayerCollision(0, 0);
    Step(50);
    EXPECT_NEAR(spinner->transform().eulerAngles().z, 90, 0.05f);
    EXPECT_NEAR(spinner->GetComponent<Rigidbody2D>()->rotation(), 90, 0.05f);
    EXPECT_NEAR(frozen->transform().eulerAngles().z, 0, 1e-4f);

    // Setting the rotation (as a fly straightens up after the packing bomb) sets both sides.
    auto* rb = spinner->GetComponent<Rigidbody2D>();
    rb->SetAngularVelocity(0);
    rb->SetRotation(0);
    EXPECT_NEAR(spinner->transform().eulerAngles().z, 0, 1e-4f);
    Step();
    EXPECT_NEAR(rb->rotation(), 0, 1e-4f);
}

TEST_F(PhysicsTest, CopiesGetBodiesOfTheirOwnWithTheTemplateSettings) {
    auto* tpl = SceneObject::Create("Mouche_001");
    tpl->SetActive(false);
    auto* rb = tpl->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetGravityScale(0);
    rb->SetMass(3);
    auto* col = tpl->AddComponent<CapsuleCollider2D>();
    col->SetSize({1, 2});
    col->SetIsTrigger(true);
    EXPECT_EQ(physics().bodyCount(), 0) << "an inactive template is not in the world";

    SceneObject* a = Scene::Instantiate(tpl, Vector3{-2, 0, 0});
    SceneObject* b = Scene::Instantiate(tpl, Vector3{2, 0, 0});
    a->SetActive(true);
    b->SetActive(true);
    EXPECT_EQ(physics().bodyCount(), 2);
    for (SceneObject* o : {a, b}) {
        auto* r = o->GetComponent<Rigidbody2D>();
        auto* c = o->GetComponent<CapsuleCollider2D>();
        ASSERT_NE(r->body(), nullptr);
        EXPECT_NE(r->body(), rb->body());
        EXPECT_TRUE(r->isKinematic());
        EXPECT_EQ(r->mass(), 3);
        EXPECT_EQ(c->attachedRigidbody(), r);
        EXPECT_TRUE(c->isTrigger());
        EXPECT_EQ(c->size(), (Vector2{1, 2}));
    }
    a->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Step(10);
    EXPECT_NEAR(a->transform().position().x, -1.8f, 1e-4f);
    EXPECT_NEAR(b->transform().position().x, 2, 1e-4f);
    Scene::DestroyImmediate(a);
    EXPECT_EQ(physics().bodyCount(), 1);
}

TEST_F(PhysicsTest, ChildCollidersRideOnTheParentBody) {
    auto* ship = SceneObject::Create("ship");
    auto* rb = ship->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* wing = SceneObject::Create("wing", ship);
    wing->transform().SetLocalPosition({1, 0, 0});
    auto* c = wing->AddComponent<CircleCollider2D>();
    c->SetRadius(0.25f);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_EQ(physics().bodyCount(), 1);
    rb->SetVelocity({0, 5});
    rb->SetAngularVelocity(90);
    Step(50);
    // The ship turned a quarter and rose 5: the wing is now above it.
    Vector3 w = wing->transform().position();
    EXPECT_NEAR(w.x, 0, 1e-3f);
    EXPECT_NEAR(w.y, 6, 1e-3f);
    EXPECT_EQ(physics().OverlapPoint({0, 6}), c);
    EXPECT_EQ(physics().OverlapPoint({1, 5}), nullptr);

    // A rigidbody added after the collider takes it over from the collider's own static body.
    auto* late = SceneObject::Create("late");
    auto* lc = late->AddComponent<BoxCollider2D>();
    EXPECT_EQ(physics().bodyCount(), 2);
    auto* lrb = late->AddComponent<Rigidbody2D>();
    physics().SyncTransforms();
    EXPECT_EQ(lc->attachedRigidbody(), lrb);
    EXPECT_EQ(lc->body(), lrb->body());
    EXPECT_EQ(physics().bodyCount(), 2);
}

}  // namespace

namespace physics_test {
namespace {
using engine::RigidbodyType2D;

// Box2D fixtures only where Box2D can make a contact; queries and triggers see every collider regardless.
TEST_F(PhysicsTest, OnlyCollidersNearASolidDynamicOneHaveBox2DFixtures) {
    std::vector<engine::SceneObject*> flies;
    for (int i = 0; i < 20; ++i)
        flies.push_back(Make("fly", {float(i % 5) * 0.5f, float(i / 5) * 0.5f}, RigidbodyType2D::Kinematic, false));
    Make("ground", {0, -20}, std::nullopt, false, 3);
    Make("shot", {0.25f, 0.25f}, RigidbodyType2D::Kinematic, true);
    Step(2);
    EXPECT_EQ(physics().fixtureCount(), 0);  // the flies overlap each other: no pairs for Box2D to find
    EXPECT_EQ(Count("shot.Enter(fly)"), 8);  // centres within 1 of (0.25, 0.25)
    EXPECT_NE(physics().OverlapPoint({2, 1.5f}), nullptr);
    EXPECT_NE(physics().Raycast({-5, 0}, {1, 0}).collider, nullptr);

    // A ball falls onto the ground far from the flies: only the ground gets fixtures, and the ball lands.
    engine::SceneObject* ball = Make("ball", {0, -15}, RigidbodyType2D::Dynamic, false);
    ball->GetComponent<engine::Rigidbody2D>()->SetGravityScale(1);
    Step(150);
    EXPECT_NEAR(ball->transform().position().y, -16.5f, 0.05f);
    EXPECT_EQ(physics().fixtureCount(), 2);

    // A fly turned dynamic collides with its neighbours at once.
    engine::Scene::DestroyImmediate(ball);
    flies[0]->GetComponent<engine::Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Step();
    EXPECT_GT(physics().fixtureCount(), 2);
    EXPECT_GT(physics().world().GetContactCount(), 0);
}

TEST_F(PhysicsTest, ManyShortLivedBodiesLeaveTheListsConsistent) {
    std::vector<engine::SceneObject*> shots;
    for (int i = 0; i < 200; ++i) shots.push_back(Make("shot", {float(i), 0}, RigidbodyType2D::Kinematic, true));
    Make("frog", {3, 0}, RigidbodyType2D::Kinematic, false);
    for (int i = 0; i < 200; i += 2) engine::Scene::DestroyImmediate(shots[size_t(i)]);
    Step();
    EXPECT_EQ(physics().colliders().size(), 101u);
    EXPECT_EQ(Count("shot.Enter(frog)"), 1);  // shot 3 only
    for (size_t i = 0; i < physics().colliders().size(); ++i)
        EXPECT_EQ(physics().colliders()[i]->registryIndex, int(i));
}

}  // namespace
}  // namespace physics_test

// Kinematic bodies that Box2D has nothing to solve for are moved by the step itself: they must land where
// Box2D puts one it solves (here one with fixtures, kept by a dynamic body gliding beside it), and a body
// slower than Box2D's sleep tolerance must still be left to Box2D, which stops it.
TEST_F(PhysicsTest, KinematicBodiesWithoutFixturesMoveExactlyAsBox2DMovesThem) {
    auto body = [](const char* name, Vector2 at, RigidbodyType2D type, Vector2 v, float spin) {
        auto* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetGravityScale(0);
        rb->SetVelocity(v);
        rb->SetAngularVelocity(spin);
        return rb;
    };
    const Vector2 v{1.3f, -0.7f};
    Rigidbody2D* alone = body("alone", {0.1f, 0.2f}, RigidbodyType2D::Kinematic, v, 40);
    Rigidbody2D* solved = body("solved", {0.1f, 0.2f}, RigidbodyType2D::Kinematic, v, 40);
    solved->sceneObject()->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    solved->sceneObject()->SetLayer(1);
    Rigidbody2D* beside = body("beside", {0.1f, 1.0f}, RigidbodyType2D::Dynamic, v, 0);
    beside->sceneObject()->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    beside->sceneObject()->SetLayer(2);
    physics().IgnoreLayerCollision(1, 2);
    Rigidbody2D* slow = body("slow", {5, 5}, RigidbodyType2D::Kinematic, {0.005f, 0}, 0);
    Step(100);
    ASSERT_GT(physics().fixtureCount(), 1);  // the solved one has its fixture
    EXPECT_EQ(alone->position().x, solved->position().x);
    EXPECT_EQ(alone->position().y, solved->position().y);
    EXPECT_EQ(alone->rotation(), solved->rotation());
    EXPECT_EQ(alone->transform().position().x, solved->transform().position().x);
    EXPECT_EQ(alone->velocity().x, v.x);
    EXPECT_EQ(alone->angularVelocity(), solved->angularVelocity());
    EXPECT_EQ(slow->velocity().x, 0) << "asleep, as Box2D leaves a body that barely moves";
}
