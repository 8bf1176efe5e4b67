/*
 * Steps coroutines on a scene component frame by frame and checks when each kind of wait lets them
 * go on and what stops them. A routine runs at once up to its first wait that is not yet met, and
 * frames resume it from there. The component's log, tick count and cleanup count show how far it
 * got. Expected frame counts rest on the fixture's simulated 1/60 s step.
 */
#include <string>
#include <vector>

#include "TestScene.h"

using namespace engine;

namespace {
// The routines are member coroutines that reach these fields through this, so they can run only
// while the host exists.
class Host : public Cloneable<Host> {
public:
    std::vector<std::string> log;
    int ticks = 0;

    Routine Steps() {
        log.push_back("a");
        co_await NextFrame();
        log.push_back("b");
        co_await NextFrame();
        log.push_back("c");
    }
    // Has no end of its own, so it goes away only when it is stopped from outside.
    Routine Ticker() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Wait(float s, bool real) {
        if (real)
            co_await WaitRealtime(s);
        else
            co_await WaitSeconds(s);
        log.push_back("done");
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await WaitSeconds(0.1f);
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer end");
    }
    bool flag = false;
    Routine UntilFlag() {
        // Captures this and not a copy of the flag, so each test sees the current value.
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag");
    }
    Routine EndOfFrames() {
        for (int i = 0; i < 3; ++i) {
            co_await EndOfFrame();
            log.push_back("eof@" + std::to_string(Time::frameCount));
        }
    }
    // Lives inside the coroutine frame, so its destructor shows that the frame was destroyed even
    // if the wait never ended.
    struct Guard {
        int* counter;
        ~Guard() { ++*counter; }
    };
    int cleaned = 0;
    Routine Guarded() {
        Guard g{&cleaned};
        // Longer than the tests run, so cleaned can rise only through a stop.
        co_await WaitSeconds(100);
    }
};
}  // namespace

class RoutineTest : public SceneTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        SceneTest::SetUp();
        host = SceneObject::Create("host")->AddComponent<Host>();
        // Uses up the first frame, which has no elapsed time; from here each frame adds a full
        // step to the waits.
        Frame();
    }
};

TEST_F(RoutineTest, StartsEagerlyAndResumesOncePerFrame) {
    host->StartRoutine("Steps", host->Steps());
    EXPECT_EQ(host->log, (std::vector<std::string>{"a"}));
    Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "b"}));
    Frame();
    // The second frame already logged "c" and finished the routine; this third one shows that
    // nothing more follows.
    Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(host->IsRoutineRunning("Steps"));
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    struct Case {
        float scale;
        bool real;
        int frames;  // at 60 frames per second, for a 0.5 s wait
        bool done;
    };
    // At scale 1, 0.5 s is 30 frames; at 0.5 it is 60 and at 2 it is 15. The cases stay a frame to
    // either side so that rounding in the summed steps does not decide them.
    for (Case c :
         {Case{1, false, 31, true}, Case{1, false, 29, false}, Case{0, false, 600, false}, Case{0.5f, false, 59, false},
          Case{0.5f, false, 61, true}, Case{0, true, 31, true}, Case{2, false, 16, true}}) {
        host->log.clear();
        Time::timeScale = c.scale;
        host->StartRoutine("Wait", host->Wait(0.5f, c.real));
        Frames(c.frames);
        EXPECT_EQ(!host->log.empty(), c.done) << "scale " << c.scale << " real " << c.real << " frames " << c.frames;
        // A wait that has not finished would otherwise log into a later case.
        host->StopRoutine("Wait");
    }
    Time::timeScale = 1;
}

TEST_F(RoutineTest, StopByNameStopsEveryInstanceAndDestroysTheFrame) {
    host->StartRoutine("Tick", host->Ticker());
    host->StartRoutine("Tick", host->Ticker());
    host->StartRoutine("Guarded", host->Guarded());
    Frame();
    // Two instances tick once each at their start and once each in the frame: 2 + 2 = 4.
    EXPECT_EQ(host->ticks, 4);
    host->StopRoutine("Tick");
    Frames(3);
    EXPECT_EQ(host->ticks, 4);
    host->StopRoutine("Guarded");
    EXPECT_EQ(host->cleaned, 1);  // RAII in the stopped routine ran
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
    host->StartRoutine("Tick", host->Ticker());
    host->StartRoutine("Guarded", host->Guarded());
    host->sceneObject()->SetActive(false);
    // No frame has run since the deactivation, so the coroutine frames were destroyed within
    // SetActive.
    EXPECT_EQ(host->cleaned, 1);
    EXPECT_EQ(Scene::Active().scheduler().Count(), 0);
    host->sceneObject()->SetActive(true);
    int before = host->ticks;
    Frames(2);
    EXPECT_EQ(host->ticks, before);  // not restarted by reactivation

    auto* other = SceneObject::Create("other")->AddComponent<Host>();
    other->StartRoutine("Tick", other->Ticker());
    Scene::Destroy(other->sceneObject());
    // Destroy takes effect at the end of a frame, so one must pass before the routine is gone.
    Frame();
    EXPECT_EQ(Scene::Active().scheduler().Count(), 0);
}

TEST_F(RoutineTest, NestedAwaitRunsTheChildAndResumesTheCaller) {
    host->StartRoutine("Outer", host->Outer());
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer start", "inner start"}));
    // The child's 0.1 s is about six frames; ten leave a margin. The caller goes on only after the
    // child has ended.
    Frames(10);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    // Stopping the caller stops the child with it.
    host->log.clear();
    host->StartRoutine("Outer", host->Outer());
    host->StopRoutine("Outer");
    // Long enough for the child's wait to run out, so a child left running would add "inner end".
    Frames(10);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer start", "inner start"}));
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenTrueElseTestsEachFrame) {
    host->flag = true;
    host->StartRoutine(host->UntilFlag());
    // No frame has passed: a condition that is already true does not suspend the routine.
    EXPECT_EQ(host->log.size(), 1u);
    host->flag = false;
    host->StartRoutine(host->UntilFlag());
    Frames(3);
    EXPECT_EQ(host->log.size(), 1u);
    host->flag = true;
    Frame();
    EXPECT_EQ(host->log.size(), 2u);
}

TEST_F(RoutineTest, EndOfFrameWaitsOneFrameEachWhenChained) {
    host->StartRoutine(host->EndOfFrames());
    // Starting does not advance the frame count, so the first wait ends in frame f + 1. Each later
    // wait is made during an end of frame and must hold until the next one, or all three entries
    // would name the same frame.
    int64_t f = Time::frameCount;
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"eof@" + std::to_string(f + 1), "eof@" + std::to_string(f + 2),
                                                   "eof@" + std::to_string(f + 3)}));
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    struct SelfStopper : Cloneable<SelfStopper> {
        int after = 0;
        Routine Run() {
            // The coroutine is executing here, so its frame cannot be destroyed yet. The stop
            // takes hold at the next co_await, which leaves after at 1 instead of 2.
            StopRoutine("Run");
            ++after;  // still runs until the next wait
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = SceneObject::Create("s")->AddComponent<SelfStopper>();
    s->StartRoutine("Run", s->Run());
    Frames(2);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(Scene::Active().scheduler().Count(), 0);
}
