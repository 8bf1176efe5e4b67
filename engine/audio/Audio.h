#pragma once
// The audio system: the output (a device, a silent loopback for headless runs, or nothing), the listener's gain
// and a fixed set of real voices given to the playing sources by priority.
//
// Playback positions are kept here from real (or simulated) frame time, not read back from OpenAL, so a source
// without a voice ("virtual") still advances, loops and ends as it would, and headless runs are deterministic.
// Voices go to the lowest priority numbers; among equals the most recent start wins. A paused source gives its
// voice back and keeps its position.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/System.h"

namespace engine {

class Audio : public System {
public:
    enum class Output {
        Device,  // the default output device
        Null,    // rendered into a scratch buffer and dropped (headless): OpenAL runs exactly in step with the frames
        None,    // no OpenAL at all: bookkeeping only
    };
    static constexpr int kVoices = 32;
    static constexpr int kStreamBuffers = 4;
    static constexpr int kNullFrequency = 44100;

    // Opens the output, replacing an earlier instance. When the output cannot be opened, logs once and goes on
    // silently with the same bookkeeping.
    static Audio& Init(Output output = Output::Device);
    static void Shutdown();
    // The instance, opening the default device on first use.
    static Audio& Instance();
    static Audio* Live() { return instance_; }

    // The listener's gain: 0 silences everything, 1 is full volume. Kept across Init.
    static void SetGlobalVolume(float volume);
    static float GetGlobalVolume() { return globalVolume_; }
    // The player's volume of the music or of the effects (0..1), times each source's own volume.
    static void SetMixVolume(AudioMix mix, float volume);
    static float GetMixVolume(AudioMix mix) { return mixVolumes_[size_t(mix)]; }

    Output output() const { return output_; }
    bool hasOpenAL() const { return context_ != nullptr; }
    int voicesInUse() const;
    // Diagnostics: the OpenAL source behind a voice, and how many frames a streaming voice has decoded.
    unsigned voiceSource(int voice) const { return voices_[size_t(voice)].source; }
    int64_t framesStreamed(int voice) const { return voices_[size_t(voice)].framesStreamed; }
    // Receives what the Null output renders (interleaved stereo at kNullFrequency).
    using OutputTap = std::function<void(const int16_t* samples, size_t frames, int channels)>;
    void SetOutputTap(OutputTap tap) { tap_ = std::move(tap); }

    void FrameStart() override;  // advance every playing source by the frame's real time
    void FrameEnd() override;    // hand out voices, apply settings, refill streams, render the Null output

    ~Audio() override;

private:
    friend class AudioSource;
    friend class AudioClip;

    struct Voice {
        unsigned source = 0;
        unsigned buffers[kStreamBuffers] = {};
        AudioPlayback* user = nullptr;
        std::unique_ptr<AudioStream> stream;
        int64_t framesStreamed = 0;
        float gain = -1, pitch = -1;
        int looping = -1;
    };

    explicit Audio(Output output);
    bool OpenDevice();
    bool OpenLoopback();
    bool CreateVoices();
    void Close();

    // Called by sources.
    void Start(AudioPlayback* p);
    void Halt(AudioPlayback* p);
    void Pause(AudioPlayback* p);
    void UnPause(AudioPlayback* p);
    void Reseek(AudioPlayback* p);
    void Forget(AudioPlayback* p);

    void Advance(double seconds);
    void Allocate();
    void Assign(AudioPlayback* p, int voice);
    void Release(AudioPlayback* p);
    void Apply(Voice& v);
    size_t Fill(Voice& v, unsigned buffer);
    void Refill(Voice& v);
    void Render(double seconds);

    // Buffers of decoded clips, valid for one context.
    static uint64_t ContextGeneration() { return generation_; }
    static unsigned MakeBuffer(const int16_t* pcm, size_t count, int channels, int frequency);
    static void DeleteBuffer(unsigned buffer, uint64_t generation);

    static inline Audio* instance_ = nullptr;
    static inline float globalVolume_ = 1.0f;
    static inline float mixVolumes_[2] = {1.0f, 1.0f};
    static inline uint64_t generation_ = 0;
    static inline bool noDeviceLogged_ = false;

    Output output_;
    // OpenAL handles, kept opaque so that users of this header see no OpenAL.
    void* device_ = nullptr;
    void* context_ = nullptr;
    void* renderSamples_ = nullptr;
    double renderDebt_ = 0;  // frames owed to the Null output
    std::array<Voice, kVoices> voices_;
    std::vector<AudioPlayback*> playbacks_;  // playing or paused
    std::vector<AudioPlayback*> order_;      // scratch for allocation
    std::vector<int16_t> streamScratch_;
    std::vector<int16_t> renderScratch_;
    uint64_t serial_ = 0;
    OutputTap tap_;
};

}  // namespace engine
