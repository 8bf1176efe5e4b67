/*
 * Builds an SfxParams from JSON and refuses values outside the ranges the renderer is written for.
 * LoadParams reads the file and hands the object to ParseParams, which takes the clip-wide
 * settings and calls ParseVoice for each list entry. Both levels share the same small readers for
 * keys, numbers and filters. Those readers are given a path such as voices[2].adsr and put it at
 * the front of their ParamError text. Negative defaults mark optional values that were left out.
 */
#include "SfxParams.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sfxgen {

using nlohmann::json;

namespace {

// Must run before the other readers touch obj, because it is also the check that obj is an object
// at all. A new parameter has to be added to the caller's list here as well as read, or files
// using it are rejected.
void CheckKeys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!obj.is_object()) {
        throw ParamError(where + ": expected an object");
    }
    for (const auto& item : obj.items()) {
        bool known = false;
        for (const char* key : allowed) {
            if (item.key() == key) {
                known = true;
                break;
            }
        }
        if (!known) {
            throw ParamError(where + ": unknown key \"" + item.key() + "\"");
        }
    }
}

// The fallback is returned without a range check. Callers depend on this to pass -1 as a "not
// given" mark: cutoffEnd has the range 10 to 20000, so a file can never produce -1 itself.
double Number(const json& obj, const char* key, double fallback, const std::string& where, double lo, double hi) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        throw ParamError(where + "." + key + ": expected a number");
    }
    double v = it->get<double>();
    // Both bounds are inclusive. The isfinite test is needed because a NaN would pass both
    // comparisons.
    if (!std::isfinite(v) || v < lo || v > hi) {
        std::ostringstream msg;
        msg << where << "." << key << ": " << v << " is outside [" << lo << ", " << hi << "]";
        throw ParamError(msg.str());
    }
    return v;
}

bool Bool(const json& obj, const char* key, bool fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        throw ParamError(where + "." + key + ": expected true or false");
    }
    return it->get<bool>();
}

// The error text in Frequency spells out 20000, so the two must change together.
constexpr double kMaxFreq = 20000.0;
// Limits each time field by itself, in seconds, not the sum of several fields.
constexpr double kMaxTime = 30.0;

double Frequency(const json& v, const std::string& where) {
    if (v.is_string()) {
        try {
            return NoteToFreq(v.get<std::string>());
        } catch (const ParamError& e) {
            // NoteToFreq knows only the note text, so the location is added here, giving for
            // example: voices[0].freq: bad note name "H4".
            throw ParamError(where + ": " + e.what());
        }
    }
    if (!v.is_number()) {
        throw ParamError(where + ": expected a frequency in Hz or a note name");
    }
    double f = v.get<double>();
    // Zero is excluded because sweeps divide by the start frequency. Note names skip this check,
    // but the highest one that parses, B#9, is about 16744 Hz and so within the limit.
    if (!std::isfinite(f) || f <= 0.0 || f > kMaxFreq) {
        throw ParamError(where + ": frequency must be in (0, 20000] Hz");
    }
    return f;
}

FilterParams ParseFilter(const json& j, const std::string& where) {
    CheckKeys(j, where, {"type", "cutoff", "cutoffEnd", "q"});
    FilterParams f;
    // A type that is present but not a string makes value() throw a json exception instead of a
    // ParamError; LoadParams catches that kind too.
    std::string type = j.value("type", std::string("lowpass"));
    if (type == "lowpass") {
        f.type = FilterType::Lowpass;
    } else if (type == "highpass") {
        f.type = FilterType::Highpass;
    } else if (type == "bandpass") {
        f.type = FilterType::Bandpass;
    } else if (type == "notch") {
        f.type = FilterType::Notch;
    } else {
        throw ParamError(where + ".type: unknown filter \"" + type + "\"");
    }
    f.cutoff = Number(j, "cutoff", f.cutoff, where, 10.0, kMaxFreq);
    // Without a cutoffEnd the -1 stays in place and ApplyFilters keeps the cutoff fixed.
    f.cutoffEnd = Number(j, "cutoffEnd", -1.0, where, 10.0, kMaxFreq);
    f.q = Number(j, "q", f.q, where, 0.1, 40.0);
    return f;
}

