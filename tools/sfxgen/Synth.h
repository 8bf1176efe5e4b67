#pragma once

#include <cstdint>
#include <vector>

#include "SfxParams.h"

namespace sfxgen {

struct Levels {
    double peakDb;
    double loudnessDb;  // loudest 100 ms window, RMS in dBFS
    double rmsDb;       // whole clip
};

class Synth {
public:
    // Renders the sound at kSampleRate, normalised, faded (or looped) and ready to quantise.
    static std::vector<double> Render(const SfxParams& params);
    static std::vector<std::int16_t> ToPcm16(const std::vector<double>& samples);
    static Levels Measure(const std::vector<double>& samples);
};

}  // namespace sfxgen
