#include <AL/al.h>

#include "AudioTest.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioStream.h"

using namespace engine;
using namespace audiotest;

namespace {

// The left channel of what the Null output renders.
class AudioOutputTest : public AudioTest {
protected:
    std::vector<int16_t> heard;
    void SetUp() override {
        AudioTest::SetUp();
        ASSERT_TRUE(audio().hasOpenAL());
        audio().SetOutputTap([this](const int16_t* s, size_t frames, int channels) {
            for (size_t i = 0; i < frames; ++i) heard.push_back(s[i * size_t(channels)]);
        });
    }
    static double MeanLevel(const std::vector<int16_t>& v, size_t from = 0) {
        double sum = 0;
        for (size_t i = from; i < v.size(); ++i) sum += std::abs(v[i]);
        return v.size() > from ? sum / double(v.size() - from) : 0;
    }
    // The gain of a mono source in each channel of the stereo output, measured once.
    double PanGain() {
        if (panGain_ > 0) return panGain_;
        AudioSource* probe = Source(Level("probe", 0.5, 12000, false), true);
        probe->Play();
        Seconds(0.2);  // past the output limiter's warm-up
        heard.clear();
        Frame();
        panGain_ = MeanLevel(heard, 64) / 12000;
        Scene::DestroyImmediate(probe->sceneObject());
        Frame();
        heard.clear();
        return panGain_;
    }
    double panGain_ = 0;
    static std::shared_ptr<AudioClip> Level(const char* name, double seconds, int16_t value, bool stream) {
        auto pcm = Pcm(1, std::llround(seconds * Audio::kNullFrequency), [&](int64_t) { return value; });
        return AudioClip::LoadFromMemory(name, Encode(kWav, 1, Audio::kNullFrequency, pcm), stream);
    }
};

TEST(AudioStreamRead, WrapsAtTheEndWithoutAGapAndSeeks) {
    auto bytes = Encode(kWav, 2, 8000, Pcm(2, 1000, [](int64_t i) { return i; }));
    AudioStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in.frames(), 1000);
    std::vector<int16_t> chunk(300 * 2);
    int64_t expected = 0;
    for (int i = 0; i < 12; ++i) {  // 3600 frames: three and a half loops, chunks straddling the joins
        ASSERT_EQ(in.Read(chunk.data(), 300, true), 300u);
        for (size_t f = 0; f < 300; ++f, ++expected) {
            ASSERT_EQ(chunk[f * 2], expected % 1000) << "frame " << expected;
            ASSERT_EQ(chunk[f * 2 + 1], expected % 1000);
        }
    }
    ASSERT_TRUE(in.Seek(250));
    EXPECT_EQ(in.Read(chunk.data(), 300, false), 300u);
    EXPECT_EQ(chunk[0], 250);
    EXPECT_EQ(in.Read(chunk.data(), 300, false), 300u);
    EXPECT_EQ(in.Read(chunk.data(), 300, false), 150u);  // the end, without looping
    EXPECT_EQ(in.Read(chunk.data(), 300, false), 0u);
}

TEST_F(AudioOutputTest, StreamedClipPlaysOnPastItsFirstBuffersAndLoopsSeamlessly) {
    // 0.3 s: loop joins fall inside buffers (each a quarter second) and the whole queue holds several loops.
    auto clip = Level("music", 0.3, 12000, true);
    AudioSource* s = Source(clip, true, 0);
    s->Play();
    for (int i = 0; i < 120; ++i) {
        Frame();
        ASSERT_GE(s->voice(), 0);
        ALuint src = audio().voiceSource(s->voice());
        ALint queued = 0, state = 0;
        alGetSourcei(src, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(src, AL_SOURCE_STATE, &state);
        ASSERT_EQ(queued, Audio::kStreamBuffers) << "frame " << i;
        ASSERT_EQ(state, AL_PLAYING) << "frame " << i;
    }
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), std::fmod(120 * kFrame, 0.3), 1e-3);
    // Two seconds heard, with the buffers decoded ahead of it: far more than the first queue.
    EXPECT_GT(audio().framesStreamed(s->voice()), 2 * Audio::kNullFrequency);
    ASSERT_GT(heard.size(), size_t(2 * Audio::kNullFrequency - 2000));
    // Never a silent sample once started: no gap at the loop joins or between buffers.
    int16_t quietest = *std::min_element(heard.begin() + 64, heard.end());
    EXPECT_GT(quietest, 12000 / 2);
}

