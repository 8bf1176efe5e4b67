#pragma once
// Frame times of the running game, for benchmarks that watch a real window: the interval between frame starts
// (what a player sees) and the work inside a frame (what it costs), over the frames since the last reset.
#include <cstddef>
#include <vector>

namespace engine {

class FrameStats {
public:
    struct Summary {
        long frames = 0;
        double seconds = 0;                                                 // from the reset to the last frame's end
        double intervalP50 = 0, intervalP99 = 0, workP50 = 0, workP99 = 0;  // milliseconds
    };

    void Reset(double now);
    // One frame: it started at `start`, its work ended at `workEnd` (before any pacing wait).
    void Add(double start, double workEnd);
    Summary Summarise() const;

private:
    static constexpr size_t kMaxFrames = 1 << 16;  // 18 minutes at 60 frames a second
    double resetAt_ = 0, lastStart_ = -1, lastEnd_ = 0;
    long frames_ = 0;
    std::vector<float> intervals_, work_;
};

}  // namespace engine
