#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

class Effector : public PhysicsTest {
protected:
    // A packing bomb: a trigger circle of radius 5 that pulls with a constant force.
    PointEffector2D* MakeBomb(float magnitude) {
        auto* bomb = SceneObject::Create("BombePackante");
        auto* c = bomb->AddComponent<CircleCollider2D>();
        c->SetRadius(5);
        c->SetIsTrigger(true);
        auto* e = bomb->AddComponent<PointEffector2D>();
        e->forceMagnitude = magnitude;
        e->forceMode = EffectorForceMode2D::Constant;
        return e;
    }
    static Rigidbody2D* Fly(const std::string& name, Vector2 pos, RigidbodyType2D type) {
        return Make(name, pos, type, false, 0.3f)->GetComponent<Rigidbody2D>();
    }
    static float Distance(Rigidbody2D* rb) { return rb->transform().position().xy().Magnitude(); }
};

TEST_F(Effector, PullsDynamicBodiesInsideItsTriggerOnly) {
    MakeBomb(-10);
    Rigidbody2D* inside = Fly("inside", {3, 0}, RigidbodyType2D::Dynamic);
    Rigidbody2D* outside = Fly("outside", {0, 8}, RigidbodyType2D::Dynamic);
    Rigidbody2D* kinematic = Fly("kinematic", {-3, 0}, RigidbodyType2D::Kinematic);
    Rigidbody2D* masked = Fly("masked", {0, -3}, RigidbodyType2D::Dynamic);
    masked->sceneObject()->SetLayer(4);
    Scene::Active().FindObjectOfType<PointEffector2D>()->colliderMask = ~(1u << 4);
    Step(10);
    // Constant force 10 on mass 1 for 0.2 s: about 0.2 closer, moving inwards.
    EXPECT_NEAR(Distance(inside), 3 - 10 * 0.02f * 0.02f * 55, 1e-3f);
    EXPECT_LT(inside->velocity().x, 0);
    EXPECT_EQ(Distance(outside), 8);
    EXPECT_EQ(Distance(kinematic), 3) << "kinematic bodies are left alone unless asked";
    EXPECT_EQ(Distance(masked), 3);
}

TEST_F(Effector, PositiveMagnitudePushesAwayAndMassAndDragCount) {
    PointEffector2D* e = MakeBomb(10);
    Rigidbody2D* light = Fly("light", {2, 0}, RigidbodyType2D::Dynamic);
    Rigidbody2D* heavy = Fly("heavy", {-2, 0}, RigidbodyType2D::Dynamic);
    heavy->SetMass(4);
    physics().IgnoreLayerCollision(0, 0);
    Step(10);
    float lightGain = Distance(light) - 2, heavyGain = Distance(heavy) - 2;
    EXPECT_GT(lightGain, 0);
    EXPECT_NEAR(heavyGain * 4, lightGain, 1e-4f);

    // Drag inside the field brakes a body the force no longer drives.
    e->forceMagnitude = 0;
    e->drag = 50;
    float before = light->velocity().Magnitude();
    Step(5);
    EXPECT_NEAR(light->velocity().Magnitude() / before, 1.0f / 32, 1e-3f) << "halved every step";
}

// The packing bomb: flies are kinematic until the bomb lies there, then their own code makes them dynamic and
// the pull draws them in; opting in moves kinematic bodies by velocity instead.
TEST_F(Effector, FliesSwitchedToDynamicGatherAndOptInMovesKinematicOnes) {
    PointEffector2D* e = MakeBomb(-30);
    std::vector<Rigidbody2D*> flies;
    for (int i = 0; i < 6; ++i) {
        float a = i * Pi / 3;
        flies.push_back(Fly("fly" + std::to_string(i), {4 * std::cos(a), 4 * std::sin(a)}, RigidbodyType2D::Kinematic));
    }
    Step(5);
    for (auto* f : flies) EXPECT_NEAR(Distance(f), 4, 1e-4f);
    for (auto* f : flies) f->SetBodyType(RigidbodyType2D::Dynamic);
    e->drag = 2;
    Step(150);
    for (auto* f : flies) EXPECT_LT(Distance(f), 1.5f) << f->name() << " gathered around the bomb";
    // Straightened and kinematic again, a fly keeps the velocity it had.
    for (auto* f : flies) {
        f->SetRotation(0);
        f->SetBodyType(RigidbodyType2D::Kinematic);
    }
    Scene::DestroyImmediate(e->sceneObject());

    PointEffector2D* pull = MakeBomb(-10);
    pull->useKinematicBodies = true;
    Rigidbody2D* k = Fly("k", {3, 0}, RigidbodyType2D::Kinematic);
    k->SetMass(2);
    Step(10);
    EXPECT_NEAR(k->velocity().x, -10.0f / 2 * 0.02f * 10, 1e-4f);
    EXPECT_LT(Distance(k), 3);
}

TEST(EffectorMagnitude, FallsOffWithDistanceByMode) {
    PointEffector2D e;
    e.forceMagnitude = -8;
    e.distanceScale = 2;
    e.forceMode = EffectorForceMode2D::Constant;
    EXPECT_EQ(e.MagnitudeAt(3), -8);
    e.forceMode = EffectorForceMode2D::InverseLinear;
    EXPECT_FLOAT_EQ(e.MagnitudeAt(2), -2);
    e.forceMode = EffectorForceMode2D::InverseSquared;
    EXPECT_FLOAT_EQ(e.MagnitudeAt(2), -0.5f);
    EXPECT_FLOAT_EQ(e.MagnitudeAt(0), -8 / (PointEffector2D::minDistance * PointEffector2D::minDistance));
}

}  // namespace
