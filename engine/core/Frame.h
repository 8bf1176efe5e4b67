#pragma once
// One frame of the engine in its fixed order. The application loop and the tests both run frames through here.
#include <functional>

namespace engine {

class Frame {
public:
    // pollInput runs right after the clocks advance (events, injected automation input).
    static void Run(const std::function<void()>& pollInput = {});
    static void ResetAccumulator() { accumulator_ = 0; }
    static inline bool render = true;  // headless tests may skip drawing

private:
    static inline double accumulator_ = 0;
};

}  // namespace engine
