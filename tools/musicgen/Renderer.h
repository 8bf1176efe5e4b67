#pragma once

#include <cstddef>
#include <vector>

#include "Score.h"

namespace musicgen {

struct Stereo {
    std::vector<float> left, right;
    size_t Frames() const { return left.size(); }
};

// Loudness every track is brought to, and the ceiling no sample may pass.
constexpr double kTargetRms = 0.15;    // about -16.5 dBFS
constexpr double kPeakCeiling = 0.85;  // about -1.4 dBFS, leaves room for the encoder's overshoot

class Renderer {
public:
    static size_t LoopFrames(const Score& score);
    // Frames after the last pass in which releases, echoes and reverb die away.
    static size_t TailFrames(const Score& score);

    // The song played `passes` times back to back, plus the tail; not normalised.
    static Stereo RenderPasses(const Score& score, int passes);
    // Wraps everything past loopFrames back onto the start.
    static Stereo Fold(const Stereo& in, size_t loopFrames);
    // Brings the loop to the target loudness, then limits peaks treating the loop as circular.
    static void Normalise(Stereo& loop);

    // The finished loop: exactly LoopFrames long, seamless, normalised.
    static Stereo RenderLoop(const Score& score);
};

}  // namespace musicgen
