/*
 * Renders single notes and drum hits as 44100 Hz mono samples, adding them to the caller's buffer
 * so that overlapping notes mix by summing. AddNote passes plucked strings to AddPluck and runs
 * the other voices through one loop of oscillator, optional low-pass and envelope; AddDrum has a
 * loop of its own. Nothing carries over from one call to the next: phases, noise and filter memory
 * are local, so equal arguments add equal samples. ReleaseSeconds and DrumSeconds tell the caller
 * how much room a sound needs, and a smaller `available` cuts its tail.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace musicgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kDt = 1.0 / kSampleRate;

// Deterministic noise: same seed, same hiss.
class Noise {
public:
    // The multiplier spreads neighbouring seeds far apart. Zero must be replaced because the
    // xorshift in Next() maps zero to zero and would return -1 forever; from a nonzero state it
    // never reaches zero.
    explicit Noise(uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {
        if (s_ == 0) s_ = 1;
    }
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // Scales the full 32-bit range to -1..1.
        return static_cast<float>(s_) * (2.0f / 4294967295.0f) - 1.0f;
    }

private:
    uint32_t s_;
};

// Band-limited step correction so the square and saw edges do not alias into whistles.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Zero-delay state-variable low-pass; coefficients refreshed every few samples.
class Svf {
public:
    void Set(double cutoff, double resonance) {
        // The upper limit, 19845 Hz, keeps the tangent below its pole at half the sample rate.
        cutoff = std::clamp(cutoff, 20.0, kSampleRate * 0.45);
        g_ = std::tan(3.141592653589793 * cutoff * kDt);
        // Damping: resonance 0.5 gives 1, and resonance 1 gives 0, where the filter rings without
        // loss.
        k_ = 2.0 - 2.0 * resonance;
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    }
    double Low(double x) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + g_ * a1_ * v3;
        double v2 = ic2_ + g_ * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return v2;
    }
    double Band(double x) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + g_ * a1_ * v3;
        double v2 = ic2_ + g_ * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return v1;
    }

private:
    double g_ = 0.1, k_ = 1.4, a1_ = 1.0, ic1_ = 0.0, ic2_ = 0.0;
};

double KeyToHz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// ADSR level at time t for a key held `held` seconds.
struct Envelope {
    double attack, decay, sustain, release, held;
    double levelAtRelease;

    Envelope(const Instrument& in, double heldSeconds)
        : attack(std::max(in.attack, 0.002)),
          decay(std::max(in.decay, 0.005)),
          sustain(in.sustain),
          release(std::max(in.release, 0.005)),
          held(heldSeconds) {
        // Remembers the level actually reached at key-off, so the release starts there without a
        // jump. With a 0.004 s attack and a key held for 0.002 s that is 0.5, not the sustain
        // level.
        levelAtRelease = Held(held);
    }
    double Held(double t) const {
        // The time constant is 0.3 of `decay`, so about 4% of the gap is left once `decay` has
        // passed: with sustain 0.8 the level is then about 0.807.
        if (t < attack) return t / attack;
        // exponential fall towards the sustain level
        return sustain + (1.0 - sustain) * std::exp(-(t - attack) / (decay * 0.3));
    }
    double operator()(double t) const {
        if (t < held) return Held(t);
        double r = (t - held) / release;
        if (r >= 1.0) return 0.0;
        // smooth fade to exactly zero, no step at the end
        return levelAtRelease * (1.0 - r) * (1.0 - r);
    }
    double Length() const { return held + release; }
};

void AddPluck(const Instrument& in, double hz, double held, double velocity, uint32_t seed, float* out, size_t count) {
    // Karplus–Strong: a noise burst circulating in a tuned, lossy delay line.
    double period = std::max(2.0, kSampleRate / hz - 0.5);  // the averaging filter adds half a sample
    // Two slots more than the whole delay: the interpolated read needs the samples `len` and `len
    // + 1` steps back, and neither may be the slot about to be written. At 441 Hz the period is
    // 99.5, so len is 99, frac 0.5 and n 101.
    size_t n = static_cast<size_t>(period) + 2;
    std::vector<float> line(n);
    Noise noise(seed);
    // pre-filter the burst for a softer pick when damped
    float prev = 0.0f;
    float soft = static_cast<float>(in.pluckDamping);
    for (auto& s : line) {
        float x = noise.Next();
        prev = prev * soft + x * (1.0f - soft);
        s = prev;
    }
    double frac = period - std::floor(period);
    size_t len = static_cast<size_t>(std::floor(period));
    // Gain per trip round the loop; more damping makes the string die sooner, 0.991 at damping
    // 0.5.
    double loss = 0.996 - 0.01 * in.pluckDamping;
    double stretch = 0.5;
    size_t w = 0;
    double last = 0.0;
    double release = std::max(in.release, 0.005);
    for (size_t i = 0; i < count; ++i) {
        double t = i * kDt;
        // the string decays by itself; the envelope only shapes the pick and the key-off
        double e = std::min(1.0, t / 0.002);
        if (t >= held) {
            double r = (t - held) / release;
            if (r >= 1.0) break;
            e = (1.0 - r) * (1.0 - r);
        }
        // Adding n before subtracting keeps the unsigned index from wrapping below zero.
        size_t r0 = (w + n - len) % n;
        size_t r1 = (r0 + n - 1) % n;
        double delayed = line[r0] * (1.0 - frac) + line[r1] * frac;
        // Averaging two neighbouring samples is a mild low-pass, so high partials fade faster than
        // the fundamental on each trip.
        double y = loss * ((1.0 - stretch) * delayed + stretch * last);
        last = delayed;
        line[w] = static_cast<float>(y);
        w = (w + 1) % n;
        // The envelope touches only the output, not what goes back into the line, so it cannot
        // change the string's own decay.
        out[i] += static_cast<float>(delayed * e * velocity);
    }
}

}  // namespace

double Synth::ReleaseSeconds(const Instrument& in) {
    // Longer than the longest drum, 1.8 s.
    if (in.voice == VoiceType::Drums) return 2.0;
    // Uses the same release minimum as Envelope; the extra 0.01 s more than covers the rounding up
    // of the sample count in AddNote.
    return std::max(in.release, 0.005) + 0.01;
}

// The instrument's volume, pan, gate and octave are not read here, so the caller has to apply
// them. `held` is in seconds and `out` must have room for `available` samples.
void Synth::AddNote(const Instrument& in, int key, double held, double velocity, uint32_t seed, float* out,
                    size_t available) {
    double hz = KeyToHz(key);
    Envelope env(in, held);
    size_t count = std::min(available, static_cast<size_t>(std::ceil(env.Length() * kSampleRate)) + 1);
    if (in.voice == VoiceType::Pluck) {
        AddPluck(in, hz, held, velocity, seed, out, count);
        return;
    }

    int voices =
        in.voice == VoiceType::Saw || in.voice == VoiceType::Pulse || in.voice == VoiceType::Square ? in.unison : 1;
    std::vector<double> phase(voices), ratio(voices);
    for (int v = 0; v < voices; ++v) {
        // Spreads the voices evenly around the note: three voices with detune 20 sit at -10, 0 and
        // +10 cents.
        double spread = voices > 1 ? (static_cast<double>(v) / (voices - 1) - 0.5) : 0.0;
        ratio[v] = std::pow(2.0, spread * in.detune / 1200.0);
        // Staggered start phases keep the unison voices from beginning in step as one loud peak;
        // the seed varies them from note to note. Voice 1 with seed 3 starts at 0.37 + 0.33 =
        // 0.70.
        phase[v] = voices > 1 ? std::fmod(0.37 * v + 0.11 * (seed % 7), 1.0) : 0.0;
    }
    double subPhase = 0.0, modPhase = 0.0;
    double duty = in.voice == VoiceType::Square ? 0.5 : in.duty;
    // A bass is filtered even with no cutoff set: it then sweeps from 900 + 1500 = 2400 Hz down
    // towards 900 Hz, and filterEnv is ignored.
    bool filtered = in.filterCutoff > 0.0 || in.voice == VoiceType::Bass;
    double cutoff = in.filterCutoff > 0.0 ? in.filterCutoff : 900.0;
    double cutoffEnv = in.voice == VoiceType::Bass && in.filterCutoff <= 0.0 ? 1500.0 : in.filterEnv;
    Svf filter;
    // Dividing by the square root keeps the loudness about level as voices are added; four voices
    // each play at half the velocity.
    double gain = velocity / std::sqrt(static_cast<double>(voices));

    for (size_t i = 0; i < count; ++i) {
        double t = i * kDt;
        double e = env(t);
        double f = hz;
        if (in.vibratoDepth > 0.0 && t > in.vibratoDelay) {
            // Vibrato fades in over 0.15 s after its delay, so the pitch does not lurch.
            double fade = std::min(1.0, (t - in.vibratoDelay) / 0.15);
            f *= std::pow(2.0, fade * in.vibratoDepth / 12.0 * std::sin(kTwoPi * in.vibratoRate * t));
        }
        double s = 0.0;
        switch (in.voice) {
            case VoiceType::Pulse:
            case VoiceType::Square:
                for (int v = 0; v < voices; ++v) {
                    double dt = f * ratio[v] * kDt;
                    double p = phase[v];
                    double x = p < duty ? 1.0 : -1.0;
                    x += PolyBlep(p, dt);
                    // Shifts the phase so that the falling edge at `duty` lands on 0, where
                    // PolyBlep expects it.
                    x -= PolyBlep(std::fmod(p + 1.0 - duty, 1.0), dt);
                    // At duty 0.25 the mean is -0.5; removing it gives levels of 1.5 and -0.5,
                    // which average to zero.
                    s += x - (2.0 * duty - 1.0);  // remove the pulse's DC offset
                    phase[v] = std::fmod(p + dt, 1.0);
                }
                s *= 0.6;
                break;
            case VoiceType::Saw:
                for (int v = 0; v < voices; ++v) {
                    double dt = f * ratio[v] * kDt;
                    double p = phase[v];
                    s += 2.0 * p - 1.0 - PolyBlep(p, dt);
                    phase[v] = std::fmod(p + dt, 1.0);
                }
                s *= 0.6;
                break;
            case VoiceType::Triangle: {
                double p = phase[0];
                s = 4.0 * std::fabs(p - 0.5) - 1.0;
                phase[0] = std::fmod(p + f * kDt, 1.0);
                break;
            }
            case VoiceType::Sine:
                s = std::sin(kTwoPi * phase[0]);
                phase[0] = std::fmod(phase[0] + f * kDt, 1.0);
                break;
            case VoiceType::Fm: {
                // The modulation fades, so a note starts bright and mellows towards a plain sine.
                double index = in.fmIndex * std::exp(-t / std::max(in.fmDecay, 0.01));
                s = std::sin(kTwoPi * phase[0] + index * std::sin(kTwoPi * modPhase));
                phase[0] = std::fmod(phase[0] + f * kDt, 1.0);
                modPhase = std::fmod(modPhase + f * in.fmRatio * kDt, 1.0);
                break;
            }
            case VoiceType::Bass: {
                double dt = f * kDt;
                double p = phase[0];
                s = 0.55 * (2.0 * p - 1.0 - PolyBlep(p, dt)) + in.sub * std::sin(kTwoPi * subPhase);
                phase[0] = std::fmod(p + dt, 1.0);
                // Half the phase step puts the sine one octave below the saw.
                subPhase = std::fmod(subPhase + 0.5 * dt, 1.0);
                break;
            }
            default:
                break;
        }
        if (filtered) {
            // Runs at i = 0 too, so the coefficients are set before the first Low(). In between
            // they hold for 16 samples, which saves a tangent and an exponential per sample.
            if ((i & 15) == 0)
                filter.Set(cutoff + cutoffEnv * std::exp(-t / std::max(in.filterDecay, 0.01)), in.filterResonance);
            s = filter.Low(s);
        }
        out[i] += static_cast<float>(s * e * gain);
    }
}

double Synth::DrumSeconds(int drum) {
    static const double lengths[] = {0.5, 0.35, 0.12, 0.6, 0.4, 0.45, 0.5, 0.6, 1.8, 0.12, 0.25, 0.3};
    // An index out of range takes the nearest length, but AddDrum's switch then matches no case
    // and adds silence.
    return lengths[std::clamp(drum, 0, 11)];
}

void Synth::AddDrum(int drum, double velocity, uint32_t seed, float* out, size_t available) {
    size_t count = std::min(available, static_cast<size_t>(DrumSeconds(drum) * kSampleRate));
    Noise noise(seed);
    Svf bp;
    double phase = 0.0;
    double hp1 = 0.0, hp2 = 0.0, prevIn = 0.0, prevMid = 0.0;
    // gentle fade over the last 10% so no piece ends on a step
    auto tailFade = [count](size_t i) {
        double r = static_cast<double>(i) / count;
        // Needed because some decays are not finished by then: the crash is still near 4% of its
        // start at 1.8 s. At r = 0.95 the factor is 0.5.
        return r < 0.9 ? 1.0 : (1.0 - r) * 10.0;
    };
    // two first-order high-passes in a row, for the metallic pieces
    auto highPass = [&](double x, double a) {
        double y1 = a * (hp1 + x - prevIn);
        prevIn = x;
        hp1 = y1;
        double y2 = a * (hp2 + y1 - prevMid);
        prevMid = y1;
        hp2 = y2;
        return y2;
    };
    if (drum == 4) bp.Set(1400.0, 0.5);
    if (drum == 1) bp.Set(3500.0, 0.2);
    for (size_t i = 0; i < count; ++i) {
        double t = i * kDt;
        // A 1 ms ramp on every piece, so none starts with a step.
        double click = std::min(1.0, t / 0.001);
        double s = 0.0;
        switch (drum) {
            case 0: {  // kick: falling sine with a short click
                double f = 48.0 + 120.0 * std::exp(-t / 0.035);
                // Adding up the phase keeps the sine continuous while its pitch falls from 168 to
                // 48 Hz; the other pitched pieces do the same.
                phase += f * kDt;
                s = std::sin(kTwoPi * phase) * std::exp(-t / 0.22) * 1.1;
                if (t < 0.004) s += 0.25 * noise.Next() * (1.0 - t / 0.004);
                break;
            }
            case 1: {  // snare: body tone plus bright noise
                phase += (180.0 + 60.0 * std::exp(-t / 0.02)) * kDt;
                double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.05) * 0.55;
                double hiss = bp.Band(noise.Next()) * std::exp(-t / 0.11) * 1.3;
                s = body + hiss;
                break;
            }
            case 2:  // closed hat
                s = highPass(noise.Next(), 0.6) * std::exp(-t / 0.025) * 0.8;
                break;
            case 3:  // open hat
                s = highPass(noise.Next(), 0.6) * std::exp(-t / 0.16) * 0.6;
                break;
            case 4: {  // clap: three quick bursts then a tail
                double bursts = 0.0;
                for (double b : {0.0, 0.011, 0.022})
                    if (t >= b) bursts += std::exp(-(t - b) / 0.004);
                double tail = t >= 0.022 ? std::exp(-(t - 0.022) / 0.1) : 0.0;
                s = bp.Band(noise.Next()) * (bursts * 0.9 + tail) * 1.6;
                break;
            }
            case 5:
            case 6:
            case 7: {  // toms
                double base = drum == 5 ? 210.0 : drum == 6 ? 150.0 : 100.0;
                phase += base * (1.0 + 0.6 * std::exp(-t / 0.04)) * kDt;
                s = std::sin(kTwoPi * phase) * std::exp(-t / 0.18) * 0.9;
                if (t < 0.006) s += 0.2 * noise.Next();
                break;
            }
            case 8:  // crash
                s = (highPass(noise.Next(), 0.45) * 0.8) * std::exp(-t / 0.55) * 0.55 * std::min(1.0, t / 0.003);
                break;
            case 9:  // shaker: soft attack, short
                s = highPass(noise.Next(), 0.5) * std::min(1.0, t / 0.012) * std::exp(-t / 0.03) * 0.6;
                break;
            case 10:
            case 11: {  // hand drums: short pitched slap with a skin rattle
                double base = drum == 10 ? 420.0 : 290.0;
                phase += base * (1.0 + 0.25 * std::exp(-t / 0.015)) * kDt;
                s = std::sin(kTwoPi * phase) * std::exp(-t / 0.07) * 0.85;
                if (t < 0.01) s += 0.18 * noise.Next() * (1.0 - t / 0.01);
                break;
            }
            default:
                break;
        }
        out[i] += static_cast<float>(s * click * tailFade(i) * velocity);
    }
}

}  // namespace musicgen
