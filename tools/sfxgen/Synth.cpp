/*
 * Renders an SfxParams into mono samples between -1 and 1 and converts or measures the result.
 * Render mixes all voices into one buffer, then applies the clip-wide filters, distortion, delay
 * and DC removal, folds a loop onto itself, and finally sets the level, trims and fades. Each
 * voice is expanded into copies, one per repetition and unison member, and every copy is
 * synthesized in its own buffer with its own phase and noise seed. The output depends on the
 * parameters and the seed, so changing the order or number of random draws changes existing noisy
 * sounds.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"

namespace sfxgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kSr = kSampleRate;
constexpr double kSilence = 0.001;  // -60 dBFS: below this the tail is trimmed

// splitmix64: portable, so the same seed gives the same noise on every compiler.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1.0 is
    // never reached.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Signed() { return Unit() * 2.0 - 1.0; }

private:
    std::uint64_t state;
};

// Uses floor so that negative input wraps upwards as well: -0.25 gives 0.75. Phase modulation can
// push the phase below zero.
double Frac(double x) { return x - std::floor(x); }

// Band-limits the jumps of square and saw so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) {
        return 0.0;
    }
    if (t < dt) {
        // The correction is -1 at the wrap and fades to 0 one sample later; the other branch rises
        // from 0 to 1 just before the wrap. A saw therefore passes through 0 at the jump instead
        // of leaping from 1 to -1.
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Moves by equal ratios, which the ear hears as an even glide: 200 to 800 is 400 at the halfway
// point, not 500. Both ends must be positive.
double SweepValue(double from, double to, double progress) {
    return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

// Gives the frequency at t seconds into the copy, before vibrato and the copy's pitch factor. A
// pitch list takes priority and holds its first and last values outside its time range.
double FreqAt(const Voice& v, double t, double gate) {
    if (!v.pitch.empty()) {
        if (t <= v.pitch.front().time) {
            return v.pitch.front().freq;
        }
        for (std::size_t i = 1; i < v.pitch.size(); ++i) {
            const PitchPoint& a = v.pitch[i - 1];
            const PitchPoint& b = v.pitch[i];
            if (t < b.time) {
                double span = b.time - a.time;
                return SweepValue(a.freq, b.freq, span > 0.0 ? (t - a.time) / span : 1.0);
            }
        }
        return v.pitch.back().freq;
    }
    if (v.freqEnd > 0.0) {
        double span = v.sweepTime > 0.0 ? v.sweepTime : gate;
        double u = std::clamp(t / span, 0.0, 1.0);
        // The curve bends the progress before the sweep is applied. With sweepCurve 2, half the
        // time gives a progress of 0.25, so 200 to 800 Hz has only reached about 283 Hz.
        return SweepValue(v.freq, v.freqEnd, std::pow(u, v.sweepCurve));
    }
    return v.freq;
}

double EnvBeforeRelease(const Adsr& e, double t) {
    // With an attack of 0 this branch is skipped for t = 0, so there is no division by zero; the
    // decay test works the same way.
    if (t < e.attack) {
        return t / e.attack;
    }
    t -= e.attack;
    if (t < e.decay) {
        // With sustain 0.5 and decayCurve 2, halfway through the decay gives 0.5 + 0.5 * 0.25 =
        // 0.625.
        return e.sustain + (1.0 - e.sustain) * std::pow(1.0 - t / e.decay, e.decayCurve);
    }
    return e.sustain;
}

double Envelope(const Adsr& e, double t, double gate, bool released) {
    if (!released || t < gate) {
        return EnvBeforeRelease(e, t);
    }
    if (e.release <= 0.0) {
        return 0.0;
    }
    double u = (t - gate) / e.release;
    if (u >= 1.0) {
        return 0.0;
    }
    // The release starts from the level reached at the gate, not from the sustain level, to avoid
    // a click. With an attack of 0.1 s and a gate of 0.05 s it falls from 0.5.
    return EnvBeforeRelease(e, gate) * std::pow(1.0 - u, e.releaseCurve);
}

double Drive(double x, double drive) {
    if (drive <= 0.0) {
        return x;
    }
    // Dividing by tanh(drive) keeps an input of 1 at 1, so more drive raises the quieter parts:
    // 0.5 at drive 2 becomes about 0.79.
    return std::tanh(x * drive) / std::tanh(drive);
}

void ApplyFilters(std::vector<double>& buf, std::size_t from, std::size_t count, const std::vector<FilterParams>& fs) {
    for (const FilterParams& f : fs) {
        // Each filter starts with empty history on every call, so nothing carries over from one
        // copy to the next.
        Biquad bq;
        bq.Set(f.type, f.cutoff, f.q);
        for (std::size_t i = 0; i < count; ++i) {
            // Re-tuning every 16 samples is smooth enough for sweeps and cheap.
            if (f.cutoffEnd > 0.0 && i % 16 == 0) {
                // The sweep covers the whole range passed in. For a voice that includes the
                // release; for the clip-wide filters of a loop it includes the lead-in and the
                // tail.
                bq.Set(f.type, SweepValue(f.cutoff, f.cutoffEnd, static_cast<double>(i) / count), f.q);
            }
            buf[from + i] = bq.Process(buf[from + i]);
        }
    }
}

struct Copy {
    double offset;  // seconds from the clip start
    double gain;
    double pitchMul;
    double phase;
    std::uint64_t seed;
};

// Renders one copy of a voice (one repetition, one unison member) and mixes it in.
void RenderCopy(const Voice& v, const Copy& c, std::vector<double>& mix) {
    const std::size_t first = static_cast<std::size_t>(std::llround(c.offset * kSr));
    // Copies starting past the end are dropped. This also keeps the subtractions below, which are
    // unsigned, from wrapping.
    if (first >= mix.size()) {
        return;
    }
    const bool gated = v.length > 0.0;
    // A voice without a length is held to the end of the buffer and gets no release.
    const double gate = gated ? v.length : (mix.size() - first) / kSr;
    const double total = gated ? gate + v.adsr.release : gate;
    const std::size_t count = std::min(mix.size() - first, static_cast<std::size_t>(std::ceil(total * kSr)));

    std::vector<double> buf(count);
    Rng rng(c.seed);
    double phase = c.phase;
    double modPhase = 0.0;
    // Drawn for every wave type, even those that do not use it. Moving it would shift the random
    // sequence of the noise and crackle waves.
    double held = rng.Signed();
    double crackle = 0.0;
    // Each crackle decays with a time constant of 0.7 ms, about 31 samples.
    const double crackleDecay = std::exp(-1.0 / (0.0007 * kSr));
    const double crackleChance = v.density / kSr;

    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / kSr;
        double f = FreqAt(v, t, gate) * c.pitchMul;
        if (v.vibrato.rate > 0.0 && t >= v.vibrato.delay) {
            // The sine is timed from the end of the delay, so it begins at zero and the pitch does
            // not jump when the vibrato sets in.
            f *= std::pow(2.0, v.vibrato.depth * std::sin(kTwoPi * v.vibrato.rate * (t - v.vibrato.delay)) / 12.0);
        }
        const double dt = f / kSr;
        double pm = 0.0;
        if (v.fm.index > 0.0 || v.fm.indexEnd > 0.0) {
            double index = v.fm.indexEnd >= 0.0 ? v.fm.index + (v.fm.indexEnd - v.fm.index) * std::min(1.0, t / total)
                                                : v.fm.index;
            // The index is in radians and the phase in cycles, hence the division. An index of 2
            // shifts the phase by at most about 0.32 cycles.
            pm = index * std::sin(kTwoPi * modPhase) / kTwoPi;
            modPhase = Frac(modPhase + dt * v.fm.ratio);
        }
        const double p = Frac(phase + pm);
        double s = 0.0;
        switch (v.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * p);
                break;
            case Wave::Square:
                // The rise is at p = 0 and the fall at p = duty, so the second correction needs a
                // phase that wraps at duty. Adding 1 before Frac does not change that phase.
                s = (p < v.duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Frac(p - v.duty + 1.0), dt);
                break;
            case Wave::Saw:
                s = 2.0 * p - 1.0 - PolyBlep(p, dt);
                break;
            case Wave::Triangle:
                s = 4.0 * std::abs(p - 0.5) - 1.0;
                break;
            case Wave::Noise:
                s = rng.Signed();
                break;
            case Wave::SampleHoldNoise:
                // Draws a new value each time the unmodulated phase wraps, so freq sets the rate:
                // at 441 Hz a value is held for about 100 samples.
                if (phase + dt >= 1.0) {
                    held = rng.Signed();
                }
                s = held;
                break;
            case Wave::Crackle:
                crackle *= crackleDecay;
                if (rng.Unit() < crackleChance) {
                    double a = 0.4 + 0.6 * rng.Unit();
                    crackle += rng.Unit() < 0.5 ? -a : a;
                }
                s = crackle;
                break;
        }
        // The phase is accumulated rather than computed from f * t, which would make it jump
        // whenever the frequency changes.
        phase = Frac(phase + dt);

        double amp = Envelope(v.adsr, t, gate, gated);
        if (v.tremolo.rate > 0.0 && v.tremolo.depth > 0.0) {
            double lfo = 0.5 + 0.5 * std::sin(kTwoPi * v.tremolo.rate * t);
            if (v.tremolo.square) {
                lfo = lfo >= 0.5 ? 1.0 : 0.0;
            }
            // Tremolo only lowers the level: depth 0.5 moves it between 0.5 and 1.
            amp *= 1.0 - v.tremolo.depth * (1.0 - lfo);
        }
        // Distortion comes before the envelope, so the tone keeps its drive while the note fades.
        buf[i] = Drive(s, v.distortion) * amp;
    }
    ApplyFilters(buf, 0, count, v.filters);
    for (std::size_t i = 0; i < count; ++i) {
        mix[first + i] += buf[i] * c.gain;
    }
}

void RenderVoice(const Voice& v, std::size_t index, std::uint64_t seed, std::vector<double>& mix, double shift) {
    const int n = v.unison.count;
    for (int r = 0; r < v.repeat.count; ++r) {
        for (int u = 0; u < n; ++u) {
            Copy c;
            c.offset = v.start + r * v.repeat.interval + shift;
            // Dividing by the square root of n keeps the power of the detuned copies roughly that
            // of one voice. The first repetition has r = 0 and so plays at full amp whatever the
            // repeat gain is.
            c.gain = v.amp * std::pow(v.repeat.gain, r) / std::sqrt(static_cast<double>(n));
            // Spreads the members evenly around the base pitch: three members over 20 cents get
            // -10, 0 and 10. A single member would divide by zero, hence the test.
            double cents = n > 1 ? v.unison.cents * (static_cast<double>(u) / (n - 1) - 0.5) : 0.0;
            c.pitchMul = std::pow(2.0, (r * v.repeat.pitchStep) / 12.0 + cents / 1200.0);
            // Spread unison phases so the copies do not start as one loud spike.
            c.phase = Frac(v.phase + u * 0.618034);
            // Mixing in the voice index, repetition and member gives the copies different noise.
            // Unsigned overflow simply wraps, so the result is the same everywhere.
            c.seed = seed * 0x100000001B3ull + index * 1000003ull + static_cast<std::uint64_t>(r) * 7919ull +
                     static_cast<std::uint64_t>(u) * 104729ull;
            RenderCopy(v, c, mix);
        }
    }
}

double AutoDuration(const SfxParams& p) {
    double end = 0.0;
    for (std::size_t i = 0; i < p.voices.size(); ++i) {
        const Voice& v = p.voices[i];
        if (v.length < 0.0) {
            throw ParamError("voices[" + std::to_string(i) + "]: a voice without length needs the sound's duration");
        }
        // Three repetitions at 0.1 s with a length of 0.05 s and a release of 0.01 s end at 0.26
        // s.
        end = std::max(end, v.start + (v.repeat.count - 1) * v.repeat.interval + v.length + v.adsr.release);
    }
    // A feedback of 0.5 needs about 10 repeats to fall to 0.001, while 0.95 would need about 135
    // and is capped at 20. Without feedback there is one echo.
    if (p.delay.mix > 0.0) {
        // Let the echoes ring down to about -60 dB.
        double repeats = p.delay.feedback > 0.0 ? std::min(20.0, std::log(0.001) / std::log(p.delay.feedback)) : 1.0;
        end += p.delay.time * repeats;
    }
    return end;
}

// Pulse waves and asymmetric distortion leave a DC offset that would waste headroom and thump on start/stop.
void BlockDc(std::vector<double>& buf) {
    // Places the corner near 15 Hz, below the audible range; r is about 0.998.
    const double r = 1.0 - kTwoPi * 15.0 / kSr;
    double x1 = 0.0, y1 = 0.0;
    for (double& x : buf) {
        double y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        x = y;
    }
}

void ApplyDelay(std::vector<double>& buf, const Delay& d) {
    if (d.mix <= 0.0) {
        return;
    }
    const std::size_t lag = static_cast<std::size_t>(std::llround(d.time * kSr));
    std::vector<double> line(buf.size(), 0.0);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        double echo = i >= lag ? line[i - lag] : 0.0;
        // Feedback circulates in the separate line, so mix scales the echoes without affecting how
        // fast they die away. A single click returns at mix, then mix * feedback, and so on.
        line[i] = buf[i] + d.feedback * echo;
        buf[i] += d.mix * echo;
    }
}

double Peak(const std::vector<double>& s) {
    double peak = 0.0;
    for (double x : s) {
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

// Loudest 100 ms window: close to how loud a short effect feels, unlike a whole-clip RMS
// that a long quiet tail drags down.
double WindowLoudness(const std::vector<double>& s) {
    // A clip shorter than 100 ms is measured as one window of its full length.
    const std::size_t win = std::min<std::size_t>(s.size(), static_cast<std::size_t>(0.1 * kSr));
    if (win == 0) {
        return 0.0;
    }
    const std::size_t hop = 441;
    double best = 0.0;
    for (std::size_t start = 0; start + win <= s.size(); start += hop) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + win; ++i) {
            sum += s[i] * s[i];
        }
        best = std::max(best, sum / win);
    }
    return std::sqrt(best);
}

// Silence maps to -200 because its logarithm has no finite value.
double ToDb(double x) { return x > 0.0 ? 20.0 * std::log10(x) : -200.0; }
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace

std::vector<double> Synth::Render(const SfxParams& p) {
    const double duration = p.duration > 0.0 ? p.duration : AutoDuration(p);
    const std::size_t n = static_cast<std::size_t>(std::llround(duration * kSr));
    const std::size_t cross = p.loop ? static_cast<std::size_t>(std::llround(p.loopCrossfade * kSr)) : 0;
    // A loop is rendered with a lead-in (filters settle, onsets pass) and a tail to fold onto its head.
    const std::size_t lead = cross;
    std::vector<double> mix(lead + n + cross, 0.0);
    for (std::size_t i = 0; i < p.voices.size(); ++i) {
        RenderVoice(p.voices[i], i, p.seed, mix, 0.0);
    }

    ApplyFilters(mix, 0, mix.size(), p.filters);
    if (p.distortion > 0.0) {
        // Scaling to the peak first makes the distortion depend on the shape of the mix, not on
        // how many voices add up or how loud they are.
        double peak = Peak(mix);
        for (double& x : mix) {
            x = Drive(peak > 0.0 ? x / peak : 0.0, p.distortion);
        }
    }
    ApplyDelay(mix, p.delay);
    BlockDc(mix);

    std::vector<double> out;
    if (p.loop) {
        out.assign(mix.begin() + lead, mix.begin() + lead + n);
        // The sample after the last one is mix[lead + n], which is where the head now starts, so the seam
        // is as smooth as any other pair of neighbours.
        for (std::size_t i = 0; i < cross; ++i) {
            double w = static_cast<double>(i) / cross;
            // The tail fades out as the head fades in, with weights that sum to 1. From index
            // cross onwards the body continues unchanged.
            out[i] = mix[lead + i] * w + mix[lead + n + i] * (1.0 - w);
        }
    } else {
        out = std::move(mix);
    }

    const double peak = Peak(out);
    // Also protects the divisions by peak and loudness below.
    if (peak <= 0.0) {
        throw ParamError("the sound renders as silence");
    }
    // The smaller gain wins, so neither target is exceeded. With the defaults, a peak of 0.5
    // allows about 1.78 and a loudness of 0.1 about 2.0, so 1.78 is used.
    const double gain = std::min(FromDb(p.peakDb) / peak, FromDb(p.loudnessDb) / WindowLoudness(out));
    for (double& x : out) {
        x *= gain;
    }

    // Loops skip this block because a trim or fade would break the seam. Trimming comes after the
    // gain, so the threshold applies to the final level.
    if (!p.loop) {
        if (p.trim) {
            std::size_t last = out.size();
            while (last > 0 && std::abs(out[last - 1]) < kSilence) {
                --last;
            }
            // Leaves up to one fade length after the last audible sample, so that the fade-out
            // falls mainly on the quiet tail.
            const std::size_t keep = std::min(out.size(), last + static_cast<std::size_t>(p.fadeOut * kSr));
            out.resize(std::max<std::size_t>(keep, 1));
        }
        const std::size_t fi = std::min(out.size(), static_cast<std::size_t>(p.fadeIn * kSr));
        for (std::size_t i = 0; i < fi; ++i) {
            out[i] *= static_cast<double>(i) / fi;
        }
        const std::size_t fo = std::min(out.size(), static_cast<std::size_t>(p.fadeOut * kSr));
        for (std::size_t i = 0; i < fo; ++i) {
            double u = static_cast<double>(i + 1) / fo;  // reaches exactly 0 on the last sample
            out[out.size() - fo + i] *= 0.5 + 0.5 * std::cos(std::numbers::pi * u);
        }
    }
    return out;
}

std::vector<std::int16_t> Synth::ToPcm16(const std::vector<double>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Scaling by 32767 keeps both signs symmetric: -1 becomes -32767. Without the clamp,
        // larger samples could overflow the 16-bit cast.
        double v = std::clamp(samples[i], -1.0, 1.0) * 32767.0;
        pcm[i] = static_cast<std::int16_t>(std::lround(v));
    }
    return pcm;
}

Levels Synth::Measure(const std::vector<double>& samples) {
    double sum = 0.0;
    for (double x : samples) {
        sum += x * x;
    }
    double rms = samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
    // The values are matched to Levels by position, so their order matters. A long full-scale sine
    // gives a peak near 0 dB and an RMS near -3 dB.
    return {ToDb(Peak(samples)), ToDb(WindowLoudness(samples)), ToDb(rms)};
}

}  // namespace sfxgen
