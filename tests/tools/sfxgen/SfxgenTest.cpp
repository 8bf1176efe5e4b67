/*
 * Tests a sound generator from its JSON parameter files up to the WAV files it writes. Most cases
 * take one path: parameters are parsed, rendered to floating-point samples, then measured directly
 * or converted to 16-bit PCM and encoded. One group feeds small inline fixtures to the library,
 * another runs the built executable through the shell, and the last goes through the real sound
 * files and their manifest. The name sets and list near the top drive that last group, so a change
 * to the bundle has to be matched there.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <sstream>
#include <string>

#include "SfxParams.h"
#include "Synth.h"
#include "WavWriter.h"

using namespace sfxgen;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const std::string kSounds = SFXGEN_SOUNDS_DIR;

// The bundle test checks this set both ways: a sound named here must have its loop flag set, and a
// sound left out must not.
const std::set<std::string> kLoops = {"sf_mouche_01", "sf_guepe", "rouedentee"};
// These get the short length budget of 0.4 s instead of 3 s.
const std::set<std::string> kShots = {"sfb-gunshot2", "pistolet-laser-19sf", "sfb-bladerunner-gun", "heat-vision"};

// The order carries no meaning, since the manifest test compares the names as a set. A sound added
// to the manifest but not here, or the reverse, fails that test.
std::vector<std::string> BundleNames() {
    return {"reveil-mecanique",
            "victory",
            "ding",
            "getready",
            "bossbonusx3",
            "star1_do1",
            "star2_mi1",
            "star3_sol1",
            "star4_si1",
            "star5_do2",
            "star6_add1",
            "star7_add2",
            "sf_mouche_01",
            "prout",
            "sf_guepe",
            "sfb-gunshot2",
            "sf-ricochet-4",
            "sfb-bladerunner-gun",
            "heat-vision",
            "pistolet-laser-19sf",
            "flame",
            "desintegration",
            "toberserk",
            "fromberserk",
            "sfb-arme",
            "rouedentee",
            "sfb-explosion2",
            "sf-alarmradar",
            "vol",
            "sf-crowd8"};
}

fs::path TempFile(const std::string& name, const std::string& text) {
    fs::path p = fs::temp_directory_path() / ("sfxgen_test_" + name);
    // The stream is a temporary destroyed at the end of this statement, so the text is flushed and
    // the file closed before the caller opens the path. An existing file of that name is
    // overwritten, and removing it is left to the caller.
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The empty braces become an end-of-stream iterator. A file that can't be opened gives an
    // empty string rather than an error.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Largest step between neighbouring samples inside the clip, the yardstick for the loop seam.
double MaxInteriorStep(const std::vector<double>& s) {
    double m = 0.0;
    // Starting at 1 gives each sample a left neighbour; a clip of zero or one sample returns 0.
    for (std::size_t i = 1; i < s.size(); ++i) {
        m = std::max(m, std::abs(s[i] - s[i - 1]));
    }
    return m;
}

// Correlates the clip with a cosine and a sine at freq and returns the squared magnitude, so the
// phase of the tone doesn't matter. The sum is not divided by the length, so results are only
// comparable between frequencies of the same clip.
double Goertzel(const std::vector<double>& s, double freq) {
    const double w = 2.0 * std::numbers::pi * freq / kSampleRate;
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        re += s[i] * std::cos(w * i);
        im += s[i] * std::sin(w * i);
    }
    return re * re + im * im;
}

const char* kNoisyFixture = R"({
  "duration": 0.3, "seed": 7,
  "voices": [
    {"wave": "noise", "length": 0.2, "filter": {"type": "bandpass", "cutoff": 900, "cutoffEnd": 3000, "q": 4}},
    {"wave": "shnoise", "freq": 800, "freqEnd": 100, "length": 0.2},
    {"wave": "crackle", "density": 300, "length": 0.25},
    {"wave": "saw", "freq": 300, "unison": {"count": 3, "cents": 20}, "length": 0.1, "distortion": 3}
  ],
  "delay": {"time": 0.05, "feedback": 0.3, "mix": 0.3}
})";

}  // namespace

TEST(SfxgenRender, SameParametersGiveSameBytesAndTheSeedChangesTheNoise) {
    const SfxParams p = ParseParams(json::parse(kNoisyFixture));
    // Comparing encoded bytes covers rendering, PCM conversion and the WAV header together.
    const auto a = WavWriter::Encode(Synth::ToPcm16(Synth::Render(p)), kSampleRate);
    const auto b = WavWriter::Encode(Synth::ToPcm16(Synth::Render(p)), kSampleRate);
    EXPECT_EQ(a, b);

    // Only the seed differs from the first render, so any change in the bytes must come from it.
    SfxParams other = p;
    other.seed = 8;
    EXPECT_NE(a, WavWriter::Encode(Synth::ToPcm16(Synth::Render(other)), kSampleRate));
}

TEST(SfxgenRender, NormalisesToThePeakTargetEvenWhenLoudnessWantsMore) {
    // A lone click has a tiny 100 ms loudness; reaching -14 dB would need far more than the peak allows.
    json j = json::parse(R"({"duration": 0.3, "trim": false, "loudnessDb": -14,
      "voices": [{"wave": "square", "freq": 2000, "start": 0.1, "length": 0.001,
                  "adsr": {"attack": 0.0001, "release": 0.001}}]})");
    const auto s = Synth::Render(ParseParams(j));
    const Levels l = Synth::Measure(s);
    EXPECT_NEAR(l.peakDb, -1.0, 0.05);
    EXPECT_LT(l.loudnessDb, -14.0);
    const auto pcm = Synth::ToPcm16(s);
    // A peak of -1 dB is about 0.89 of full scale, roughly 29200 in 16 bits, so no sample should
    // reach either limit.
    EXPECT_LT(*std::max_element(pcm.begin(), pcm.end()), 32767);
    EXPECT_GT(*std::min_element(pcm.begin(), pcm.end()), -32767);
}

TEST(SfxgenRender, LoopSeamIsAsSmoothAsTheInterior) {
    // 97.3 Hz does not fit a whole number of cycles into 0.5 s, so a plain cut would jump.
    json j = json::parse(R"({"duration": 0.5, "loop": true, "loopCrossfade": 0.05,
      "voices": [{"wave": "sine", "freq": 97.3}, {"wave": "noise", "amp": 0.05,
                  "filter": {"type": "lowpass", "cutoff": 400}}]})");
    const auto s = Synth::Render(ParseParams(j));
    // Half a second at 44100 samples per second: the crossfade must not change the length.
    // Stopping here on a mismatch also protects the indexing below.
    ASSERT_EQ(s.size(), 22050u);
    // On repeat the first sample follows the last, so this difference is the step heard at the
    // seam. An uncut 97.3 Hz sine would stop after 48.65 cycles, far from where it began.
    const double seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, MaxInteriorStep(s));
    // Not faded to silence at the ends: a loop must keep playing through the seam.
    EXPECT_GT(std::abs(s.front()) + std::abs(s[100]), 0.01);
}

TEST(SfxgenParams, BadFilesFailWithTheFileNamed) {
    struct Case {
        const char* name;
        const char* text;
        const char* expect;
    };
    // The third column is a fragment the error message must contain, usually the offending key or
    // value.
    const Case cases[] = {
        {"malformed.sfx.json", R"({"voices": [)", "not valid JSON"},
        {"unknownkey.sfx.json", R"({"voices": [{"wave": "sine", "length": 1, "lenght": 2}]})", "lenght"},
        {"unknownwave.sfx.json", R"({"voices": [{"wave": "kazoo", "length": 1}]})", "kazoo"},
        {"novoices.sfx.json", R"({"duration": 1})", "voices"},
        {"negative.sfx.json", R"({"voices": [{"wave": "sine", "length": -0.5}]})", "length"},
        {"badnote.sfx.json", R"({"voices": [{"wave": "sine", "note": "H2", "length": 1}]})", "H2"},
        {"loopnoduration.sfx.json", R"({"loop": true, "voices": [{"wave": "sine"}]})", "duration"},
        {"wrongtype.sfx.json", R"({"voices": [{"wave": "sine", "length": "long"}]})", "length"},
    };
    for (const Case& c : cases) {
        const fs::path p = TempFile(c.name, c.text);
        try {
            LoadParams(p.string());
            // This failure is non-fatal, so the temporary file is still removed and the remaining
            // cases still run.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const ParamError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find(p.string()), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
        }
        fs::remove(p);
    }
    EXPECT_THROW(LoadParams((fs::temp_directory_path() / "sfxgen_no_such_file.sfx.json").string()), ParamError);
}

TEST(SfxgenCli, ExitCodesAndOutput) {
    const fs::path bad = TempFile("cli_bad.sfx.json", "{ nope");
    const fs::path out = fs::temp_directory_path() / "sfxgen_test_cli.wav";
    const fs::path err = fs::temp_directory_path() / "sfxgen_test_cli.err";
    // A file left by an earlier run would make the later check that nothing was written fail
    // wrongly.
    fs::remove(out);
    const std::string exe = SFXGEN_EXE;
    int rc = std::system(
        ("\"" + exe + "\" \"" + bad.string() + "\" \"" + out.string() + "\" 2>\"" + err.string() + "\"").c_str());
    EXPECT_NE(rc, 0);
    // std::system returns a wait status, not the exit code, so the code has to be extracted.
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_NE(ReadAll(err).find(bad.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(out));

    const std::string good = kSounds + "/ding.sfx.json";
    ASSERT_EQ(std::system(("\"" + exe + "\" \"" + good + "\" \"" + out.string() + "\"").c_str()), 0);
    const std::string first = ReadAll(out);
    // 44 bytes is the size of a plain PCM WAV header, so more means there are samples too. It also
    // keeps the substr offsets below in range.
    ASSERT_GT(first.size(), 44u);
    EXPECT_EQ(first.substr(0, 4), "RIFF");
    // Bytes 4 to 7 hold the RIFF chunk size and are skipped.
    EXPECT_EQ(first.substr(8, 8), "WAVEfmt ");
    ASSERT_EQ(std::system(("\"" + exe + "\" \"" + good + "\" \"" + out.string() + "\"").c_str()), 0);
    EXPECT_EQ(ReadAll(out), first);
    fs::remove(bad);
    fs::remove(out);
    fs::remove(err);
}

TEST(SfxgenBundle, ManifestListsEveryBundleSound) {
    std::ifstream in(SFXGEN_MANIFEST);
    ASSERT_TRUE(in) << SFXGEN_MANIFEST;
    const json m = json::parse(in);
    EXPECT_EQ(m.at("bundle"), "soundsbundle");
    std::set<std::string> listed;
    for (const json& a : m.at("assets")) {
        const std::string name = a.at("name");
        // Inserting into a set would silently swallow a duplicate; the returned flag exposes it.
        EXPECT_TRUE(listed.insert(name).second) << "listed twice: " << name;
        EXPECT_EQ(a.at("kind"), "audio") << name;
        EXPECT_EQ(a.at("source"), "sounds/" + name + ".sfx.json") << name;
    }
    const auto names = BundleNames();
    EXPECT_EQ(listed, std::set<std::string>(names.begin(), names.end()));
}

// Every sound of the bundle: renders, never clips, sits near the common loudness, has no click at its ends
// (or loops cleanly), and keeps to its length budget.
TEST(SfxgenBundle, EverySoundIsCleanAndLevelled) {
    for (const std::string& name : BundleNames()) {
        SCOPED_TRACE(name);
        const SfxParams p = LoadParams(kSounds + "/" + name + ".sfx.json");
        const auto s = Synth::Render(p);
        const Levels l = Synth::Measure(s);
        const double seconds = static_cast<double>(s.size()) / kSampleRate;
        // Leaves 0.01 dB of tolerance above the -1 dB peak target.
        EXPECT_LE(l.peakDb, -0.99);
        EXPECT_GE(l.loudnessDb, -20.0);
        EXPECT_LE(l.loudnessDb, -13.9);
        EXPECT_EQ(p.loop, kLoops.count(name) == 1);
        if (p.loop) {
            EXPECT_LE(std::abs(s.front() - s.back()), MaxInteriorStep(s));
        } else {
            // The check is made after conversion, so an end sample too small to register in 16
            // bits counts as silence.
            EXPECT_EQ(Synth::ToPcm16({s.front()})[0], 0);
            EXPECT_EQ(Synth::ToPcm16({s.back()})[0], 0);
        }
        EXPECT_LE(seconds, kShots.count(name) ? 0.4 : 3.0);
    }
}

TEST(SfxgenBundle, StarNotesHaveTheirExactPitch) {
    const std::pair<const char*, const char*> stars[] = {
        {"star1_do1", "C5"}, {"star2_mi1", "E5"},  {"star3_sol1", "G5"}, {"star4_si1", "B5"},
        {"star5_do2", "C6"}, {"star6_add1", "E6"}, {"star7_add2", "G6"},
    };
    // The note table is checked against known pitches first, because the loop below takes its
    // target frequencies from the same function.
    EXPECT_NEAR(NoteToFreq("A4"), 440.0, 1e-9);
    EXPECT_NEAR(NoteToFreq("C5"), 523.2511, 1e-3);
    EXPECT_NEAR(NoteToFreq("Bb3"), NoteToFreq("A#3"), 1e-9);
    for (const auto& [name, note] : stars) {
        SCOPED_TRACE(name);
        const auto s = Synth::Render(LoadParams(kSounds + "/" + std::string(name) + ".sfx.json"));
        const double f = NoteToFreq(note);
        const double at = Goertzel(s, f);
        // The neighbours are one semitone away, a factor of about 1.0595: for C5 at 523.25 Hz they
        // are 554.37 and 493.88 Hz. Each must hold less than a tenth of the power at the note
        // itself.
        EXPECT_GT(at, 10.0 * Goertzel(s, f * std::pow(2.0, 1.0 / 12.0)));
        EXPECT_GT(at, 10.0 * Goertzel(s, f / std::pow(2.0, 1.0 / 12.0)));
        EXPECT_GT(at, 2.0 * Goertzel(s, f / 2.0));  // not an octave off
    }
}
