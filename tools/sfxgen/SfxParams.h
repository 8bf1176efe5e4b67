#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace sfxgen {

constexpr int kSampleRate = 44100;

// Thrown for any parameter file that cannot be read or does not describe a sound.
class ParamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise, SampleHoldNoise, Crackle };
enum class FilterType { Lowpass, Highpass, Bandpass, Notch };

struct FilterParams {
    FilterType type = FilterType::Lowpass;
    double cutoff = 1000.0;
    double cutoffEnd = -1.0;  // < 0: no sweep
    double q = 0.7071;
};

struct Adsr {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
    double decayCurve = 2.0;  // > 1 falls fast then slow, like a struck object
    double releaseCurve = 2.0;
};

struct Vibrato {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // semitones
    double delay = 0.0;  // seconds before it starts
};

struct Tremolo {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // 0..1
    bool square = false;
};

struct Fm {
    double ratio = 1.0;
    double index = 0.0;
    double indexEnd = -1.0;  // < 0: constant; else reached at the end of the release
};

struct Unison {
    int count = 1;
    double cents = 0.0;  // total spread
};

struct Repeat {
    int count = 1;
    double interval = 0.1;
    double gain = 1.0;       // multiplier applied per repetition
    double pitchStep = 0.0;  // semitones per repetition
};

struct PitchPoint {
    double time;  // seconds from the voice start
    double freq;
};

struct Voice {
    Wave wave = Wave::Sine;
    double start = 0.0;
    double length = -1.0;  // gate time; < 0: until the end of the clip
    double amp = 1.0;
    double freq = 440.0;
    double freqEnd = -1.0;          // < 0: no sweep
    double sweepTime = -1.0;        // < 0: over the gate time
    double sweepCurve = 1.0;        // exponent on the sweep's progress
    std::vector<PitchPoint> pitch;  // overrides freq/freqEnd when set
    double duty = 0.5;
    double density = 200.0;  // crackles per second
    double phase = 0.0;      // starting phase in cycles
    Adsr adsr;
    Vibrato vibrato;
    Tremolo tremolo;
    Fm fm;
    Unison unison;
    Repeat repeat;
    std::vector<FilterParams> filters;
    double distortion = 0.0;  // tanh drive, 0 = clean
};

struct Delay {
    double time = 0.0;
    double feedback = 0.0;
    double mix = 0.0;
};

struct SfxParams {
    double duration = -1.0;  // < 0: derived from the voices
    std::uint64_t seed = 1;
    double peakDb = -1.0;
    double loudnessDb = -14.0;  // target of the loudest 100 ms window (RMS)
    double fadeIn = 0.002;
    double fadeOut = 0.01;
    bool loop = false;
    double loopCrossfade = 0.05;
    bool trim = true;
    std::vector<Voice> voices;
    std::vector<FilterParams> filters;
    double distortion = 0.0;
    Delay delay;
};

// Parses a parameter object; unknown keys and out-of-range values are errors, so typos are caught.
SfxParams ParseParams(const nlohmann::json& json);

// Reads and parses a parameter file; the error message names the file.
SfxParams LoadParams(const std::string& path);

// "A4" -> 440, "C#5", "Bb3"...
double NoteToFreq(const std::string& note);

}  // namespace sfxgen
