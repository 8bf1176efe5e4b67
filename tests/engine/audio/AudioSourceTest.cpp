/*
 * Drives AudioSource through play, pause, seek, loop, enable, copy and one-shots, and checks its
 * reported time, state and voice. Play, Pause and Stop change the state at once, but voices are
 * handed out and taken back when a frame runs, so voice counts are read after Frame or Seconds.
 * Time moves by simulated frames of 1/60 s, which makes each expected position a matter of
 * counting frames. Some tests also query OpenAL directly to compare its view with the engine's.
 */
#include <AL/al.h>

#include "AudioTest.h"

using namespace engine;
using namespace audiotest;

namespace {

TEST_F(AudioTest, PlayPauseUnPauseStop) {
    AudioSource* s = Source(ToneClip("one_second", 1.0));
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();  // nothing to resume
    Frame();
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // A quarter second is 15 frames, and Play starts at 0, so the time reads 0.25.
    Seconds(0.25);
    EXPECT_NEAR(s->time(), 0.25, 1e-3);

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    Seconds(0.5);
    // A paused source gives its voice back but keeps its position, though 30 frames have gone by.
    EXPECT_EQ(s->voice(), -1);
    EXPECT_NEAR(s->time(), 0.25, 1e-3);

    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.25);
    EXPECT_NEAR(s->time(), 0.5, 1e-3);

    s->Play();  // restarts
    Frame();
    EXPECT_NEAR(s->time(), kFrame, 1e-3);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    Frame();
    EXPECT_EQ(audio().voicesInUse(), 0);

    // Another clip given to a playing source stops it.
    s->Play();
    Frame();
    s->clip = ToneClip("other", 1.0);
    Frame();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio().voicesInUse(), 0);

    // A disabled source does not play.
    s->SetEnabled(false);
    Log::StartCapture();
    s->Play();
    EXPECT_TRUE(Log::CapturedContains("disabled"));
    Log::StopCapture();
    EXPECT_FALSE(s->isPlaying());
}

// run is real seconds and time the position expected after them; a clip that has ended reads 0.
struct TimingCase {
    const char* label;
    float pitch;
    bool loop;
    float startAt;    // set while stopped
    float timeScale;  // the game's: audio ignores it
    double run;
    bool playing;
    double time;
};

class AudioTiming : public AudioTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AudioTiming, FollowsRealTimeToTheEndOrAroundTheLoop) {
    const TimingCase& c = GetParam();
    AudioSource* s = Source(ToneClip("one_second", 1.0), c.loop);
    s->pitch = c.pitch;
    // A time set while stopped is where Play starts: 0.75 plus 0.3 s of running passes the end of
    // the one-second clip.
    s->SetTime(c.startAt);
    Time::timeScale = c.timeScale;
    s->Play();
    Seconds(c.run);
    EXPECT_EQ(s->isPlaying(), c.playing);
    EXPECT_NEAR(s->time(), c.time, 2e-3);
}

