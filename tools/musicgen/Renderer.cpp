/*
 * Turns a Score into stereo audio that repeats without a seam. Each instrument is rendered on its
 * own into a dry stereo track and a mono reverb send; these are summed, passed through one shared
 * reverb and a DC blocker, and the tail is folded onto the loop's start. Loudness comes last,
 * because the folded tail changes both level and peaks. Note seeds depend on position in the score
 * and not on the pass, so repeated passes ask for the same sounds.
 */
#include "Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

#include "Synth.h"

namespace musicgen {

namespace {

constexpr double kPi = 3.141592653589793;

// RBJ biquad, used for the per-track low- and high-pass.
class Biquad {
public:
    // The cutoff is clamped to between 10 Hz and 0.45 of the sample rate, which keeps w clear of
    // zero and of the Nyquist limit. All coefficients are already divided by a0, so Process needs
    // no division. The default member values pass the signal through unchanged.
    void Init(double cutoff, bool highPass) {
        double w = 2.0 * kPi * std::clamp(cutoff, 10.0, kSampleRate * 0.45) / kSampleRate;
        double alpha = std::sin(w) / (2.0 * 0.7071);
        double c = std::cos(w);
        double a0 = 1.0 + alpha;
        if (highPass) {
            b0_ = (1.0 + c) / 2.0 / a0;
            b1_ = -(1.0 + c) / a0;
        } else {
            b0_ = (1.0 - c) / 2.0 / a0;
            b1_ = (1.0 - c) / a0;
        }
        b2_ = b0_;
        a1_ = -2.0 * c / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    float Process(float x) {
        // Transposed direct form II: z1_ and z2_ carry the state from one sample to the next, and
        // the updates must stay in this order because z1_ needs the old z2_. Use a separate object
        // for each signal.
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// A small Schroeder–Moorer hall: parallel damped combs into series all-passes, per channel.
class Reverb {
public:
    Reverb(double size, double damping) {
        // Size 0 to 1 maps to a comb feedback of 0.70 to 0.98, below 1 so that the combs decay.
        // TailSeconds repeats this formula, and the two must change together.
        feedback_ = 0.7 + 0.28 * size;
        damp_ = 0.4 * damping;
        static const std::array<int, 8> combs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const std::array<int, 4> allpasses = {556, 441, 341, 225};
        for (int ch = 0; ch < 2; ++ch) {
            // The right channel's lines are 23 samples longer, so the same mono input comes out
            // different on each side.
            int spread = ch * 23;
            for (size_t i = 0; i < combs.size(); ++i) comb_[ch][i].buf.assign(combs[i] + spread, 0.0f);
            for (size_t i = 0; i < allpasses.size(); ++i) all_[ch][i].buf.assign(allpasses[i] + spread, 0.0f);
        }
    }

    static double TailSeconds(double size) {
        double g = 0.7 + 0.28 * size;
        // A comb loses a factor g per trip, so falling to 1e-5 takes 5 / -log10(g) trips. The
        // longest line is 1617 + 23 = 1640 samples, and 1645 covers it. At size 0, g is 0.7 and
        // the result is about 53,100 samples plus 0.1 s.
        return 1645.0 * 5.0 / -std::log10(g) / kSampleRate + 0.1;  // down 100 dB
    }

    // Adds the wet signal to what out already holds, so out must be filled beforehand and be at
    // least as long as in.
    void Process(const std::vector<float>& in, Stereo& out) {
        for (size_t n = 0; n < in.size(); ++n) {
            float x = in[n] * 0.015f;
            for (int ch = 0; ch < 2; ++ch) {
                float acc = 0.0f;
                for (auto& c : comb_[ch]) {
                    float y = c.buf[c.pos];
                    // A one-pole low-pass inside the loop: higher damp_ makes the highs fade
                    // faster than the lows on every trip.
                    c.store = y * (1.0f - static_cast<float>(damp_)) + c.store * static_cast<float>(damp_);
                    c.buf[c.pos] = x + c.store * static_cast<float>(feedback_);
                    if (++c.pos == c.buf.size()) c.pos = 0;
                    acc += y;
                }
                for (auto& a : all_[ch]) {
                    float b = a.buf[a.pos];
                    float y = -acc + b;
                    a.buf[a.pos] = acc + b * 0.5f;
                    if (++a.pos == a.buf.size()) a.pos = 0;
                    acc = y;
                }
                (ch == 0 ? out.left : out.right)[n] += acc * 3.0f;
            }
        }
    }

private:
    struct Line {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0.0f;
    };
    double feedback_, damp_;
    std::array<std::array<Line, 8>, 2> comb_;
    std::array<std::array<Line, 4>, 2> all_;
};

// Moves the off-beat eighth of each beat to `swing` (0.5 = straight).
double Swing(double beat, double swing) {
    if (swing <= 0.5) return beat;
    double whole = std::floor(beat);
    double f = beat - whole;
    // Stretches the first half of the beat and squeezes the second, leaving whole beats in place.
    // With swing 0.6, beat 2.5 moves to 2.6, 2.25 to 2.3 and 2.75 to 2.8.
    f = f < 0.5 ? f / 0.5 * swing : swing + (f - 0.5) / 0.5 * (1.0 - swing);
    return whole + f;
}

uint32_t Seed(size_t instrument, size_t section, size_t event) {
    // FNV-style hash of the note's position. It uses no clock or shared generator, so the seed
    // doesn't depend on which thread renders the track.
    uint32_t h = 2166136261u;
    for (size_t v : {instrument, section, event}) {
        h ^= static_cast<uint32_t>(v);
        h *= 16777619u;
    }
    return h;
}

double TrackTailSeconds(const Instrument& in, double bpm) {
    double tail = Synth::ReleaseSeconds(in);
    if (in.delayBeats > 0.0 && in.delayFeedback > 0.0 && in.delayMix > 0.0) {
        double echo = in.delayBeats * 60.0 / bpm;
        // Counts the echoes until the level falls to 1e-5, plus the first. Feedback 0.3 gives 1 +
        // 11.51 / 1.20, about 10.6 echoes; at 0.75 beats and 120 bpm each takes 0.375 s, so about
        // 4 s in all.
        tail += echo * (1.0 + std::log(1e-5) / std::log(in.delayFeedback));
    }
    return tail;
}

// One instrument's part for the whole render, panned to stereo, with its own effects.
void RenderTrack(const Score& score, size_t index, int passes, size_t frames, Stereo& out,
                 std::vector<float>& reverbSend) {
    const Instrument& in = score.instruments[index];
    std::vector<float> mono(frames, 0.0f);
    double secondsPerBeat = 60.0 / score.bpm;
    double songBeats = score.TotalBeats();
    for (int pass = 0; pass < passes; ++pass) {
        double sectionStart = pass * songBeats;
        for (size_t s = 0; s < score.order.size(); ++s) {
            const Section& section = score.order[s];
            size_t eventIndex = 0;
            for (const auto& name : section.patterns) {
                const Pattern& pattern = score.patterns.at(name);
                auto track = pattern.tracks.find(in.name);
                if (track == pattern.tracks.end()) continue;
                for (const NoteEvent& e : track->second) {
                    // Swing acts on the beat within the section, before sectionStart is added, so
                    // a section that starts on a fractional beat keeps its own off-beats.
                    double startBeat = sectionStart + Swing(e.beat, in.swing);
                    double endBeat = sectionStart + Swing(e.beat + e.length, in.swing);
                    // Rounded from the absolute time and not from the previous note, so rounding
                    // errors don't build up over the song.
                    auto start = static_cast<size_t>(std::llround(startBeat * secondsPerBeat * kSampleRate));
                    if (start >= frames) continue;
                    uint32_t seed = Seed(index, s, eventIndex++);
                    if (in.voice == VoiceType::Drums) {
                        Synth::AddDrum(e.key, e.velocity, seed, mono.data() + start, frames - start);
                    } else {
                        // Uses the swung length: with swing 0.6 and gate 1, an eighth on the beat
                        // is held for 0.6 beats and the one after it for 0.4.
                        double held = (endBeat - startBeat) * secondsPerBeat * in.gate;
                        // Key 60 with octave -1 and transpose 3 becomes 51. Drums skip this,
                        // because their key is an index into DrumNames and not a pitch.
                        int key = std::clamp(e.key + 12 * in.octave + section.transpose, 0, 127);
                        Synth::AddNote(in, key, held, e.velocity, seed, mono.data() + start, frames - start);
                    }
                }
            }
            sectionStart += score.SectionBeats(section);
        }
    }

    if (in.lowpass > 0.0) {
        Biquad lp;
        lp.Init(in.lowpass, false);
        for (auto& x : mono) x = lp.Process(x);
    }
    if (in.highpass > 0.0) {
        Biquad hp;
        hp.Init(in.highpass, true);
        for (auto& x : mono) x = hp.Process(x);
    }

    // Equal-power panning scaled so the centre has unit gain: pan 0 gives cos(45°) * sqrt(2) = 1
    // on both sides, while pan -1 gives about 1.414 on the left and 0 on the right.
    double angle = (in.pan + 1.0) * kPi / 4.0;
    float gl = static_cast<float>(std::cos(angle) * std::sqrt(2.0) * in.volume);
    float gr = static_cast<float>(std::sin(angle) * std::sqrt(2.0) * in.volume);
    out.left.assign(frames, 0.0f);
    out.right.assign(frames, 0.0f);
    for (size_t n = 0; n < frames; ++n) {
        out.left[n] = mono[n] * gl;
        out.right[n] = mono[n] * gr;
    }

    if (in.delayBeats > 0.0 && in.delayMix > 0.0) {
        // ping-pong echo with a darker feedback path
        auto d = static_cast<size_t>(std::llround(in.delayBeats * secondsPerBeat * kSampleRate));
        std::vector<float> bl(d, 0.0f), br(d, 0.0f);
        float fb = static_cast<float>(in.delayFeedback), mix = static_cast<float>(in.delayMix);
        float tone = 0.0f, vol = static_cast<float>(in.volume);
        size_t p = 0;
        for (size_t n = 0; n < frames; ++n) {
            // Both lines are read before they are overwritten, so each hop lasts exactly d
            // samples. The input enters the left line only, is heard left after d, right after 2d
            // at fb times the level, then returns left through the tone low-pass. The echo is fed
            // from the unpanned mono signal.
            float rl = bl[p], rr = br[p];
            tone += 0.35f * (rr - tone);
            bl[p] = mono[n] * vol + fb * tone;
            br[p] = fb * rl;
            out.left[n] += mix * rl;
            out.right[n] += mix * rr;
            if (++p == d) p = 0;
        }
    }

    reverbSend.assign(frames, 0.0f);
    if (in.reverb > 0.0) {
        float send = static_cast<float>(in.reverb * 0.5);
        // Taken after volume, pan and echo, so echoes reach the reverb too. For a centred track
        // the two sides add up to twice the signal, which the 0.5 cancels.
        for (size_t n = 0; n < frames; ++n) reverbSend[n] = (out.left[n] + out.right[n]) * send;
    }
}

}  // namespace

size_t Renderer::LoopFrames(const Score& score) {
    return static_cast<size_t>(std::llround(score.LoopSeconds() * kSampleRate));
}

size_t Renderer::TailFrames(const Score& score) {
    double tail = 0.0;
    bool reverb = false;
    for (const auto& in : score.instruments) {
        // Tracks ring at the same time, so the longest tail counts. Spill and reverb come one
        // after the other with it, so they are added below.
        tail = std::max(tail, TrackTailSeconds(in, score.bpm));
        reverb = reverb || in.reverb > 0.0;
    }
    // a key held past the song's end (long gate) rings on into the tail
    double secondsPerBeat = 60.0 / score.bpm, start = 0.0, spill = 0.0;
    for (const auto& section : score.order) {
        for (const auto& name : section.patterns) {
            for (const auto& [track, events] : score.patterns.at(name).tracks) {
                const Instrument* in = score.FindInstrument(track);
                for (const auto& e : events) {
                    double end =
                        (start + Swing(e.beat, in->swing)) * secondsPerBeat + e.length * secondsPerBeat * in->gate;
                    // With gate 2, a one-beat note on the last beat is held one beat too long,
                    // which is 0.5 s at 120 bpm.
                    spill = std::max(spill, end - score.LoopSeconds());
                }
            }
        }
        start += score.SectionBeats(section);
    }
    tail += spill;
    if (reverb) tail += Reverb::TailSeconds(score.reverbSize);
    return static_cast<size_t>(std::ceil(tail * kSampleRate));
}

Stereo Renderer::RenderPasses(const Score& score, int passes) {
    size_t frames = LoopFrames(score) * passes + TailFrames(score);
    size_t count = score.instruments.size();
    std::vector<Stereo> tracks(count);
    std::vector<std::vector<float>> sends(count);

    // Tracks are independent until the mix, so they render side by side.
    unsigned workers = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), 8));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            // Worker w takes tracks w, w + workers and so on; with 8 workers, worker 0 renders
            // tracks 0 and 8. Each writes only to its own slots in vectors sized beforehand, so no
            // lock is needed.
            for (size_t i = w; i < count; i += workers) RenderTrack(score, i, passes, frames, tracks[i], sends[i]);
        });
    }
    for (auto& t : pool) t.join();

    Stereo mix;
    mix.left.assign(frames, 0.0f);
    mix.right.assign(frames, 0.0f);
    std::vector<float> send(frames, 0.0f);
    // Summed in index order after the join, so float rounding doesn't depend on how the threads
    // ran.
    for (size_t i = 0; i < count; ++i) {
        for (size_t n = 0; n < frames; ++n) {
            mix.left[n] += tracks[i].left[n];
            mix.right[n] += tracks[i].right[n];
            send[n] += sends[i][n];
        }
    }
    Reverb reverb(score.reverbSize, score.reverbDamping);
    reverb.Process(send, mix);

    // DC blocker: linear, so it survives the fold unchanged
    for (auto* ch : {&mix.left, &mix.right}) {
        double x1 = 0.0, y1 = 0.0;
        for (auto& x : *ch) {
            // A constant input fades out: a steady 1 gives 1, 0.9985, 0.997 and so on.
            double y = x - x1 + 0.9985 * y1;
            x1 = x;
            y1 = y;
            x = static_cast<float>(y);
        }
    }
    return mix;
}

