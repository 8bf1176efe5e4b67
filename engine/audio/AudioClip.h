#pragma once
// Sound data. Short clips are decoded whole; long ones (music) keep their encoded bytes and are decoded in
// chunks while they play. Decoding may run on any thread; the OpenAL buffer is made on the main thread, lazily on
// first play or by LoadAudioData.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
public:
    // Ten minutes at 48 kHz: a clip decoded whole is a sound, never a piece of music (those are streamed).
    static constexpr int64_t kMaxDecodedFrames = int64_t(48000) * 600;
    // Decodes (or, when streamed, checks and keeps) encoded bytes. A clip that cannot be decoded comes back empty,
    // in the Failed state, after one log line.
    static std::shared_ptr<AudioClip> LoadFromMemory(std::string name, std::vector<uint8_t> bytes, bool stream = false);
    // A clip from interleaved 16-bit samples (synthesised sounds).
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<int16_t> pcm);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int64_t samples() const { return samples_; }  // frames per channel
    float length() const { return frequency_ > 0 ? float(double(samples_) / frequency_) : 0.0f; }
    bool streamed() const { return streamed_; }
    AudioDataLoadState loadState() const { return loadState_.load(); }
    bool playable() const { return loadState() == AudioDataLoadState::Loaded && samples_ > 0; }

    // Main thread: makes the OpenAL buffer now rather than on first play. True when the clip can play.
    bool LoadAudioData();

    const std::vector<int16_t>& pcm() const { return pcm_; }
    const std::vector<uint8_t>& encoded() const { return encoded_; }
    // The OpenAL buffer of a decoded clip, made on first use; 0 without an OpenAL context.
    unsigned Buffer();

private:
    AudioClip() = default;
    void Fail(const std::string& why);

    std::string name_;
    int channels_ = 0;
    int frequency_ = 0;
    int64_t samples_ = 0;
    bool streamed_ = false;
    std::atomic<AudioDataLoadState> loadState_{AudioDataLoadState::Unloaded};
    std::vector<int16_t> pcm_;
    std::vector<uint8_t> encoded_;
    unsigned buffer_ = 0;
    uint64_t bufferContext_ = 0;  // which OpenAL context made buffer_
};

}  // namespace engine
