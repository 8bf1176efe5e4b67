/*
 * Checks how the simulated clock turns into fixed steps and frame deltas, and in which order a
 * frame runs its phases. The tests set the simulated delta and time scale, run frames, and read
 * counters or a shared list of phase names filled by a component and a system.
 */
#include <string>
#include <vector>

#include "TestScene.h"
#include "engine/core/System.h"

using namespace engine;

namespace {
struct FixedCounter : Cloneable<FixedCounter> {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        seenDelta = Time::deltaTime;
    }
};
}  // namespace

class TimeTest : public SceneTest {};

TEST_F(TimeTest, FixedStepsPerFrameFollowTheTimeScale) {
    struct Case {
        float scale;
        int frames;
        int steps;
    };
    // 1/60 s frames, 0.02 s steps: 60 frames are 1 s of real time.
    for (Case c : {Case{0, 60, 0}, Case{0.5f, 60, 25}, Case{1, 60, 50}, Case{2, 60, 100}}) {
        // The cases share one test, so scene, clock and unused step time must start anew or one
        // case would shift the next.
        Scene::Reset();
        Time::Reset();
        Frame::ResetAccumulator();
        auto* f = SceneObject::Create("f")->AddComponent<FixedCounter>();
        Time::timeScale = c.scale;
        this->Frame();  // first frame has no elapsed time
        Frames(c.frames);
        // One step of tolerance, since sums of 1/60 s may land on either side of a 0.02 s
        // boundary. Scale 0.5 gives 0.5 s, or 25 steps.
        EXPECT_NEAR(f->steps, c.steps, 1) << "scale " << c.scale;
        if (c.steps) {
            EXPECT_FLOAT_EQ(f->seenDelta, Time::fixedDeltaTime);
        }
    }
    Time::timeScale = 1;
}

TEST_F(TimeTest, FrameDeltaIsClampedAndScaled) {
    Time::simulatedDelta = 2.0;
    Time::BeginFrame();
    // The first frame has no elapsed time; the second would take 2 s but is cut to 1/3 s. The
    // scale applies after the cut, giving 1/6 s below.
    Time::BeginFrame();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / 3.0f);
    Time::timeScale = 0.5f;
    Time::BeginFrame();
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 6.0f);
    EXPECT_EQ(Time::frameCount, 3);
    Time::timeScale = 1;
}

namespace {
std::vector<std::string> order;
struct PhaseRecorder : Cloneable<PhaseRecorder> {
    void Start() override { StartRoutine(Run()); }
    void FixedUpdate() override { order.push_back("FixedUpdate"); }
    void Update() override { order.push_back("Update"); }
    void LateUpdate() override { order.push_back("LateUpdate"); }
    Routine Run() {
        while (true) {
            co_await NextFrame();
            order.push_back("routine");
            co_await EndOfFrame();
            order.push_back("EndOfFrame");
            // Created and marked in the end-of-frame phase, yet gone when FrameEnd looks, so
            // destruction runs between the two.
            Scene::Destroy(SceneObject::Create("doomed"));
        }
    }
};
struct SystemRecorder : System {
    void FixedStep(float) override { order.push_back("physics"); }
    void AfterLateUpdate() override { order.push_back("visibility"); }
    void Render() override { order.push_back("render"); }
    void FrameEnd() override { order.push_back(Scene::Active().Find("doomed", true) ? "doomed alive" : "doomed gone"); }
};
}  // namespace

TEST_F(TimeTest, FrameRunsItsPhasesInOrder) {
    SystemRecorder sys;
    System::Add(&sys);
    SceneObject::Create("p")->AddComponent<PhaseRecorder>();
    Time::simulatedDelta = 0.02;  // exactly one fixed step a frame
    Frame();
    Frame();
    order.clear();
    Frame();
    // sys is a local object and must be taken out before the test returns.
    System::Remove(&sys);
    EXPECT_EQ(order, (std::vector<std::string>{"FixedUpdate", "physics", "Update", "routine", "LateUpdate",
                                               "visibility", "render", "EndOfFrame", "doomed gone"}));
}
