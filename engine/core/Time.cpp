/*
 * Advances the shared static clocks once a frame, from the steady clock or by a fixed simulated
 * step.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

double Time::RealNow() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

void Time::Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0;
    fixedDeltaTime = 0.02f;
    time = unscaledTime = fixedTime = realtimeSinceStartup = 0;
    frameCount = 0;
    inFixedTimeStep = false;
    lastReal_ = -1;
}

void Time::BeginFrame() {
    double dt;
    if (simulatedDelta > 0) {
        dt = frameCount == 0 ? 0 : simulatedDelta;
        realtimeSinceStartup += dt;
    } else {
        double now = RealNow();
        // A negative lastReal_ marks the first frame, which gets a delta of 0.
        dt = lastReal_ < 0 ? 0 : now - lastReal_;
        lastReal_ = now;
        realtimeSinceStartup += dt;
    }
    // Clamped after realtimeSinceStartup took the full step: a stall of 2 s moves that clock by 2
    // but unscaledTime by only 1/3.
    if (dt > maximumDeltaTime) dt = maximumDeltaTime;
    ++frameCount;
    unscaledDeltaTime = float(dt);
    deltaTime = float(dt * timeScale);
    unscaledTime += dt;
    time += deltaTime;
}

}  // namespace engine
