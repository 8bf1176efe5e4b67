#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace musicgen {

// Thrown for anything wrong in a score; the message names the file when known.
class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class VoiceType { Pulse, Square, Triangle, Saw, Sine, Fm, Pluck, Bass, Drums };

struct Instrument {
    std::string name;
    VoiceType voice = VoiceType::Square;
    // envelope, seconds (sustain is a level)
    double attack = 0.005, decay = 0.1, sustain = 0.8, release = 0.08;
    double gate = 0.9;  // fraction of the written length that the key is held
    double duty = 0.5;
    double vibratoRate = 0.0, vibratoDepth = 0.0, vibratoDelay = 0.0;  // Hz, semitones, s
    int unison = 1;
    double detune = 0.0;  // cents between outer unison voices
    double fmRatio = 2.0, fmIndex = 2.0, fmDecay = 0.5;
    double pluckDamping = 0.5;                                                             // 0 bright .. 1 dull
    double sub = 0.5;                                                                      // bass sub-octave level
    double filterCutoff = 0.0, filterEnv = 0.0, filterDecay = 0.2, filterResonance = 0.1;  // per-voice low-pass
    double volume = 0.5, pan = 0.0;
    double lowpass = 0.0, highpass = 0.0;  // track filters, Hz, 0 = off
    double reverb = 0.0;                   // send level to the shared reverb
    double delayBeats = 0.0, delayFeedback = 0.0, delayMix = 0.0;
    double swing = 0.5;  // position of the off-beat eighth inside the beat (0.5 = straight)
    int octave = 0;
};

struct NoteEvent {
    double beat = 0.0;    // start, in beats from the pattern start
    double length = 0.0;  // written length, beats
    int key = 60;         // MIDI key, or drum index for drum kits
    double velocity = 1.0;
};

struct Pattern {
    std::string name;
    double bars = 0.0;
    std::map<std::string, std::vector<NoteEvent>> tracks;  // by instrument name
};

struct Section {
    std::vector<std::string> patterns;  // played together
    int transpose = 0;                  // semitones, pitched instruments only
};

struct Score {
    std::string title;
    double bpm = 120.0;
    int beatsPerBar = 4;
    double reverbSize = 0.75, reverbDamping = 0.4;
    std::vector<Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<Section> order;

    double SectionBeats(const Section& s) const;
    double TotalBeats() const;
    double LoopSeconds() const { return TotalBeats() * 60.0 / bpm; }
    const Instrument* FindInstrument(const std::string& name) const;
};

// Drum kit pieces, in the order of their indices in NoteEvent::key.
const std::vector<std::string>& DrumNames();

Score ParseScore(const std::string& jsonText, const std::string& sourceName);
Score LoadScore(const std::string& path);

}  // namespace musicgen
