#pragma once

#include <cstddef>
#include <cstdint>

#include "Score.h"

namespace musicgen {

constexpr int kSampleRate = 44100;

// Renders single notes of an instrument into a mono buffer (added, not overwritten).
class Synth {
public:
    // Seconds a note keeps sounding after its key is released.
    static double ReleaseSeconds(const Instrument& in);

    // key: MIDI key (already transposed); heldSeconds: time the key is down.
    static void AddNote(const Instrument& in, int key, double heldSeconds, double velocity, uint32_t seed, float* out,
                        size_t available);

    static void AddDrum(int drum, double velocity, uint32_t seed, float* out, size_t available);
    static double DrumSeconds(int drum);
};

}  // namespace musicgen
