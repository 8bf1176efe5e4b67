/*
 * Checks how a particle system emits, ages, loops, stops and draws. Most tests drive it by hand
 * through Simulate in fixed steps and then compare particle counts or positions, while the
 * stop-action test runs whole frames and the colour test also reads back a rendered pixel. A
 * system is already playing when Make returns it, so a test that depends on the very start of an
 * effect sets its fields first and then restarts it.
 */
#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"

namespace engine::test {
namespace {

class ParticleSystemTest : public RenderFixture {
protected:
    ParticleSystem* Make(const char* name = "Fx") {
        auto* ps = SceneObject::Create(name)->AddComponent<ParticleSystem>();
        ps->startSpeed = 0;
        return ps;
    }
    // The small slack keeps rounding in the summed float time from adding a step: 0.25 s at 1/60 s
    // is 15 steps, not 16.
    static void Run(ParticleSystem* ps, float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-5f; t += dt) ps->Simulate(dt);
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 20;
    ps->startLifetime = 0.5f;
    EXPECT_TRUE(ps->isPlaying());  // plays when enabled
    Run(ps, 0.25f);
    // 20 a second for 0.25 s gives 5; the tolerance of one allows for where in a step an emission
    // falls.
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    Run(ps, 2.0f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);  // rate x lifetime once steady
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // until the last particle dies
    // With a lifetime of 0.5 s, some particle must still live 0.45 s after the stop, and none may
    // 0.55 s after it.
    Run(ps, 0.45f);
    EXPECT_GT(ps->particleCount(), 0);
    Run(ps, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, BurstsComeOnTimeAndAgainEachLoop) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 0;
    ps->startLifetime = 10;
    ps->duration = 1;
    ps->bursts = {{0, 30, 30, 1, 0}, {0.5f, 5, 5, 2, 0.2f}};
    // The system was playing before the bursts were set, so it is emptied and started again from
    // time 0. Play alone must give the first 30, before any Simulate.
    ps->Clear();
    ps->Stop();
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 30);
    // The second burst gives 5 at 0.5 s and 5 more at 0.7 s: 35 at 0.6 s, 40 at 0.8 s. The
    // lifetime of 10 s keeps them all alive, so the counts only add up.
    Run(ps, 0.6f);
    EXPECT_EQ(ps->particleCount(), 35);
    Run(ps, 0.2f);
    EXPECT_EQ(ps->particleCount(), 40);
    Run(ps, 0.3f);  // looped: the time-0 burst again
    EXPECT_EQ(ps->particleCount(), 70);
    ps->maxParticles = 72;
    // 70 and 10 would make 80; the cap cuts the emission to 2.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 72);
}

TEST_F(ParticleSystemTest, ReactivatingRestartsAnEffect) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 0;
    ps->looping = false;
    ps->bursts = {{0, 12, 12, 1, 0}};
    ps->sceneObject()->SetActive(false);
    ps->sceneObject()->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 12);
    ps->sceneObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->sceneObject()->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, StopActionRunsWhenANonLoopingSystemEnds) {
    for (ParticleStopAction action :
         {ParticleStopAction::Destroy, ParticleStopAction::Disable, ParticleStopAction::Callback}) {
        SCOPED_TRACE(int(action));
        ParticleSystem* ps = Make("Boom");
        ps->looping = false;
        ps->duration = 0.2f;
        ps->startLifetime = 0.1f;
        ps->stopAction = action;
        int called = 0;
        ps->onStopped = [&] { ++called; };
        // Taken before the frames run, because the Destroy case deletes the object and ps must not
        // be used after that; the reference then tests false.
        Ref<SceneObject> obj(ps->sceneObject());
        // 30 frames of 1/60 s make 0.5 s, past the 0.2 s duration plus the 0.1 s lifetime of the
        // last particle.
        for (int i = 0; i < 30; ++i) Frame();
        switch (action) {
            case ParticleStopAction::Destroy:
                EXPECT_FALSE(obj);
                break;
            case ParticleStopAction::Disable:
                EXPECT_FALSE(obj->activeSelf());
                break;
            default:
                EXPECT_EQ(called, 1);
                EXPECT_FALSE(ps->isPlaying());
        }
        if (obj) Scene::DestroyImmediate(obj.get());
    }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ParticleSystem* ps = Make();
        ps->rateOverTime = 0;
        ps->shapeRadius = 0;
        ps->simulationSpace = space;
        ps->Emit(1);
        // Moved only after the emission: a local particle goes along to x = 3, a world one stays
        // at x = 0. The zero radius puts the birth exactly on the emitter.
        ps->transform().SetPosition({3, 0, 0});
        std::vector<Vector3> pos;
        ps->GetWorldPositions(pos);
        ASSERT_EQ(pos.size(), 1u);
        EXPECT_NEAR(pos[0].x, space == SimulationSpace::World ? 0.0f : 3.0f, 1e-4f);
        Scene::DestroyImmediate(ps->sceneObject());
    }
}

TEST_F(ParticleSystemTest, ConeEmitsUpwardsAndColourFadesOverLifetime) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 0;
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    ps->startSpeed = 2;
    ps->startSize = 1;
    ps->startLifetime = 1;
    ps->startColor = Color::red();
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.alphaKeys = {{0, 1}, {1, 0}};
    ps->Emit(1);
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    // Speed 2 for 0.5 s is one unit up; zero angle and radius leave a single straight path.
    Vector3 p = ps->WorldPosition(ps->particles()[0]);
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    // Frame() is not used here, as its update would age the particle past the halfway point.
    Renderer::Get().BeginFrame();
    Renderer::Get().Render();
    // Halfway through its life, the dot's opaque centre is drawn at half alpha.
    EXPECT_NEAR(At(0, 1).r, 0.5f, 0.06f);
    EXPECT_TRUE(Near(At(0, -1), Color::black()));
}

}  // namespace
}  // namespace engine::test
