/*
 * Renders small scores to samples and checks the sound by measurement, not against stored
 * recordings. A score text is parsed, rendered by Renderer and, in some tests, encoded to Ogg and
 * decoded again with libsndfile. The helpers then reduce the samples to one number, such as
 * loudness, peak or pitch. Much of it concerns the loop seam: length, wrapped echoes and the step
 * from the last sample to the first. Tests share just the constant score text and parse it afresh,
 * so they can run in any order.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "OggWriter.h"
#include "Renderer.h"
#include "Score.h"
#include "Synth.h"

using namespace musicgen;

namespace {

// Four bars at 120 bpm = 8 s. The pad is held across the loop point and everything feeds
// echo and reverb, so a missing wrap-around shows as a step at the seam.
const char* kLoopScore = R"({
  "bpm": 120,
  "reverb": {"size": 0.85, "damping": 0.3},
  "instruments": {
    "pad":   {"voice": "saw", "unison": 3, "detune": 14, "attack": 0.3, "release": 1.5, "gate": 1.0,
              "lowpass": 3000, "volume": 0.4, "reverb": 0.6},
    "lead":  {"voice": "pulse", "duty": 0.25, "vibrato": {"rate": 6, "depth": 0.2}, "volume": 0.4,
              "delay": {"beats": 0.75, "feedback": 0.5, "mix": 0.4}, "reverb": 0.3},
    "pluck": {"voice": "pluck", "release": 0.5, "volume": 0.5, "pan": 0.4, "reverb": 0.4},
    "bell":  {"voice": "fm", "ratio": 3.5, "index": 3, "release": 1.0, "volume": 0.3, "pan": -0.4},
    "bass":  {"voice": "bass", "swing": 0.62, "volume": 0.6},
    "drums": {"voice": "drums", "volume": 0.7, "reverb": 0.2}
  },
  "patterns": {
    "A": {"bars": 2, "tracks": {
      "pad": "C4+E4+G4:8",
      "lead": "G5:0.5 E5 C5 E5 G5:1 C6:1 | B5:0.5 A5 G5 F5 E5:2",
      "pluck": "[C5:0.5 G4 E4 G4]*4",
      "bass": "[C2:0.5 C3]*8",
      "drums": "[k:1 h:0.5 h s:1 [h:0.5]*2]*2"}},
    "B": {"bars": 2, "tracks": {
      "pad": "F3+A3+C4:4 G3+B3+D4:4",
      "lead": "A5:1 G5 F5 E5 | D5:2 G5:2",
      "bell": "C6:1 E6 G6 C7",
      "bass": "[F2:0.5 F3]*4 [G2:0.5 G3]*4",
      "drums": "[k:0.5 k c:1 t1:0.5 t2 t3:1]*2"}}
  },
  "order": ["A", {"play": "B", "transpose": 0}]
})";

// Parses again on every call, so two results share no state; the determinism test relies on this.
Score LoopScore() { return ParseScore(kLoopScore, "loop"); }

// Loudness over both channels together, hence the division by twice the frame count. A constant
// 0.5 on both sides gives 0.5. The input must have at least one frame, as zero frames would divide
// zero by zero.
double Rms(const Stereo& s) {
    double sum = 0.0;
    for (size_t n = 0; n < s.Frames(); ++n) sum += s.left[n] * s.left[n] + s.right[n] * s.right[n];
    return std::sqrt(sum / (2.0 * s.Frames()));
}

// The largest absolute sample of either channel, or 0 for empty audio. Peaks between samples are
// not estimated.
float Peak(const Stereo& s) {
    float p = 0.0f;
    for (size_t n = 0; n < s.Frames(); ++n) p = std::max({p, std::fabs(s.left[n]), std::fabs(s.right[n])});
    return p;
}

// Takes the bytes through a real file and an independent decoder. Failures are reported with
// EXPECT, since ASSERT cannot be used in a function that returns a value. If the file does not
// open, an empty Stereo comes back and the caller's own checks fail too.
Stereo Decode(const std::vector<uint8_t>& bytes) {
    // One file per process: ctest runs the tests of this binary side by side.
    std::string path = testing::TempDir() + "musicgen_decode_" + std::to_string(getpid()) + ".ogg";
    OggWriter::Write(path, bytes);
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    Stereo out;
    if (!f) return out;
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, kSampleRate);
    std::vector<float> inter(static_cast<size_t>(info.frames) * 2);
    sf_count_t got = sf_readf_float(f, inter.data(), info.frames);
    sf_close(f);
    // Sized by the frames actually read, not by the header's count, so a short read shows up as a
    // wrong length. Samples are interleaved: frame 3 comes from positions 6 and 7.
    out.left.resize(got);
    out.right.resize(got);
    for (sf_count_t i = 0; i < got; ++i) {
        out.left[i] = inter[2 * i];
        out.right[i] = inter[2 * i + 1];
    }
    return out;
}

// Fundamental of a steady tone by autocorrelation, searched within a fifth of the expected pitch.
double Fundamental(const std::vector<float>& x, size_t from, size_t count, double expectedHz) {
    size_t best = 0;
    double bestScore = -1e30;
    // A lag of two periods or of half a period also matches well, but both fall outside a factor
    // of 1.5, so octave errors cannot win. For 440 Hz the search covers about 293 to 660 Hz.
    // Nothing checks bounds: x must reach past from + count by the longest lag and one more.
    for (size_t lag = size_t(kSampleRate / expectedHz / 1.5); lag < size_t(kSampleRate / expectedHz * 1.5); ++lag) {
        double sum = 0.0;
        for (size_t i = from; i < from + count; ++i) sum += x[i] * x[i + lag];
        if (sum > bestScore) {
            bestScore = sum;
            best = lag;
        }
    }
    // parabolic refinement between neighbouring lags
    auto at = [&](size_t lag) {
        double sum = 0.0;
        for (size_t i = from; i < from + count; ++i) sum += x[i] * x[i + lag];
        return sum;
    };
    double a = at(best - 1), b = at(best), c = at(best + 1);
    // Fits a parabola through the three scores and moves to its top. Scores of 8, 10 and 9 give
    // 0.5 * -1 / -3, a shift of about 0.17 lag. Whole lags are too coarse here: at a period of 67
    // samples one lag is about 26 cents, more than the tuning test allows.
    double shift = 0.5 * (a - c) / (a - 2 * b + c);
    return kSampleRate / (best + shift);
}

}  // namespace

// The length must survive encoding to the frame, because a player that repeats the file would turn
// any padding into a gap and any loss into a jump.
TEST(MusicgenRender, LengthIsExactlyTheLoopBeforeAndAfterEncoding) {
    Score s = LoopScore();
    ASSERT_EQ(Renderer::LoopFrames(s), 8u * kSampleRate);
    Stereo loop = Renderer::RenderLoop(s);
    EXPECT_EQ(loop.Frames(), 8u * kSampleRate);
    Stereo decoded = Decode(OggWriter::Encode(loop, "loop"));
    EXPECT_EQ(decoded.Frames(), loop.Frames());
}

TEST(MusicgenRender, SameScoreGivesSameBytes) {
    Score s = LoopScore();
    std::vector<uint8_t> a = OggWriter::Encode(Renderer::RenderLoop(s), "loop");
    std::vector<uint8_t> b = OggWriter::Encode(Renderer::RenderLoop(LoopScore()), "loop");
    // Rules out two empty or broken outputs that would compare equal. The comparison below is a
    // plain bool so that a failure does not print both byte arrays.
    ASSERT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b);
}

TEST(MusicgenRender, FoldedLoopEqualsTheSongPlayingOnRepeat) {
    // The second of two back-to-back passes hears the first pass's echoes: what a looping player hears.
    Score s = LoopScore();
    size_t frames = Renderer::LoopFrames(s);
    // Fold gets one pass with its ringing tail and brings it to the loop's length. The result is
    // held against the second half of a two-pass render, from index frames onwards, with a
    // tolerance of a thousandth of the peak.
    Stereo folded = Renderer::Fold(Renderer::RenderPasses(s, 1), frames);
    Stereo twice = Renderer::RenderPasses(s, 2);
    float worst = 0.0f, peak = 0.0f;
    for (size_t n = 0; n < frames; ++n) {
        worst = std::max(worst, std::fabs(folded.left[n] - twice.left[frames + n]));
        worst = std::max(worst, std::fabs(folded.right[n] - twice.right[frames + n]));
        peak = std::max(peak, std::fabs(folded.left[n]));
    }
    EXPECT_LT(worst, peak * 1e-3f);
    // and the wrapped-around tail is really there: the start differs from a cold start
    Stereo cold = Renderer::RenderPasses(s, 1);
    double diff = 0.0;
    for (size_t n = 0; n < 2000; ++n) diff += std::fabs(folded.left[n] - cold.left[n]);
    EXPECT_GT(diff / 2000, 1e-3 * peak);
}

TEST(MusicgenRender, SeamJoinsLikeAnyOtherSample) {
    Stereo loop = Renderer::RenderLoop(LoopScore());
    size_t n = loop.Frames();
    std::vector<float> steps;
    for (size_t i = 0; i + 1 < n; ++i) steps.push_back(std::fabs(loop.left[i + 1] - loop.left[i]));
    std::sort(steps.begin(), steps.end());
    // The step that about 99 in 100 neighbouring samples do not exceed; with 1000 steps it is
    // entry 990 of the sorted list. The multiplication comes first because 99 / 100 is 0 in
    // integers. It is measured on the left channel and used for both.
    float typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(loop.left[0] - loop.left[n - 1]), typical);
    EXPECT_LE(std::fabs(loop.right[0] - loop.right[n - 1]), typical);
    // the sound does carry across the seam (held pad and reverb), so this is not trivially silence
    EXPECT_GT(std::fabs(loop.left[n - 1]) + std::fabs(loop.left[n - 2]), 1e-4f);
}

TEST(MusicgenRender, LoudnessIsTheSameAndNothingClips) {
    // a quiet single line and a dense, overdriven mix end at the same loudness
    const char* quiet = R"({"bpm": 100, "instruments": {"a": {"voice": "sine", "volume": 0.05}},
        "patterns": {"P": {"bars": 2, "tracks": {"a": "C5:1 E5 G5 E5 C5:4"}}}, "order": ["P"]})";
    const char* loud = R"({"bpm": 140, "instruments": {
          "a": {"voice": "square", "volume": 4, "unison": 4, "detune": 20},
          "d": {"voice": "drums", "volume": 4}},
        "patterns": {"P": {"bars": 2, "tracks": {"a": "C3+G3+C4+E4+G4:8", "d": "[k:0.5 x]*8"}}}, "order": ["P"]})";
    for (const char* text : {quiet, loud, kLoopScore}) {
        Stereo loop = Renderer::RenderLoop(ParseScore(text, "t"));
        // Half a decibel either way allows a ratio to the target between about 0.94 and 1.06.
        EXPECT_NEAR(20 * std::log10(Rms(loop) / kTargetRms), 0.0, 0.5);
        EXPECT_LE(Peak(loop), kPeakCeiling + 1e-6f);
        Stereo decoded = Decode(OggWriter::Encode(loop, ""));
        // Lossy coding does not keep the exact peak, so the decoded audio gets a looser limit of
        // its own, still below full scale.
        EXPECT_LT(Peak(decoded), 0.99f);
    }
}

TEST(MusicgenRender, VoicesPlayInTune) {
    struct Tone {
        const char* voice;
        const char* note;
        double hz;
    };
    const Tone tones[] = {{"sine", "A4", 440.0},
                          {"pluck", "A3", 220.0},
                          {"square", "E5", 659.26},
                          {"bass", "C3", 130.81},
                          {"fm", "G4", 392.0}};
    for (const auto& t : tones) {
        SCOPED_TRACE(t.voice);
        std::ostringstream text;
        // All voices get the same settings. Sustain 1 holds the level over the 4-second note, and
        // a ratio of 1 keeps the fm voice's fundamental on the written note.
        text << R"({"bpm": 60, "instruments": {"a": {"voice": ")" << t.voice
             << R"(", "sustain": 1, "release": 0.1, "ratio": 1, "index": 0.5}},
             "patterns": {"P": {"bars": 1, "tracks": {"a": ")"
             << t.note << R"(:4"}}}, "order": ["P"]})";
        Stereo raw = Renderer::RenderPasses(ParseScore(text.str(), "t"), 1);
        // Starts a tenth of a second in, past the attack, and compares 4096 samples for each lag.
        double hz = Fundamental(raw.left, kSampleRate / 10, 4096, t.hz);
        // Cents are 1200 times the base-2 logarithm of the ratio: for 440 Hz, 442.5 is about 9.8
        // cents sharp and passes, while 443 is about 11.8 and fails.
        EXPECT_NEAR(1200.0 * std::log2(hz / t.hz), 0.0, 10.0) << hz;  // within 10 cents
    }
}
