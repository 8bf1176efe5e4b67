/*
 * Fires hand-placed particles through Physics2D::QueryParticleCollisions and compares the returned
 * number of colliders with the callbacks in the journal. One test covers what is filtered out:
 * masked layers, triggers, the system's own collider and particles that touch nothing. The other
 * has a handler destroy the system while callbacks are still going out. No physics step runs, so
 * the query has to find the objects where they were just placed.
 */
#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

TEST_F(PhysicsTest, ParticlesCallBackOncePerColliderPerQuery) {
    Make("fly", {0, 0}, RigidbodyType2D::Kinematic, false, 1);
    Make("boss", {5, 0}, RigidbodyType2D::Kinematic, false, 1);
    SceneObject* far = Make("far", {5, 5}, RigidbodyType2D::Kinematic, false, 1);
    far->SetLayer(3);
    Make("pickup", {-5, 0}, RigidbodyType2D::Dynamic, true, 1);
    SceneObject* flame = Make("flame", {0, 0}, std::nullopt, false, 0.1f);  // its own collider is skipped

    std::vector<Vector2> particles;
    for (int i = 0; i < 10; ++i) particles.push_back({-0.5f + 0.1f * i, 0.2f});  // in the fly
    particles.push_back({5, 0.5f});                                              // in the boss
    particles.push_back({5, 5});                                                 // in far, masked out
    particles.push_back({-5, 0});                                                // in the trigger
    particles.push_back({0, -3});                                                // nowhere
    particles.push_back({1.25f, 0});                                             // reaches the fly by its radius only

    // Only the fly and the boss count: eleven particles reach the fly, yet it adds one to the
    // result.
    EXPECT_EQ(physics().QueryParticleCollisions(flame, particles, 0.3f, ~(1u << 3)), 2);
    EXPECT_EQ(Count("fly.Particle(flame)"), 1);
    EXPECT_EQ(Count("boss.Particle(flame)"), 1);
    EXPECT_EQ(Count("flame.Particle(fly)"), 1);
    EXPECT_EQ(Count("flame.Particle(boss)"), 1);
    // Each hit is told to both sides, so two colliders make four entries and a repeated callback
    // would show here.
    EXPECT_EQ(journal.size(), 4u);

    journal.clear();
    std::vector<Vector2> edge{{1.25f, 0}};
    EXPECT_EQ(physics().QueryParticleCollisions(flame, edge, 0.3f), 1);
    // The fly ends at 1: from 1.25 a radius of 0.3 reaches 0.95, a radius of 0.2 only 1.05.
    EXPECT_EQ(physics().QueryParticleCollisions(flame, edge, 0.2f), 0);
    EXPECT_EQ(physics().QueryParticleCollisions(flame, std::vector<Vector2>{{-5, 0}}, 0.1f, Physics2D::AllLayers, true),
              1)
        << "triggers on request";
}

// A handler that destroys the system mid-dispatch must not be called back into.
class Extinguisher : public Cloneable<Extinguisher> {
public:
    void OnParticleCollision(SceneObject* system) override { Scene::DestroyImmediate(system); }
};

TEST_F(PhysicsTest, ParticleHandlersMayDestroyTheSystem) {
    Make("a", {0, 0}, RigidbodyType2D::Kinematic, false)->AddComponent<Extinguisher>();
    Make("b", {0.2f, 0}, RigidbodyType2D::Kinematic, false);
    SceneObject* smoke = SceneObject::Create("smoke");
    smoke->AddComponent<Recorder>();
    std::vector<Vector2> p{{0.1f, 0}};
    // Both colliders count as hit, although b is never told because a's handler ends the dispatch.
    EXPECT_EQ(physics().QueryParticleCollisions(smoke, p, 0.1f), 2);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "a.Particle(smoke)@0") << "nothing after the system is gone";
    EXPECT_EQ(Count("smoke.Particle(a)"), 0);
}

}  // namespace
