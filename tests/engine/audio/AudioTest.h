/*
 * Builds test sounds and gives each audio test a fixture that steps the engine by hand. Pcm and
 * Tone make samples, Encode turns them into file bytes for clips loaded from memory, and ToneClip
 * skips the encoding. The fixture sets a simulated step of 1/60 s, so tests move time only by
 * calling Frame or Seconds and don't depend on the speed of the machine.
 */
#pragma once
// A fresh scene, clock and Null audio output for every test, and clips synthesised in memory.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace audiotest {

// Interleaved 16-bit frames: each channel holds value(frame).
template <class F>
std::vector<int16_t> Pcm(int channels, int64_t frames, F value) {
    std::vector<int16_t> pcm(size_t(frames) * size_t(channels));
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) pcm[size_t(i) * size_t(channels) + size_t(c)] = int16_t(value(i));
    return pcm;
}

// A 440 Hz sine of amplitude 8000, the same in each channel. The frame count is rounded, so 0.1 s
// at 22050 gives 2205 even if the product falls just short.
inline std::vector<int16_t> Tone(int channels, int frequency, double seconds) {
    return Pcm(channels, int64_t(std::llround(seconds * frequency)),
               [&](int64_t i) { return 8000 * std::sin(2 * M_PI * 440.0 * double(i) / frequency); });
}

// Encodes frames with libsndfile into memory (WAV or Ogg Vorbis).
inline std::vector<uint8_t> Encode(int format, int channels, int frequency, const std::vector<int16_t>& pcm) {
    // A file in memory: the callbacks share one position, and libsndfile reaches it through the
    // user pointer, so it must live until sf_close.
    struct Sink {
        std::vector<uint8_t> bytes;
        sf_count_t pos = 0;
    } sink;
    SF_VIRTUAL_IO io{
        [](void* u) -> sf_count_t { return sf_count_t(static_cast<Sink*>(u)->bytes.size()); },
        [](sf_count_t off, int whence, void* u) -> sf_count_t {
            auto* s = static_cast<Sink*>(u);
            sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->pos : sf_count_t(s->bytes.size());
            s->pos = base + off;
            return s->pos;
        },
        [](void* ptr, sf_count_t n, void* u) -> sf_count_t {
            auto* s = static_cast<Sink*>(u);
            // Gives no more than what is left, and 0 once the position is at or past the end.
            sf_count_t k = std::clamp<sf_count_t>(sf_count_t(s->bytes.size()) - s->pos, 0, n);
            std::memcpy(ptr, s->bytes.data() + s->pos, size_t(k));
            s->pos += k;
            return k;
        },
        [](const void* ptr, sf_count_t n, void* u) -> sf_count_t {
            auto* s = static_cast<Sink*>(u);
            // Grows only when a write runs past the end, since an encoder may seek back and
            // overwrite its header once the sizes are known.
            if (size_t(s->pos + n) > s->bytes.size()) s->bytes.resize(size_t(s->pos + n));
            std::memcpy(s->bytes.data() + s->pos, ptr, size_t(n));
            s->pos += n;
            return n;
        },
        [](void* u) -> sf_count_t { return static_cast<Sink*>(u)->pos; }};
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = frequency;
    info.format = format;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    // An expectation and not an assertion, because ASSERT macros need a function that returns
    // void.
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    if (!f) return {};
    sf_writef_short(f, pcm.data(), sf_count_t(pcm.size() / size_t(channels)));
    // Closing writes what the encoder still holds, so the bytes are complete only after it.
    sf_close(f);
    return sink.bytes;
}

inline constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
inline constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

inline std::shared_ptr<engine::AudioClip> ToneClip(const char* name, double seconds, int frequency = 44100) {
    return engine::AudioClip::Create(name, 1, frequency, Tone(1, frequency, seconds));
}

class AudioTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::Scene::Reset();
        engine::Time::Reset();
        engine::Time::simulatedDelta = kFrame;
        engine::Log::quiet = true;
        engine::Frame::ResetAccumulator();
        // Volumes carry over when the output is opened again, so each test starts by setting them
        // back.
        engine::Audio::SetGlobalVolume(1);
        engine::Audio::SetMixVolume(engine::AudioMix::Music, 1);
        engine::Audio::SetMixVolume(engine::AudioMix::Effects, 1);
        engine::Audio::Init(engine::Audio::Output::Null);
        Frame();  // the first frame has no duration
    }
    void TearDown() override {
        engine::Scene::Reset();
        engine::Audio::Shutdown();
        engine::Time::simulatedDelta = 0;
    }
    engine::Audio& audio() { return engine::Audio::Instance(); }
    void Frame() { engine::Frame::Run(); }
    // Rounds to whole frames: 0.25 s is 15 of them, and less than half a frame runs none.
    void Seconds(double s) {
        for (long i = std::lround(s / kFrame); i > 0; --i) Frame();
    }
    // A source on an active object of its own, not playing on enable.
    engine::AudioSource* Source(std::shared_ptr<engine::AudioClip> clip, bool loop = false, int priority = 128) {
        auto* obj = engine::SceneObject::Create("source");
        auto* s = obj->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        s->priority = priority;
        return s;
    }
};

}  // namespace audiotest
