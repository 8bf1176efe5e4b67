#pragma once
// A decoder over encoded bytes in memory (WAV, Ogg Vorbis, anything libsndfile reads), as 16-bit frames.
// Safe on any thread: it touches nothing but its own handle.
#include <cstddef>
#include <cstdint>
#include <string>

struct sf_private_tag;

namespace engine {

class AudioStream {
public:
    // The bytes must outlive the stream.
    AudioStream(const uint8_t* data, size_t size);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    bool ok() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int64_t frames() const { return frames_; }  // as the header says

    // Reads up to `frames` interleaved frames; with loop, wraps to the start at the end so that the data runs on
    // without a gap. Returns the frames read (fewer only at the end of a clip that does not loop, or on an error).
    size_t Read(int16_t* out, size_t frames, bool loop);
    bool Seek(int64_t frame);

private:
    struct Memory {
        const uint8_t* data;
        int64_t size;
        int64_t pos;
    };
    Memory memory_;
    sf_private_tag* file_ = nullptr;
    std::string error_;
    int channels_ = 0;
    int frequency_ = 0;
    int64_t frames_ = 0;

    friend struct AudioStreamIo;
};

}  // namespace engine
