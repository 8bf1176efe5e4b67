/*
 * Parses a JSON score into a Score and checks it, so that the renderer can look up names without
 * testing them again. The sections are read in a fixed order: instruments first, because a track's
 * voice decides whether its notes are drums or pitches, then patterns, then the order list that
 * names them. Track strings go through TrackParser, which turns compact note text into timed
 * events. Errors are thrown as ScoreError, and each level adds its own name on the way out.
 */
#include "Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace musicgen {

using nlohmann::json;

namespace {

// Slack for beat positions summed from fractions such as 1/3, which doubles can't hold exactly.
constexpr double kEps = 1e-6;

const std::map<std::string, VoiceType>& VoiceNames() {
    static const std::map<std::string, VoiceType> names = {
        {"pulse", VoiceType::Pulse}, {"square", VoiceType::Square}, {"triangle", VoiceType::Triangle},
        {"saw", VoiceType::Saw},     {"sine", VoiceType::Sine},     {"fm", VoiceType::Fm},
        {"pluck", VoiceType::Pluck}, {"bass", VoiceType::Bass},     {"drums", VoiceType::Drums}};
    return names;
}

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    // Blank text has no first character to cut from, so it comes back empty.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

double ParseNumber(const std::string& s, const std::string& what) {
    // accepts "0.5" and fractions such as "1/3" (triplets)
    try {
        auto slash = s.find('/');
        size_t used = 0;
        if (slash != std::string::npos) {
            double a = std::stod(s.substr(0, slash), &used);
            // stod stops quietly at the first character it can't read, so the count of used
            // characters is checked to refuse input such as "1x/3" or "0.5x".
            if (used != slash) throw std::invalid_argument(s);
            std::string den = s.substr(slash + 1);
            double b = std::stod(den, &used);
            if (used != den.size() || b == 0.0) throw std::invalid_argument(s);
            return a / b;
        }
        double v = std::stod(s, &used);
        if (used != s.size()) throw std::invalid_argument(s);
        return v;
    } catch (const std::logic_error&) {
        throw ScoreError("bad " + what + " '" + s + "'");
    }
}

// A leading digit means a plain MIDI key; otherwise a letter, any number of accidentals and an
// octave are read. C4 gives (4 + 1) * 12 + 0 = 60 and Bb3 gives 48 + 11 - 1 = 58.
int ParsePitch(const std::string& s) {
    if (s.empty()) throw ScoreError("empty note");
    if (std::isdigit(static_cast<unsigned char>(s[0]))) {
        int key = static_cast<int>(ParseNumber(s, "MIDI key"));
        if (key < 0 || key > 127) throw ScoreError("MIDI key out of range '" + s + "'");
        return key;
    }
    // Semitones above C. The octave number changes at C and not at A, so A and B carry the highest
    // values.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (letter < 'A' || letter > 'G') throw ScoreError("bad note '" + s + "'");
    int semis = steps[letter - 'A'];
    // Accidentals don't change the octave number: Cb4 is 59, one below C4. The first letter is
    // already consumed, so in "bb3" the first b is the note and the second the flat.
    size_t i = 1;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) semis += (s[i++] == '#') ? 1 : -1;
    std::string oct = s.substr(i);
    if (oct.empty()) throw ScoreError("note without octave '" + s + "'");
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(oct, &used);
        if (used != oct.size()) throw std::invalid_argument(oct);
    } catch (const std::logic_error&) {
        throw ScoreError("bad note '" + s + "'");
    }
    int key = (octave + 1) * 12 + semis;
    if (key < 0 || key > 127) throw ScoreError("note out of range '" + s + "'");
    return key;
}

int ParseDrum(const std::string& s) {
    const auto& names = DrumNames();
    auto it = std::find(names.begin(), names.end(), s);
    if (it == names.end()) throw ScoreError("unknown drum '" + s + "'");
    // The key is the position in DrumNames and is what Synth::AddDrum receives, so reordering that
    // list changes the number behind each name.
    return static_cast<int>(it - names.begin());
}

