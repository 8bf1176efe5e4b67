#pragma once
// Game time. The frame delta comes from a real or a simulated clock; scaled values follow timeScale.
#include <cstdint>

namespace engine {

class Time {
public:
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0;  // scaled; equals fixedDeltaTime inside FixedUpdate
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline double time = 0;  // scaled time since start
    static inline double unscaledTime = 0;
    static inline double fixedTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;

    // Simulated clock: every frame advances by this many real seconds; 0 means the real clock.
    static inline double simulatedDelta = 0;

    static void Reset();
    // Starts a frame: advances the clocks by the real (or simulated) time since the last one.
    static void BeginFrame();
    static double RealNow();  // seconds of the real clock

private:
    static inline double lastReal_ = -1;
};

}  // namespace engine
