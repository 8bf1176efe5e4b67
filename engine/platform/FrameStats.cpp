/*
 * Collects the start-to-start interval and the work time of frames in milliseconds, from times
 * given in seconds, and reduces them to percentiles on request. Reset opens a measurement and Add
 * feeds it; Summarise changes nothing, so it can be called in mid-run.
 */
#include "engine/platform/FrameStats.h"

#include <algorithm>

namespace engine {
namespace {
double Percentile(std::vector<float> v, double p) {
    if (v.empty()) return 0;
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size())));
    // One rank needs no full sort, and v is a copy, so the stored order stays. With 5 values, p
    // 0.5 gives index 2 and p 0.99 index 4.
    std::nth_element(v.begin(), v.begin() + long(i), v.end());
    return v[i];
}
}  // namespace

void FrameStats::Reset(double now) {
    resetAt_ = now;
    lastStart_ = -1;
    lastEnd_ = now;
    frames_ = 0;
    intervals_.clear();
    work_.clear();
}

void FrameStats::Add(double start, double workEnd) {
    // Past the cap only the count and the end time go on: percentiles then describe the first
    // 65536 frames.
    if (work_.size() < kMaxFrames) {
        if (lastStart_ >= 0) intervals_.push_back(float((start - lastStart_) * 1000));
        work_.push_back(float((workEnd - start) * 1000));
    }
    lastStart_ = start;
    lastEnd_ = workEnd;
    ++frames_;
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.frames = frames_;
    s.seconds = lastEnd_ - resetAt_;
    s.intervalP50 = Percentile(intervals_, 0.5);
    s.intervalP99 = Percentile(intervals_, 0.99);
    s.workP50 = Percentile(work_, 0.5);
    s.workP99 = Percentile(work_, 0.99);
    return s;
}

}  // namespace engine