// A tail longer than the loop wraps as often as needed: with a loop of 100 frames, input frames 0,
// 100 and 200 all add into frame 0. loopFrames must be above zero when there is input.
Stereo Renderer::Fold(const Stereo& in, size_t loopFrames) {
    Stereo out;
    out.left.assign(loopFrames, 0.0f);
    out.right.assign(loopFrames, 0.0f);
    for (size_t n = 0; n < in.Frames(); ++n) {
        out.left[n % loopFrames] += in.left[n];
        out.right[n % loopFrames] += in.right[n];
    }
    return out;
}

void Renderer::Normalise(Stereo& loop) {
    size_t frames = loop.Frames();
    if (frames == 0) return;
    auto rms = [&] {
        double sum = 0.0;
        for (size_t n = 0; n < frames; ++n)
            sum += double(loop.left[n]) * loop.left[n] + double(loop.right[n]) * loop.right[n];
        return std::sqrt(sum / (2.0 * frames));
    };
    constexpr size_t kWindow = 256;  // limiter look-around, about 6 ms
    std::vector<float> need(frames), hold(frames);
    // Limiting lowers the loudness, so each round measures again, restores the gain and limits
    // what still sticks out.
    for (int round = 0; round < 4; ++round) {
        double level = rms();
        // Silence is left alone, because the gain would divide by almost zero.
        if (level <= 1e-9) return;
        float gain = static_cast<float>(kTargetRms / level);
        float peak = 0.0f;
        for (size_t n = 0; n < frames; ++n) {
            loop.left[n] *= gain;
            loop.right[n] *= gain;
            peak = std::max({peak, std::fabs(loop.left[n]), std::fabs(loop.right[n])});
        }
        if (peak <= kPeakCeiling) return;

        // Gain each sample needs, spread to its neighbours (circularly: the loop has no edges),
        // then smoothed; the spread is twice the smoothing so every peak stays under the ceiling.
        std::fill(hold.begin(), hold.end(), 1.0f);
        for (size_t n = 0; n < frames; ++n) {
            float a = std::max(std::fabs(loop.left[n]), std::fabs(loop.right[n]));
            if (a <= kPeakCeiling) continue;
            // One gain serves both channels, which keeps the stereo balance. The 0.999 leaves room
            // for float rounding: a peak of 1.7 gets 0.4995.
            float g = static_cast<float>(kPeakCeiling * 0.999 / a);
            for (size_t k = 0; k <= 2 * kWindow; ++k) {
                // Adding frames * 2 first keeps the unsigned subtraction from going below zero in
                // loops of 128 frames or more.
                size_t m = (n + frames * 2 + k - kWindow) % frames;
                hold[m] = std::min(hold[m], g);
            }
        }
        double sum = 0.0;
        const size_t half = kWindow / 2;
        for (size_t k = 0; k <= 2 * half; ++k) sum += hold[(frames * 2 + k - half) % frames];
        for (size_t n = 0; n < frames; ++n) {
            need[n] = static_cast<float>(sum / (2 * half + 1));
            // Slides the 257-sample window by adding the sample that enters and dropping the one
            // that leaves, so the cost per frame is constant.
            sum += hold[(n + half + 1) % frames] - hold[(n + frames * 2 - half) % frames];
        }
        for (size_t n = 0; n < frames; ++n) {
            loop.left[n] *= need[n];
            loop.right[n] *= need[n];
        }
    }
    // last resort after the rounds: a hard guarantee
    for (size_t n = 0; n < frames; ++n) {
        loop.left[n] = std::clamp(loop.left[n], -float(kPeakCeiling), float(kPeakCeiling));
        loop.right[n] = std::clamp(loop.right[n], -float(kPeakCeiling), float(kPeakCeiling));
    }
}

Stereo Renderer::RenderLoop(const Score& score) {
    // One pass is enough, because the folded tail stands in for what the previous repeat would
    // leave ringing.
    Stereo loop = Fold(RenderPasses(score, 1), LoopFrames(score));
    Normalise(loop);
    return loop;
}

}  // namespace musicgen