// Reads one track line of a pattern: "C5:1 E5:0.5 r G5+B5:2@0.8 | [k h s h]*2".
// Lengths carry over to the next note; '|' checks that a bar starts here.
class TrackParser {
public:
    // Pads brackets and bars with blanks so that splitting on whitespace isolates them: "|[k h]*2"
    // becomes "|", "[", "k", "h", "]", "*2". The star is not padded, so a repeat count must follow
    // its star directly.
    TrackParser(const std::string& text, bool drums, int beatsPerBar) : drums_(drums), beatsPerBar_(beatsPerBar) {
        std::string spaced;
        for (char c : text) {
            if (c == '[' || c == ']' || c == '|') {
                spaced += ' ';
                spaced += c;
                spaced += ' ';
            } else {
                spaced += c;
            }
        }
        std::istringstream in(spaced);
        std::string t;
        while (in >> t) tokens_.push_back(t);
    }

    // Good for one call per parser: the events are moved out, and the position is not reset.
    std::vector<NoteEvent> Parse(double& endBeat) {
        ParseRange(0, tokens_.size());
        endBeat = pos_;
        return std::move(events_);
    }

private:
    // Handles tokens from begin up to but not including end, and calls itself for groups. Position
    // and length live in members, so they run on through groups and repeats.
    void ParseRange(size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const std::string& t = tokens_[i];
            if (t == "|") {
                double bars = pos_ / beatsPerBar_;
                // Compares with the nearest whole bar, so a position just under or just over the
                // line passes. In 4/4, beat 8 gives 2 bars and is accepted, while beat 6 gives 1.5
                // and throws.
                if (std::fabs(bars - std::round(bars)) > kEps) {
                    std::ostringstream msg;
                    msg << "bar line at beat " << pos_ << " is not on a bar start";
                    throw ScoreError(msg.str());
                }
            } else if (t == "[") {
                size_t close = MatchingClose(i, end);
                int times = 1;
                size_t next = close + 1;
                if (next < end && tokens_[next][0] == '*') {
                    times = static_cast<int>(ParseNumber(tokens_[next].substr(1), "repeat count"));
                    if (times < 1 || times > 256) throw ScoreError("bad repeat count '" + tokens_[next] + "'");
                    ++next;
                }
                // Each repeat reads the tokens again with the length left by the previous one. In
                // "[k h:0.5]*2" the first k lasts 1 beat and the second 0.5, so the group takes
                // 2.5 beats and not 3.
                for (int k = 0; k < times; ++k) ParseRange(i + 1, close);
                // The loop's own ++i then lands on next, the first token after the group and its
                // count.
                i = next - 1;
            } else if (t == "]") {
                // Matched brackets are skipped with their group, so one that turns up here has no
                // opener.
                throw ScoreError("unmatched ']'");
            } else if (t[0] == '*') {
                throw ScoreError("repeat '" + t + "' without a group");
            } else {
                ParseNote(t);
            }
        }
    }

    // Counts nesting depth, so for "[ a [ b ] c ]" the outer bracket finds the last one. The
    // search stops at end, which keeps an inner group from pairing with a bracket outside its
    // parent.
    size_t MatchingClose(size_t open, size_t end) const {
        int depth = 0;
        for (size_t j = open; j < end; ++j) {
            if (tokens_[j] == "[") ++depth;
            if (tokens_[j] == "]" && --depth == 0) return j;
        }
        throw ScoreError("unmatched '['");
    }

    void ParseNote(const std::string& t) {
        std::string body = t;
        double velocity = 1.0;
        if (auto at = body.find('@'); at != std::string::npos) {
            velocity = ParseNumber(body.substr(at + 1), "velocity");
            if (velocity < 0.0 || velocity > 2.0) throw ScoreError("velocity out of range in '" + t + "'");
            body = body.substr(0, at);
        }
        if (auto colon = body.find(':'); colon != std::string::npos) {
            // Stored in the member so later tokens inherit it; a rest can set it too. The negated
            // test also refuses NaN, which stod accepts as text.
            length_ = ParseNumber(body.substr(colon + 1), "length");
            if (!(length_ > 0.0) || length_ > 64.0) throw ScoreError("bad length in '" + t + "'");
            body = body.substr(0, colon);
        }
        if (body != "r" && body != ".") {
            std::istringstream parts(body);
            std::string part;
            // Chord notes share the same start, length and velocity, and the position moves on
            // once for the whole chord.
            while (std::getline(parts, part, '+')) {
                NoteEvent e;
                e.beat = pos_;
                e.length = length_;
                e.velocity = velocity;
                e.key = drums_ ? ParseDrum(part) : ParsePitch(part);
                events_.push_back(e);
            }
        }
        pos_ += length_;
    }

    bool drums_;
    int beatsPerBar_;
    std::vector<std::string> tokens_;
    std::vector<NoteEvent> events_;
    double pos_ = 0.0;
    // A track whose first note gives no length starts with one beat.
    double length_ = 1.0;
};

