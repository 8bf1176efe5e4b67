/*
 * Supplies the base class, object builder and text journal on which the physics tests rest. Make
 * gives each object a Recorder, Step advances the scene and then the physics, and the callbacks
 * that follow become journal lines which Count searches. The journal and the step index are
 * globals, so SetUp has to clear them before each test.
 */
#pragma once
// A fresh scene and physics settings per test; steps driven by hand; a journal of contact callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

inline std::vector<std::string> journal;
inline int stepIndex = 0;

// Writes "self.Enter(other)@step" and the like.
class Recorder : public engine::Cloneable<Recorder> {
public:
    void OnTriggerEnter2D(engine::Collider2D* o) override { Note("Enter", o->sceneObject()->name()); }
    void OnTriggerStay2D(engine::Collider2D* o) override { Note("Stay", o->sceneObject()->name()); }
    void OnTriggerExit2D(engine::Collider2D* o) override { Note("Exit", o->sceneObject()->name()); }
    void OnParticleCollision(engine::SceneObject* o) override { Note("Particle", o->name()); }

private:
    void Note(const char* what, const std::string& other) {
        // A typical entry is "frog.Enter(fly)@3".
        journal.push_back(name() + "." + what + "(" + other + ")@" + std::to_string(stepIndex));
    }
};

// Matches substrings, so "fly.Enter(" counts entries with whatever partner and "Exit" alone counts
// the exits of all objects.
inline int Count(const std::string& needle) {
    return int(std::count_if(journal.begin(), journal.end(),
                             [&](const std::string& s) { return s.find(needle) != std::string::npos; }));
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Reset();
        engine::Time::Reset();
        engine::Log::quiet = true;
        engine::Physics2D::Get().ResetSettings();
        journal.clear();
        stepIndex = 0;
    }
    void TearDown() override {
        // Emptying the scene comes first, so the checks below prove that destroyed objects also
        // left the physics world.
        engine::Scene::Reset();
        // Nothing of the test may stay in the world.
        EXPECT_EQ(physics().bodyCount(), 0);
        EXPECT_EQ(physics().triggerPairCount(), 0u);
        EXPECT_TRUE(physics().colliders().empty());
    }
    static engine::Physics2D& physics() { return engine::Physics2D::Get(); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Raised before the work, so the first step logs @1; a callback raised between steps
            // carries the number of the last step.
            ++stepIndex;
            // Starts and FixedUpdate run before the physics, which therefore sees what scripts
            // changed in the same step.
            engine::Scene::Active().RunPendingStarts();
            engine::Scene::Active().FixedUpdate();
            physics().FixedStep(0.02f);
        }
    }

    // An object with a circle collider, a recorder, and a body unless `type` is empty.
    static engine::SceneObject* Make(const std::string& name, engine::Vector2 pos,
                                     std::optional<engine::RigidbodyType2D> type, bool trigger, float radius = 0.5f) {
        auto* o = engine::SceneObject::Create(name);
        o->transform().SetPosition(pos);
        if (type) {
            auto* rb = o->AddComponent<engine::Rigidbody2D>();
            rb->SetBodyType(*type);
            // Without gravity a body moves only as the test tells it to.
            rb->SetGravityScale(0);
        }
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        o->AddComponent<Recorder>();
        return o;
    }
};

}  // namespace physics_test
