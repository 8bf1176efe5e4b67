/*
 * Runs one frame in a fixed order: clocks, input, pending starts, fixed steps, updates, routines,
 * drawing and the flush of destroyed objects. Scene and system hooks take turns and share the
 * values in Time.
 */
#include "engine/core/Frame.h"

#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

void Frame::Run(const std::function<void()>& pollInput) {
    Scene& scene = Scene::Active();
    Time::BeginFrame();
    if (pollInput) pollInput();
    for (System* s : System::All()) s->FrameStart();
    scene.RunPendingStarts();

    accumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    // The remainder carries over: a 0.05 s frame with a 0.02 s step runs two steps and leaves
    // about 0.01. The second test keeps a zero step from looping forever.
    while (accumulator_ >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0) {
        accumulator_ -= Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        // Hooks in a fixed step read the step length from deltaTime; the frame's own value is put
        // back afterwards.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        scene.FixedUpdate();
        for (System* s : System::All()) s->FixedStep(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
        scene.RunPendingStarts();
    }

    scene.RunPendingStarts();
    scene.Update();
    scene.ResumeRoutines();
    scene.LateUpdate();
    for (System* s : System::All()) s->AfterLateUpdate();
    if (render)
        for (System* s : System::All()) s->Render();
    scene.ResumeEndOfFrame();
    scene.FlushDestroyed();
    for (System* s : System::All()) s->FrameEnd();
}

}  // namespace engine