// Accepts a single filter object or a list of them. List order is kept and matters, since the
// filters are run one after another on the same samples.
std::vector<FilterParams> ParseFilters(const json& obj, const std::string& where) {
    std::vector<FilterParams> out;
    auto it = obj.find("filter");
    if (it == obj.end()) {
        return out;
    }
    if (it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            out.push_back(ParseFilter((*it)[i], where + ".filter[" + std::to_string(i) + "]"));
        }
    } else {
        out.push_back(ParseFilter(*it, where + ".filter"));
    }
    return out;
}

// Names are matched exactly, including case. The message for a missing wave in ParseVoice lists
// the same names and needs updating along with this list.
Wave ParseWave(const std::string& name, const std::string& where) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    if (name == "shnoise") return Wave::SampleHoldNoise;
    if (name == "crackle") return Wave::Crackle;
    throw ParamError(where + ".wave: unknown wave \"" + name + "\"");
}

Voice ParseVoice(const json& j, const std::string& where) {
    CheckKeys(j, where, {"wave",      "start",      "length", "amp",    "freq",    "note",       "freqEnd", "noteEnd",
                         "sweepTime", "sweepCurve", "pitch",  "duty",   "density", "phase",      "adsr",    "vibrato",
                         "tremolo",   "fm",         "unison", "repeat", "filter",  "distortion", "comment"});
    Voice v;
    auto wave = j.find("wave");
    if (wave == j.end() || !wave->is_string()) {
        throw ParamError(where + ".wave: required, one of sine, square, saw, triangle, noise, shnoise, crackle");
    }
    v.wave = ParseWave(wave->get<std::string>(), where);
    v.start = Number(j, "start", 0.0, where, 0.0, kMaxTime);
    v.length = Number(j, "length", -1.0, where, 0.0, kMaxTime);
    // Number lets 0 through because its lower bound is inclusive, so zero is refused here. The
    // contains test keeps the -1 of an omitted length, meaning "until the end of the clip", from
    // being refused too.
    if (j.contains("length") && v.length <= 0.0) {
        throw ParamError(where + ".length: must be positive");
    }
    v.amp = Number(j, "amp", 1.0, where, 0.0, 10.0);
    if (j.contains("freq") && j.contains("note")) {
        throw ParamError(where + ": give either freq or note, not both");
    }
    if (j.contains("freq")) {
        // freq and note go through the same reader, so either key accepts a number in Hz or a note
        // name.
        v.freq = Frequency(j["freq"], where + ".freq");
    } else if (j.contains("note")) {
        v.freq = Frequency(j["note"], where + ".note");
    }
    if (j.contains("freqEnd")) {
        v.freqEnd = Frequency(j["freqEnd"], where + ".freqEnd");
    } else if (j.contains("noteEnd")) {
        v.freqEnd = Frequency(j["noteEnd"], where + ".noteEnd");
    }
    // The lower bound of 1 ms keeps the value usable as a divisor in FreqAt; -1 makes the sweep
    // last for the gate time.
    v.sweepTime = Number(j, "sweepTime", -1.0, where, 0.001, kMaxTime);
    v.sweepCurve = Number(j, "sweepCurve", 1.0, where, 0.05, 20.0);
    if (auto p = j.find("pitch"); p != j.end()) {
        if (!p->is_array() || p->empty()) {
            throw ParamError(where + ".pitch: expected a list of [time, frequency] points");
        }
        double last = -1.0;
        for (std::size_t i = 0; i < p->size(); ++i) {
            const json& pt = (*p)[i];
            std::string w = where + ".pitch[" + std::to_string(i) + "]";
            if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number()) {
                throw ParamError(w + ": expected [time, frequency]");
            }
            double t = pt[0].get<double>();
            // Written as a negated comparison so that a NaN time fails as well. Equal times are
            // allowed and make a pitch step: with [0.1, 440] followed by [0.1, 880], the voice
            // jumps to 880 Hz at 0.1 s.
            if (!(t >= last) || t > kMaxTime) {
                throw ParamError(w + ": times must not decrease");
            }
            last = t;
            v.pitch.push_back({t, Frequency(pt[1], w)});
        }
    }
    v.duty = Number(j, "duty", 0.5, where, 0.01, 0.99);
    v.density = Number(j, "density", 200.0, where, 0.1, 44100.0);
    v.phase = Number(j, "phase", 0.0, where, 0.0, 1.0);
    if (auto a = j.find("adsr"); a != j.end()) {
        std::string w = where + ".adsr";
        CheckKeys(*a, w, {"attack", "decay", "sustain", "release", "decayCurve", "releaseCurve"});
        // Each field falls back to the value already in v.adsr, so a partial object such as one
        // with only a decay keeps the struct's defaults for the rest.
        v.adsr.attack = Number(*a, "attack", v.adsr.attack, w, 0.0, kMaxTime);
        v.adsr.decay = Number(*a, "decay", v.adsr.decay, w, 0.0, kMaxTime);
        v.adsr.sustain = Number(*a, "sustain", v.adsr.sustain, w, 0.0, 1.0);
        v.adsr.release = Number(*a, "release", v.adsr.release, w, 0.0, kMaxTime);
        v.adsr.decayCurve = Number(*a, "decayCurve", v.adsr.decayCurve, w, 0.1, 20.0);
        v.adsr.releaseCurve = Number(*a, "releaseCurve", v.adsr.releaseCurve, w, 0.1, 20.0);
    }
    if (auto a = j.find("vibrato"); a != j.end()) {
        std::string w = where + ".vibrato";
        CheckKeys(*a, w, {"rate", "depth", "delay"});
        v.vibrato.rate = Number(*a, "rate", 0.0, w, 0.0, 200.0);
        v.vibrato.depth = Number(*a, "depth", 0.0, w, 0.0, 24.0);
        v.vibrato.delay = Number(*a, "delay", 0.0, w, 0.0, kMaxTime);
    }
    if (auto a = j.find("tremolo"); a != j.end()) {
        std::string w = where + ".tremolo";
        CheckKeys(*a, w, {"rate", "depth", "square"});
        v.tremolo.rate = Number(*a, "rate", 0.0, w, 0.0, 1000.0);
        v.tremolo.depth = Number(*a, "depth", 0.0, w, 0.0, 1.0);
        v.tremolo.square = Bool(*a, "square", false, w);
    }
    if (auto a = j.find("fm"); a != j.end()) {
        std::string w = where + ".fm";
        CheckKeys(*a, w, {"ratio", "index", "indexEnd"});
        v.fm.ratio = Number(*a, "ratio", 1.0, w, 0.01, 50.0);
        v.fm.index = Number(*a, "index", 0.0, w, 0.0, 50.0);
        // Zero is a real target here, an index that fades out completely, so only a negative value
        // can mean "constant".
        v.fm.indexEnd = Number(*a, "indexEnd", -1.0, w, 0.0, 50.0);
    }
    if (auto a = j.find("unison"); a != j.end()) {
        std::string w = where + ".unison";
        CheckKeys(*a, w, {"count", "cents"});
        // The cast drops any fraction, so 2.9 gives 2. The minimum of 1 matters because
        // RenderVoice divides by the square root of this count.
        v.unison.count = static_cast<int>(Number(*a, "count", 1, w, 1, 16));
        v.unison.cents = Number(*a, "cents", 0.0, w, 0.0, 1200.0);
    }
    if (auto a = j.find("repeat"); a != j.end()) {
        std::string w = where + ".repeat";
        CheckKeys(*a, w, {"count", "interval", "gain", "pitchStep"});
        // The count includes the first sounding: 1 plays the voice once, 3 plays it and then
        // repeats it twice.
        v.repeat.count = static_cast<int>(Number(*a, "count", 1, w, 1, 1000));
        v.repeat.interval = Number(*a, "interval", 0.1, w, 0.001, kMaxTime);
        v.repeat.gain = Number(*a, "gain", 1.0, w, 0.0, 2.0);
        v.repeat.pitchStep = Number(*a, "pitchStep", 0.0, w, -24.0, 24.0);
    }
    v.filters = ParseFilters(j, where);
    v.distortion = Number(j, "distortion", 0.0, where, 0.0, 100.0);
    return v;
}

}  // namespace