// A missing key gives the fallback, but a value that can't be converted throws. T is deduced from
// the fallback, so write 0.0 for a double and 0 for an int. On a value that isn't an object, find
// returns end, so the fallback is used there as well.
template <typename T>
T Get(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        throw ScoreError(std::string("'") + key + "' has the wrong type");
    }
}

void CheckRange(double v, double lo, double hi, const std::string& what) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(v >= lo && v <= hi)) {
        std::ostringstream msg;
        msg << what << " = " << v << " is outside [" << lo << ", " << hi << "]";
        throw ScoreError(msg.str());
    }
}

Instrument ParseInstrument(const std::string& name, const json& j) {
    if (!j.is_object()) throw ScoreError("instrument '" + name + "' is not an object");
    Instrument in;
    in.name = name;
    std::string voice = Get<std::string>(j, "voice", "");
    auto v = VoiceNames().find(voice);
    if (v == VoiceNames().end()) throw ScoreError("instrument '" + name + "': unknown voice '" + voice + "'");
    in.voice = v->second;
    // Changes the default before "sustain" is read, so plucked and FM voices decay to silence
    // unless the score says otherwise.
    if (in.voice == VoiceType::Pluck || in.voice == VoiceType::Fm) in.sustain = 0.0;
    try {
        in.attack = Get(j, "attack", in.attack);
        in.decay = Get(j, "decay", in.decay);
        in.sustain = Get(j, "sustain", in.sustain);
        in.release = Get(j, "release", in.release);
        in.gate = Get(j, "gate", in.gate);
        in.duty = Get(j, "duty", in.duty);
        // The presence of the block is what brings in these defaults: an empty "vibrato" object
        // gives rate 5.5 and depth 0.15. The filter and delay blocks below work the same way.
        if (auto vib = j.find("vibrato"); vib != j.end()) {
            in.vibratoRate = Get(*vib, "rate", 5.5);
            in.vibratoDepth = Get(*vib, "depth", 0.15);
            in.vibratoDelay = Get(*vib, "delay", 0.15);
        }
        in.unison = Get(j, "unison", in.unison);
        in.detune = Get(j, "detune", in.detune);
        in.fmRatio = Get(j, "ratio", in.fmRatio);
        in.fmIndex = Get(j, "index", in.fmIndex);
        in.fmDecay = Get(j, "indexDecay", in.fmDecay);
        in.pluckDamping = Get(j, "damping", in.pluckDamping);
        in.sub = Get(j, "sub", in.sub);
        if (auto f = j.find("filter"); f != j.end()) {
            in.filterCutoff = Get(*f, "cutoff", 2000.0);
            in.filterEnv = Get(*f, "env", 0.0);
            in.filterDecay = Get(*f, "decay", 0.2);
            in.filterResonance = Get(*f, "resonance", 0.1);
        }
        in.volume = Get(j, "volume", in.volume);
        in.pan = Get(j, "pan", in.pan);
        in.lowpass = Get(j, "lowpass", in.lowpass);
        in.highpass = Get(j, "highpass", in.highpass);
        in.reverb = Get(j, "reverb", in.reverb);
        if (auto d = j.find("delay"); d != j.end()) {
            in.delayBeats = Get(*d, "beats", 0.75);
            in.delayFeedback = Get(*d, "feedback", 0.3);
            in.delayMix = Get(*d, "mix", 0.25);
        }
        in.swing = Get(j, "swing", in.swing);
        in.octave = Get(j, "octave", in.octave);
        CheckRange(in.attack, 0.0, 10.0, "attack");
        CheckRange(in.decay, 0.0, 20.0, "decay");
        CheckRange(in.sustain, 0.0, 1.0, "sustain");
        CheckRange(in.release, 0.0, 10.0, "release");
        CheckRange(in.gate, 0.05, 4.0, "gate");
        CheckRange(in.duty, 0.05, 0.95, "duty");
        CheckRange(in.unison, 1, 8, "unison");
        CheckRange(in.volume, 0.0, 4.0, "volume");
        CheckRange(in.pan, -1.0, 1.0, "pan");
        CheckRange(in.reverb, 0.0, 2.0, "reverb");
        CheckRange(in.delayBeats, 0.0, 8.0, "delay beats");
        // Feedback has to stay below 1 for echoes to die away and for TrackTailSeconds to get a
        // finite length. At the limit of 0.9 it counts about 110 echoes.
        CheckRange(in.delayFeedback, 0.0, 0.9, "delay feedback");
        CheckRange(in.swing, 0.5, 0.8, "swing");
        CheckRange(in.pluckDamping, 0.0, 1.0, "damping");
        CheckRange(in.filterResonance, 0.0, 0.95, "filter resonance");
        CheckRange(in.lowpass, 0.0, 20000.0, "lowpass");
        CheckRange(in.highpass, 0.0, 20000.0, "highpass");
    } catch (const ScoreError& e) {
        throw ScoreError("instrument '" + name + "': " + e.what());
    }
    return in;
}