// Position is start plus run times pitch, wrapped at one second when looping: 1.25 s at double
// pitch is 2.5, which leaves 0.5. Without a loop, 0.55 s at double pitch is 1.1, past the end, so
// the source has stopped at 0.
INSTANTIATE_TEST_SUITE_P(Cases, AudioTiming,
                         ::testing::Values(TimingCase{"before_end", 1, false, 0, 1, 0.95, true, 0.95},
                                           TimingCase{"after_end", 1, false, 0, 1, 1.05, false, 0},
                                           TimingCase{"double_pitch_ends_at_half", 2, false, 0, 1, 0.55, false, 0},
                                           TimingCase{"half_pitch", 0.5f, false, 0, 1, 1.5, true, 0.75},
                                           TimingCase{"started_late_ends_early", 1, false, 0.75f, 1, 0.3, false, 0},
                                           TimingCase{"loop_wraps", 1, true, 0, 1, 2.5, true, 0.5},
                                           TimingCase{"loop_wraps_at_double_pitch", 2, true, 0, 1, 1.25, true, 0.5},
                                           TimingCase{"game_time_stopped", 1, false, 0, 0, 0.5, true, 0.5}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, SetTimeWhilePlayingSeeksTheVoice) {
    ASSERT_TRUE(audio().hasOpenAL());
    AudioSource* s = Source(ToneClip("two_seconds", 2.0));
    s->Play();
    Seconds(0.1);
    s->SetTime(1.5f);
    Frame();
    EXPECT_NEAR(s->time(), 1.5 + kFrame, 1e-3);
    ALfloat offset = 0;
    alGetSourcef(audio().voiceSource(s->voice()), AL_SEC_OFFSET, &offset);
    // OpenAL keeps its own clock for the voice, so its offset may differ from the engine's time by
    // up to two frames.
    EXPECT_NEAR(offset, s->time(), 2 * kFrame);
    // 36 more frames take the position from about 1.52 to 2.12, beyond the two-second clip.
    Seconds(0.6);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, EnablingPlaysDisablingStopsCopiesTakeSettingsOnly) {
    auto clip = ToneClip("buzz", 1.0);
    SceneObject* tmpl = SceneObject::Create("fly");
    // Inactive before the component is added, so playOnAwake can't act until the settings below
    // are in place.
    tmpl->SetActive(false);
    AudioSource* s = tmpl->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->priority = 200;
    s->volume = 0.5f;
    s->pitch = 1.3f;
    EXPECT_TRUE(s->playOnAwake);
    EXPECT_FALSE(s->isPlaying());

    tmpl->SetActive(true);  // plays when enabled
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.5);
    EXPECT_GE(s->voice(), 0);

    SceneObject* copy = Scene::Instantiate(tmpl);
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(c->time(), 0.0f);  // its own playback, from the start
    EXPECT_EQ(c->clip, clip);
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->priority, 200);
    EXPECT_EQ(c->volume, 0.5f);
    EXPECT_EQ(c->pitch, 1.3f);
    Frame();
    EXPECT_EQ(audio().voicesInUse(), 2);
    EXPECT_NE(c->voice(), s->voice());

    // Without playOnAwake a copy of a playing source is silent.
    s->playOnAwake = false;
    auto* quiet = Scene::Instantiate(tmpl)->GetComponent<AudioSource>();
    EXPECT_FALSE(quiet->isPlaying());

    tmpl->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    Frame();
    EXPECT_EQ(s->voice(), -1);
    // The one voice left is the copy's; the quiet copy never took one.
    EXPECT_EQ(audio().voicesInUse(), 1);
    s->playOnAwake = true;
    tmpl->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    Scene::Destroy(copy);
    Frame();
    EXPECT_EQ(audio().voicesInUse(), 1);
    Scene::DestroyImmediate(s);
    Frame();
    EXPECT_EQ(audio().voicesInUse(), 0);
}

TEST_F(AudioTest, OneShotsLayerOverTheClipWithScaledVolume) {
    ASSERT_TRUE(audio().hasOpenAL());
    AudioSource* s = Source(ToneClip("loop", 1.0), true);
    s->volume = 0.5f;
    auto shot = ToneClip("shot", 0.2);
    s->Play();
    s->PlayOneShot(shot, 0.5f);
    Seconds(0.1);
    s->PlayOneShot(shot, 0.5f);
    Frame();
    EXPECT_EQ(audio().voicesInUse(), 3);
    int quarterGain = 0;
    for (int v = 0; v < Audio::kVoices; ++v) {
        ALfloat g = 0;
        alGetSourcef(audio().voiceSource(v), AL_GAIN, &g);
        // Source volume times one-shot scale is 0.5 * 0.5 = 0.25, while the looping clip itself
        // stays at 0.5, so just the two shots match.
        quarterGain += std::abs(g - 0.25f) < 1e-6;
    }
    EXPECT_EQ(quarterGain, 2);
    // At the end of this wait 16 frames, 0.27 s, have passed since the first 0.2 s shot and 10,
    // 0.17 s, since the second.
    Seconds(0.15);
    EXPECT_EQ(audio().voicesInUse(), 2);  // the first shot ended
    Seconds(0.1);
    EXPECT_EQ(audio().voicesInUse(), 1);
    EXPECT_TRUE(s->isPlaying());

    // A one-shot alone keeps the source playing until it ends; Stop ends it too.
    s->Stop();
    s->PlayOneShot(shot);
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    Frame();
    EXPECT_EQ(audio().voicesInUse(), 0);
    EXPECT_EQ(shot.use_count(), 1);  // nothing holds the clip once stopped
}

}  // namespace
