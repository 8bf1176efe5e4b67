/*
 * Checks how more playing sources than there are voices share them. A lower priority number wins,
 * a later start wins among equals, and a source left without a voice stays playing virtually with
 * its time moving on. Voices are dealt out again as frames run, so each test changes sources, runs
 * a frame and then looks at who holds a voice. The last test repeats the bookkeeping with no
 * output and with a real device.
 */
#include <AL/al.h>

#include <set>

#include "AudioTest.h"

using namespace engine;
using namespace audiotest;

namespace {

ALint AlState(unsigned source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

TEST_F(AudioTest, FortySourcesShareThirtyTwoVoicesByPriorityAndVirtualOnesResumeInPlace) {
    ASSERT_TRUE(audio().hasOpenAL());
    auto clip = ToneClip("long", 3.0);
    std::vector<AudioSource*> sources;
    // 17 shares no factor with 40, so i * 17 % 40 takes each value from 0 to 39 once: the first
    // priorities are 0, 85, 170 and 55.
    for (int i = 0; i < 40; ++i) {
        // Priorities 0, 5, ... 195 in a scrambled start order.
        sources.push_back(Source(clip, true, (i * 17 % 40) * 5));
        sources.back()->Play();
    }
    Frame();
    EXPECT_EQ(audio().voicesInUse(), Audio::kVoices);
    std::set<int> voices;
    for (AudioSource* s : sources) {
        SCOPED_TRACE(s->priority);
        EXPECT_TRUE(s->isPlaying());
        // The 32 lowest numbers, 0 to 155, hold the voices, and 160 is the first to go without.
        EXPECT_EQ(s->voice() >= 0, s->priority < 32 * 5);
        if (s->voice() >= 0) {
            voices.insert(s->voice());
            EXPECT_EQ(AlState(audio().voiceSource(s->voice())), AL_PLAYING);
        }
    }
    EXPECT_EQ(voices.size(), size_t(Audio::kVoices));

    auto find = [&](int priority) {
        return *std::find_if(sources.begin(), sources.end(), [&](auto* s) { return s->priority == priority; });
    };
    AudioSource* best = find(0);
    AudioSource* waiting = find(32 * 5);
    Seconds(0.5);
    EXPECT_EQ(waiting->voice(), -1);
    EXPECT_NEAR(waiting->time(), 0.5 + kFrame, 1e-3);

    best->Stop();
    Frame();
    ASSERT_GE(waiting->voice(), 0);
    EXPECT_NEAR(waiting->time(), 0.5 + 2 * kFrame, 1e-3);
    ALfloat offset = 0;
    alGetSourcef(audio().voiceSource(waiting->voice()), AL_SEC_OFFSET, &offset);
    EXPECT_NEAR(offset, waiting->time(), 2 * kFrame);  // resumed where it would be, not from the start

    // A voiced source that a more urgent one displaces goes on virtually and comes back in place.
    AudioSource* urgent = Source(ToneClip("urgent", 0.5), false, 0);
    urgent->Play();
    Frame();
    EXPECT_GE(urgent->voice(), 0);
    // At 160 it has the highest number among the voiced sources, so it is the one to give way.
    EXPECT_EQ(waiting->voice(), -1);
    Seconds(0.6);
    EXPECT_FALSE(urgent->isPlaying());
    EXPECT_GE(waiting->voice(), 0);
    // 69 frames since the start: 1, 30, 1, 1 and 36, which is 1.15 s.
    EXPECT_NEAR(waiting->time(), 0.5 + 0.6 + 3 * kFrame, 1e-3);
}

TEST_F(AudioTest, EqualPrioritiesFavourTheLatestStartAndPausedSourcesYieldTheirVoice) {
    auto clip = ToneClip("buzz", 2.0);
    std::vector<AudioSource*> buzz;
    for (int i = 0; i < Audio::kVoices; ++i) {
        buzz.push_back(Source(clip, true));
        buzz.back()->Play();
        // A frame between starts gives them a clear order in age.
        Frame();
    }
    AudioSource* latest = Source(clip, true);
    AudioSource* minor = Source(ToneClip("minor", 0.5), false, 200);
    latest->Play();
    minor->Play();
    Frame();
    EXPECT_GE(latest->voice(), 0);
    EXPECT_EQ(buzz.front()->voice(), -1);  // the oldest start gave way
    EXPECT_GE(buzz[1]->voice(), 0);
    EXPECT_EQ(minor->voice(), -1);

    AudioSource* paused = buzz[5];
    const float at = paused->time();
    paused->Pause();
    Frame();
    EXPECT_EQ(paused->voice(), -1);
    EXPECT_GE(buzz.front()->voice(), 0);  // the next in line, not the lower priority
    EXPECT_EQ(minor->voice(), -1);

    // A virtual clip that does not loop ends on time without ever being heard.
    Seconds(0.5);
    // 32 frames have passed since its start, 0.53 s of a half-second clip.
    EXPECT_FALSE(minor->isPlaying());
    EXPECT_EQ(paused->time(), at);
    paused->UnPause();
    Frame();
    EXPECT_TRUE(paused->isPlaying());
    EXPECT_NEAR(paused->time(), at + kFrame, 1e-3);
}

// Whether a device opens or not, the bookkeeping is the same.
TEST_F(AudioTest, VoicesAndTimingDoNotDependOnTheOutput) {
    for (Audio::Output output : {Audio::Output::None, Audio::Output::Device}) {
        SCOPED_TRACE(int(output));
        Audio::Init(output);
        // A machine may have no device to open, so only None has a certain answer.
        if (output == Audio::Output::None) {
            EXPECT_FALSE(audio().hasOpenAL());
        }
        auto clip = ToneClip("tone", 1.0);
        std::vector<AudioSource*> sources;
        for (int i = 0; i < 34; ++i) {
            sources.push_back(Source(clip, false, i));
            sources.back()->Play();
        }
        Frame();
        EXPECT_EQ(audio().voicesInUse(), Audio::kVoices);
        // Two sources more than voices, and 33 is the least urgent.
        EXPECT_EQ(sources[33]->voice(), -1);
        Seconds(1.0);
        for (AudioSource* s : sources) EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(audio().voicesInUse(), 0);
        for (AudioSource* s : sources) Scene::DestroyImmediate(s->sceneObject());
    }
}

}  // namespace