Section ParseSection(const json& j, const Score& score) {
    Section s;
    std::string play;
    if (j.is_string()) {
        play = j.get<std::string>();
    } else if (j.is_object()) {
        play = Get<std::string>(j, "play", "");
        s.transpose = Get(j, "transpose", 0);
    } else {
        throw ScoreError("an order entry must be a pattern name or {\"play\": ..., \"transpose\": ...}");
    }
    // Patterns joined by '+' sound together: "drums + lead" layers the two, with the blanks
    // trimmed.
    std::istringstream parts(play);
    std::string part;
    while (std::getline(parts, part, '+')) {
        part = Trim(part);
        // Patterns must already be loaded here. This check is what lets SectionBeats and the
        // renderer use at() on these names.
        if (!score.patterns.count(part)) throw ScoreError("order names unknown pattern '" + part + "'");
        s.patterns.push_back(part);
    }
    if (s.patterns.empty()) throw ScoreError("empty order entry");
    return s;
}

}  // namespace

const std::vector<std::string>& DrumNames() {
    // kick, snare, closed hat, open hat, clap, toms high/mid/low, crash, shaker, bongos high/low
    static const std::vector<std::string> names = {"k", "s", "h", "o", "c", "t1", "t2", "t3", "x", "sh", "b1", "b2"};
    return names;
}

double Score::SectionBeats(const Section& s) const {
    double bars = 0.0;
    // The longest pattern sets the section's length: 8 bars layered with 4 bars in 4/4 last 32
    // beats. The declared bars count, not the notes, and the shorter pattern is not repeated to
    // fill the gap.
    for (const auto& p : s.patterns) bars = std::max(bars, patterns.at(p).bars);
    return bars * beatsPerBar;
}

double Score::TotalBeats() const {
    double beats = 0.0;
    for (const auto& s : order) beats += SectionBeats(s);
    return beats;
}

// Returns a pointer into the instruments vector, so it holds only until that vector changes. An
// unknown name gives null.
const Instrument* Score::FindInstrument(const std::string& name) const {
    for (const auto& i : instruments)
        if (i.name == name) return &i;
    return nullptr;
}

