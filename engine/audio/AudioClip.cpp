/*
 * Makes sound clips from encoded bytes or from ready samples, and makes the OpenAL buffer of a
 * decoded one on demand. Both factories return a clip even on failure: Fail empties it and marks
 * it Failed, so callers ask playable() instead of checking for null. A decoded clip fills pcm_, a
 * streamed one encoded_, and the state turns Loaded only once the samples and the data are in
 * place.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Log.h"

namespace engine {

void AudioClip::Fail(const std::string& why) {
    Log::Error("AudioClip", "audio clip \"" + name_ + "\" cannot be decoded: " + why);
    channels_ = frequency_ = 0;
    samples_ = 0;
    pcm_.clear();
    encoded_.clear();
    loadState_ = AudioDataLoadState::Failed;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string name, std::vector<uint8_t> bytes, bool stream) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->streamed_ = stream;
    clip->loadState_ = AudioDataLoadState::Loading;
    AudioStream in(bytes.data(), bytes.size());
    if (!in.ok()) {
        clip->Fail(in.error());
        return clip;
    }
    clip->channels_ = in.channels();
    clip->frequency_ = in.frequency();
    if (stream) {
        // Read one chunk now so that a clip broken past its header fails here, not while playing.
        std::vector<int16_t> probe(size_t(1024) * size_t(in.channels()));
        if (in.frames() <= 0 || in.Read(probe.data(), 1024, false) == 0) {
            clip->Fail("no audio data");
            return clip;
        }
        clip->samples_ = in.frames();
        // Moving a vector hands over its heap block, so the address the local stream holds stays
        // valid until that stream is destroyed at return.
        clip->encoded_ = std::move(bytes);
    } else {
        // The header's frame count may be an estimate (Ogg): keep what actually decodes.
        const size_t chunk = 16384;
        std::vector<int16_t>& pcm = clip->pcm_;
        // A count of 0 or less reserves nothing, and a huge one is cut to 28,800,000 frames.
        if (in.frames() > 0)
            pcm.reserve(size_t(std::min<int64_t>(in.frames(), kMaxDecodedFrames)) * size_t(in.channels()));
        size_t frames = 0;
        for (;;) {
            // Tested before each chunk, so decoding gives up after at most 1758 full chunks,
            // whatever the header claimed.
            if (frames >= size_t(kMaxDecodedFrames)) {
                clip->Fail("longer than " + std::to_string(kMaxDecodedFrames) +
                           " frames decoded; it would be streamed");
                return clip;
            }
            pcm.resize((frames + chunk) * size_t(in.channels()));
            size_t n = in.Read(pcm.data() + frames * size_t(in.channels()), chunk, false);
            frames += n;
            if (n < chunk) break;
        }
        // Drops the unfilled tail: 20000 stereo frames arrive as 16384 and 3616, leaving 65536
        // samples in the vector, which is cut to 40000.
        pcm.resize(frames * size_t(in.channels()));
        pcm.shrink_to_fit();
        if (frames == 0) {
            clip->Fail("no audio data");
            return clip;
        }
        clip->samples_ = int64_t(frames);
    }
    clip->loadState_ = AudioDataLoadState::Loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<int16_t> pcm) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    if (channels < 1 || channels > 2 || frequency <= 0 || pcm.size() < size_t(channels)) {
        clip->Fail("bad sample data");
        return clip;
    }
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->samples_ = int64_t(pcm.size() / size_t(channels));
    // Drops an incomplete last frame: 5 stereo samples make 2 frames, so 4 samples stay.
    pcm.resize(size_t(clip->samples_) * size_t(channels));
    clip->pcm_ = std::move(pcm);
    clip->loadState_ = AudioDataLoadState::Loaded;
    return clip;
}

// Voices hold their clip, so the buffer is never attached to a source by now.
AudioClip::~AudioClip() {
    if (buffer_) Audio::DeleteBuffer(buffer_, bufferContext_);
}

bool AudioClip::LoadAudioData() {
    if (!playable()) return false;
    if (!streamed_) Buffer();
    return true;
}

unsigned AudioClip::Buffer() {
    if (streamed_ || !playable()) return 0;
    // A buffer name is good only in the context that made it. When the generation has changed, a
    // new buffer is made from pcm_, so the samples must stay in memory after the upload.
    if (buffer_ && bufferContext_ == Audio::ContextGeneration()) return buffer_;
    buffer_ = Audio::MakeBuffer(pcm_.data(), pcm_.size(), channels_, frequency_);
    bufferContext_ = Audio::ContextGeneration();
    return buffer_;
}

}  // namespace engine