TEST_F(AudioOutputTest, StreamedClipRecoversFromAFrameLongerThanItsQueue) {
    AudioSource* s = Source(Level("music", 0.3, 12000, true), true, 0);
    s->Play();
    Seconds(0.2);
    Time::maximumDeltaTime = 2;
    Time::simulatedDelta = 1.5;  // a hitch: the queue runs dry and OpenAL stops the source
    Frame();
    Time::simulatedDelta = kFrame;
    Time::maximumDeltaTime = 1.0f / 3.0f;
    Frame();
    heard.clear();
    Frame();
    EXPECT_TRUE(s->isPlaying());
    ALint state = 0;
    alGetSourcei(audio().voiceSource(s->voice()), AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    EXPECT_GT(*std::min_element(heard.begin(), heard.end()), 12000 / 2);
}

TEST_F(AudioOutputTest, StreamedClipWithoutLoopEndsIntoSilence) {
    AudioSource* s = Source(Level("jingle", 0.3, 12000, true), false, 0);
    s->Play();
    Seconds(0.25);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio().voicesInUse(), 0);
    heard.clear();
    Seconds(0.1);
    EXPECT_LT(MeanLevel(heard), 2.0);
}

TEST_F(AudioOutputTest, StreamedClipBackFromVirtualResumesWhereItWouldBe) {
    // A ramp: the level heard tells the position in the clip.
    const int rate = Audio::kNullFrequency;
    const double pan = PanGain();
    auto ramp = Pcm(1, 2 * rate, [&](int64_t i) { return i / 4; });
    auto music = AudioClip::LoadFromMemory("ramp", Encode(kWav, 1, rate, ramp), true);
    AudioSource* s = Source(music, false, 100);
    s->Play();
    Seconds(0.5);
    auto filler = ToneClip("filler", 1.0);
    std::vector<AudioSource*> urgent;
    for (int i = 0; i < Audio::kVoices; ++i) {
        urgent.push_back(Source(filler, true, 0));
        urgent.back()->mute = true;  // loud enough, 32 of them would set off the output limiter
        urgent.back()->Play();
    }
    Frame();
    EXPECT_EQ(s->voice(), -1);
    Seconds(0.5);
    for (AudioSource* u : urgent) u->Stop();
    heard.clear();
    Frame();
    ASSERT_GE(s->voice(), 0);
    // About one second in, the ramp is near rate / 4; at the start it would be near 0, and a decoder that went
    // on from where it had read ahead would be a quarter second or more further.
    const double heardAt = MeanLevel(heard, 128) / pan * 4 / rate;
    EXPECT_NEAR(heardAt, 1.0 + 2 * kFrame + 0.5 * kFrame, 0.02);
}

TEST_F(AudioOutputTest, GlobalVolumeIsTheListenerGain) {
    AudioSource* s = Source(Level("hum", 1.0, 10000, false), true);
    s->Play();
    Seconds(0.1);
    heard.clear();
    Frame();
    const double full = MeanLevel(heard, 64);
    EXPECT_GT(full, 5000);

    AudioListener::SetVolume(0.25f);
    ALfloat gain = 0;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    EXPECT_FLOAT_EQ(Audio::GetGlobalVolume(), 0.25f);
    Frame();
    heard.clear();
    Frame();
    EXPECT_NEAR(MeanLevel(heard, 64) / full, 0.25, 0.02);

    // Sound off is kept when the output is opened again.
    Audio::SetGlobalVolume(0);
    Audio::Init(Audio::Output::Null);
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioOutputTest, MusicAndEffectsFollowTheirOwnVolumes) {
    AudioSource* music = Source(Level("tune", 1.0, 8000, true), true);
    music->mix = AudioMix::Music;
    AudioSource* effect = Source(Level("zap", 1.0, 8000, false), true);
    music->Play();
    Seconds(0.1);
    heard.clear();
    Frame();
    const double musicAlone = MeanLevel(heard, 64);
    ASSERT_GT(musicAlone, 2000);

    // The music at a quarter, the effects silent: only a quarter of the music is heard, whatever plays.
    Audio::SetMixVolume(AudioMix::Music, 0.25f);
    Audio::SetMixVolume(AudioMix::Effects, 0);
    effect->Play();
    Frame();
    heard.clear();
    Frame();
    EXPECT_NEAR(MeanLevel(heard, 64) / musicAlone, 0.25, 0.03);

    Audio::SetMixVolume(AudioMix::Music, 0);
    Audio::SetMixVolume(AudioMix::Effects, 1);
    Frame();
    heard.clear();
    Frame();
    EXPECT_NEAR(MeanLevel(heard, 64) / musicAlone, 1.0, 0.05) << "the effect alone, at full volume";
    Audio::SetMixVolume(AudioMix::Music, 1);
}

}  // namespace