Score ParseScore(const std::string& jsonText, const std::string& sourceName) {
    try {
        json j;
        try {
            j = json::parse(jsonText);
        } catch (const json::parse_error& e) {
            throw ScoreError(std::string("not valid JSON: ") + e.what());
        }
        if (!j.is_object()) throw ScoreError("the score must be a JSON object");
        Score score;
        score.title = Get<std::string>(j, "title", "");
        // The fallback of 0 lies outside the range below, so a score without a tempo is refused.
        score.bpm = Get(j, "bpm", 0.0);
        CheckRange(score.bpm, 30.0, 300.0, "bpm");
        score.beatsPerBar = Get(j, "beatsPerBar", 4);
        CheckRange(score.beatsPerBar, 1, 16, "beatsPerBar");
        if (auto r = j.find("reverb"); r != j.end()) {
            score.reverbSize = Get(*r, "size", score.reverbSize);
            score.reverbDamping = Get(*r, "damping", score.reverbDamping);
            CheckRange(score.reverbSize, 0.0, 1.0, "reverb size");
            CheckRange(score.reverbDamping, 0.0, 1.0, "reverb damping");
        }

        auto ins = j.find("instruments");
        if (ins == j.end() || !ins->is_object() || ins->empty()) throw ScoreError("no \"instruments\" object");
        // All instruments are in place before patterns are read, so the pointers FindInstrument
        // returns below stay valid.
        for (auto it = ins->begin(); it != ins->end(); ++it)
            score.instruments.push_back(ParseInstrument(it.key(), *it));

        auto pats = j.find("patterns");
        if (pats == j.end() || !pats->is_object() || pats->empty()) throw ScoreError("no \"patterns\" object");
        for (auto it = pats->begin(); it != pats->end(); ++it) {
            Pattern p;
            p.name = it.key();
            const json& pj = *it;
            try {
                if (!pj.is_object()) throw ScoreError("not an object");
                p.bars = Get(pj, "bars", 0.0);
                // Missing bars fall back to 0 and are refused here as well.
                if (!(p.bars > 0.0) || p.bars > 256.0) throw ScoreError("needs \"bars\" > 0");
                auto tracks = pj.find("tracks");
                if (tracks == pj.end() || !tracks->is_object()) throw ScoreError("no \"tracks\" object");
                for (auto t = tracks->begin(); t != tracks->end(); ++t) {
                    const Instrument* instrument = score.FindInstrument(t.key());
                    if (!instrument) throw ScoreError("unknown instrument '" + t.key() + "'");
                    if (!t->is_string()) throw ScoreError("track '" + t.key() + "' must be a string of notes");
                    try {
                        double end = 0.0;
                        TrackParser parser(t->get<std::string>(), instrument->voice == VoiceType::Drums,
                                           score.beatsPerBar);
                        p.tracks[t.key()] = parser.Parse(end);
                        double limit = p.bars * score.beatsPerBar;
                        // A track may end early and is silent for the rest of the pattern; only
                        // running over is an error. The slack lets twelve notes of 1/3 fill a
                        // 4-beat bar.
                        if (end > limit + kEps) {
                            std::ostringstream msg;
                            msg << "lasts " << end << " beats, longer than the pattern's " << limit;
                            throw ScoreError(msg.str());
                        }
                    } catch (const ScoreError& e) {
                        throw ScoreError("track '" + t.key() + "': " + e.what());
                    }
                }
            } catch (const ScoreError& e) {
                throw ScoreError("pattern '" + p.name + "': " + e.what());
            }
            // std::move only casts, so p.name is still intact when it is used as the key.
            score.patterns[p.name] = std::move(p);
        }

        auto order = j.find("order");
        if (order == j.end() || !order->is_array() || order->empty()) throw ScoreError("no \"order\" array");
        for (const auto& o : *order) score.order.push_back(ParseSection(o, score));
        // Needs the complete order list. At 120 bpm the limit is 1200 beats, or 300 bars of 4/4.
        if (score.LoopSeconds() > 600.0) throw ScoreError("the song is longer than 10 minutes");
        return score;
    } catch (const ScoreError& e) {
        // Adds the outermost name, giving for example "song.json: pattern 'A': track 'lead': bad
        // note 'H4'".
        throw ScoreError(sourceName + ": " + e.what());
    } catch (const json::exception& e) {
        throw ScoreError(sourceName + ": " + e.what());
    }
}

Score LoadScore(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScoreError(path + ": cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    // The path doubles as the source name in errors. An empty file gives empty text, which is then
    // reported as invalid JSON.
    return ParseScore(text.str(), path);
}

}  // namespace musicgen