// Converts the name to a semitone number in which A4 is 69, then to equal-tempered Hz. C#5 gives
// semitone 1 and octave 5, so (5 + 1) * 12 + 1 = 73, and 440 * 2^(4/12) is about 554.4 Hz.
double NoteToFreq(const std::string& note) {
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        throw ParamError("bad note name \"" + note + "\"");
    }
    int semi = kSemis[note[0] - 'A'];
    std::size_t pos = 1;
    if (note[pos] == '#') {
        ++semi;
        ++pos;
    } else if (note[pos] == 'b') {
        // May go below zero, which the sum further down absorbs: Cb4 is -1 + 60 = 59, the same
        // pitch as B3.
        --semi;
        ++pos;
    }
    // Exactly one digit must be left after the optional accidental. This refuses "A#", which has
    // no octave, as well as "A10" and "A-1". The length is tested first so that note[pos] is read
    // only when it exists.
    if (pos >= note.size() || pos + 1 < note.size() || note[pos] < '0' || note[pos] > '9') {
        throw ParamError("bad note name \"" + note + "\"");
    }
    int octave = note[pos] - '0';
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Reads the clip-wide values first, then the voices. The checks that combine several fields come
// after all of their inputs are read, and must stay there if fields are reordered.
SfxParams ParseParams(const json& j) {
    const std::string where = "sound";
    CheckKeys(j, where,
              {"duration", "seed", "peakDb", "loudnessDb", "fadeIn", "fadeOut", "loop", "loopCrossfade", "trim",
               "voices", "filter", "distortion", "delay", "comment"});
    SfxParams p;
    p.duration = Number(j, "duration", -1.0, where, 0.01, kMaxTime);
    if (auto s = j.find("seed"); s != j.end()) {
        // The JSON parser stores a literal such as 7 as unsigned, while -1 and 7.0 become other
        // number types and are refused. Reading the integer directly also keeps large seeds exact,
        // which a trip through double would not.
        if (!s->is_number_unsigned()) {
            throw ParamError(where + ".seed: expected a non-negative integer");
        }
        p.seed = s->get<std::uint64_t>();
    }
    p.peakDb = Number(j, "peakDb", p.peakDb, where, -40.0, 0.0);
    p.loudnessDb = Number(j, "loudnessDb", p.loudnessDb, where, -60.0, 0.0);
    p.fadeIn = Number(j, "fadeIn", p.fadeIn, where, 0.0, 5.0);
    p.fadeOut = Number(j, "fadeOut", p.fadeOut, where, 0.0, 5.0);
    p.loop = Bool(j, "loop", false, where);
    p.loopCrossfade = Number(j, "loopCrossfade", p.loopCrossfade, where, 0.001, 2.0);
    // The default depends on loop, so loop has to be read first. A loop must keep its exact
    // length, and Render does not trim it.
    p.trim = Bool(j, "trim", !p.loop, where);
    if (p.loop && p.duration < 0.0) {
        throw ParamError(where + ".duration: a loop needs an explicit duration");
    }
    // With the default crossfade of 0.05 s the shortest loop is 0.1 s. Render relies on this limit
    // when it writes the crossfade into the head of the output.
    if (p.loop && p.loopCrossfade * 2.0 > p.duration) {
        throw ParamError(where + ".loopCrossfade: must be at most half the duration");
    }
    auto voices = j.find("voices");
    if (voices == j.end() || !voices->is_array() || voices->empty()) {
        throw ParamError(where + ".voices: required, a non-empty list");
    }
    for (std::size_t i = 0; i < voices->size(); ++i) {
        p.voices.push_back(ParseVoice((*voices)[i], "voices[" + std::to_string(i) + "]"));
    }
    p.filters = ParseFilters(j, where);
    p.distortion = Number(j, "distortion", 0.0, where, 0.0, 100.0);
    if (auto d = j.find("delay"); d != j.end()) {
        std::string w = where + ".delay";
        CheckKeys(*d, w, {"time", "feedback", "mix"});
        p.delay.time = Number(*d, "time", 0.0, w, 0.001, 2.0);
        // Staying below 1 makes each echo quieter than the one before, so the delay line cannot
        // build up.
        p.delay.feedback = Number(*d, "feedback", 0.0, w, 0.0, 0.95);
        p.delay.mix = Number(*d, "mix", 0.0, w, 0.0, 1.0);
    }
    return p;
}

// Parsing and interpreting have separate try blocks so that a syntax error is reported as invalid
// JSON and a bad value by its own message. Either way the caller sees a ParamError that starts
// with the path.
SfxParams LoadParams(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ParamError(path + ": cannot open the parameter file");
    }
    json j;
    try {
        j = json::parse(in);
    } catch (const json::exception& e) {
        throw ParamError(path + ": not valid JSON: " + e.what());
    }
    try {
        return ParseParams(j);
    } catch (const ParamError& e) {
        throw ParamError(path + ": " + e.what());
    } catch (const json::exception& e) {
        throw ParamError(path + ": " + e.what());
    }
}

}  // namespace sfxgen
