/*
 * Checks how encoded WAV and Ogg bytes become AudioClip objects, and what a clip turns into when
 * its bytes can't be decoded. Sounds are synthesised and encoded in memory, loaded both fully
 * decoded and streamed, then played through a source so that the path from bytes to voice is
 * covered. Loading may run on another thread, while the OpenAL buffer and playback stay on the
 * main one. A load that fails still returns a clip, in the Failed state, and playing it takes no
 * voice.
 */
#include <AL/al.h>

#include <thread>

#include "AudioTest.h"

using namespace engine;
using namespace audiotest;

// libsndfile leaves the Vorbis decoder's state behind when a cut-short Ogg stream fails to open (a few KB per
// failure, inside the library). Leak checking stays on for everything else.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

namespace {

// frames counts sample frames, not single samples: wav_stereo's 4410 frames hold 8820 samples.
struct DecodeCase {
    const char* label;
    int format;
    int channels;
    int frequency;
    int64_t frames;
};

class AudioClipDecode : public AudioTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(AudioClipDecode, GivesLengthAndChannelsWholeOrStreamed) {
    const DecodeCase& c = GetParam();
    // Tone rounds the duration back to whole frames, so the count survives the division: 11025 /
    // 22050 is 0.5 s, which gives 11025 frames again.
    std::vector<uint8_t> bytes =
        Encode(c.format, c.channels, c.frequency, Tone(c.channels, c.frequency, double(c.frames) / c.frequency));
    ASSERT_FALSE(bytes.empty());
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "streamed" : "decoded");
        std::shared_ptr<AudioClip> clip;
        // Decoding runs off the main thread, as the asset loader does it.
        std::thread([&] { clip = AudioClip::LoadFromMemory(c.label, bytes, stream); }).join();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
        EXPECT_EQ(clip->name(), c.label);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_NEAR(clip->length(), double(c.frames) / c.frequency, 1e-6);
        EXPECT_EQ(clip->streamed(), stream);
        // A streamed clip holds no decoded samples and keeps its encoded bytes, while a decoded
        // one holds frames times channels samples and drops the bytes.
        EXPECT_EQ(clip->pcm().size(), stream ? 0 : size_t(c.frames * c.channels));
        EXPECT_EQ(clip->encoded().empty(), !stream);

        // The OpenAL buffer is made on the main thread, on request or on first play.
        EXPECT_TRUE(clip->LoadAudioData());
        if (!stream) {
            EXPECT_TRUE(alIsBuffer(clip->Buffer()));
        }
        AudioSource* s = Source(clip);
        s->Play();
        Frame();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_GE(s->voice(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipDecode,
                         ::testing::Values(DecodeCase{"wav_mono", kWav, 1, 22050, 11025},
                                           DecodeCase{"wav_stereo", kWav, 2, 44100, 4410},
                                           DecodeCase{"ogg_mono", kOgg, 1, 44100, 22050},
                                           DecodeCase{"ogg_stereo", kOgg, 2, 48000, 30000}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, CorruptClipIsEmptyWithALogLineAndNeverPlays) {
    std::vector<uint8_t> wav = Encode(kWav, 1, 22050, Tone(1, 22050, 0.1));
    std::vector<uint8_t> ogg = Encode(kOgg, 1, 22050, Tone(1, 22050, 0.5));
    std::vector<uint8_t> garbage(4000);
    // A fixed pattern, so each run sees the same bytes: 0, 138, 25 and so on, all below 251.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 7919 % 251);
    std::vector<uint8_t> oggHead(ogg.begin(), ogg.begin() + 60);
    std::vector<uint8_t> wavNoData(wav.begin(), wav.begin() + 44);  // a header that promises data
    std::vector<uint8_t> three(wav.begin(), wav.begin() + 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"empty", {}},
                 {"garbage", garbage},
                 {"three_bytes", three},
                 {"wav_header_only", wavNoData},
                 {"ogg_cut_short", oggHead}};
    for (auto& c : cases) {
        for (bool stream : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (stream ? " streamed" : ""));
            // The capture covers the load alone, so the count of one line below leaves out
            // messages from playing.
            Log::StartCapture();
            auto clip = AudioClip::LoadFromMemory(c.name, c.bytes, stream);
            auto lines = Log::StopCapture();
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
            EXPECT_EQ(clip->samples(), 0);
            EXPECT_EQ(clip->length(), 0.0f);
            // An assertion that ends the test, since the next line reads the first entry.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].text.find(c.name), std::string::npos) << lines[0].text;
            EXPECT_FALSE(clip->LoadAudioData());

            // The source loops, so a clip that had started could not have ended by itself before
            // the checks.
            AudioSource* s = Source(clip, true);
            s->Play();
            s->PlayOneShot(clip);
            Frame();
            EXPECT_FALSE(s->isPlaying());
            EXPECT_EQ(audio().voicesInUse(), 0);
        }
    }
}

}  // namespace
