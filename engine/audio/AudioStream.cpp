/*
 * Decodes sound bytes in memory by giving libsndfile a set of callbacks in place of a file. The
 * callbacks move a cursor in the stream's own memory_, which reaches them as the user pointer. The
 * constructor either opens the data or leaves file_ null with error_ set, after which Read returns
 * 0 and Seek false.
 */
#include "engine/audio/AudioStream.h"

#include <sndfile.h>

#include <algorithm>

namespace engine {

struct AudioStreamIo {
    using M = AudioStream::Memory;
    static sf_count_t Length(void* user) { return static_cast<M*>(user)->size; }
    static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
        auto* m = static_cast<M*>(user);
        sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->size;
        sf_count_t to = base + offset;
        // The end itself is a valid target. A refused seek leaves the cursor where it was.
        if (to < 0 || to > m->size) return -1;
        m->pos = to;
        return to;
    }
    static sf_count_t Read(void* ptr, sf_count_t count, void* user) {
        auto* m = static_cast<M*>(user);
        // Near the end the read is cut short: at position 90 of 100, a request for 32 bytes gives
        // 10.
        sf_count_t n = std::clamp<sf_count_t>(m->size - m->pos, 0, count);
        std::copy_n(m->data + m->pos, n, static_cast<uint8_t*>(ptr));
        m->pos += n;
        return n;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* user) { return static_cast<M*>(user)->pos; }
};

namespace {
// Shared by all streams, as it holds only functions; what differs between streams travels in the
// user pointer.
SF_VIRTUAL_IO io{AudioStreamIo::Length, AudioStreamIo::Seek, AudioStreamIo::Read, AudioStreamIo::Write,
                 AudioStreamIo::Tell};
}

AudioStream::AudioStream(const uint8_t* data, size_t size) : memory_{data, int64_t(size), 0} {
    if (!data || size == 0) {
        error_ = "no data";
        return;
    }
    SF_INFO info{};
    // libsndfile keeps the address of memory_ for later reads, so the stream must stay where it
    // was built; copying is deleted for that reason too.
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &memory_);
    if (!f) {
        error_ = sf_strerror(nullptr);
        return;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        error_ = "unsupported format: " + std::to_string(info.channels) + " channels at " +
                 std::to_string(info.samplerate) + " Hz";
        sf_close(f);
        return;
    }
    // Set only after the format check, so ok() also promises one or two channels and a positive
    // rate.
    file_ = f;
    channels_ = info.channels;
    frequency_ = info.samplerate;
    frames_ = info.frames;
}

AudioStream::~AudioStream() {
    if (file_) sf_close(file_);
}

// With loop, 250 frames from a 100-frame clip come as 100, 100 and 50, with a seek to the start
// between them. Data after a seek clears wrapped, so a short clip may wrap many times in one call.
size_t AudioStream::Read(int16_t* out, size_t frames, bool loop) {
    if (!file_) return 0;
    size_t done = 0;
    bool wrapped = false;
    while (done < frames) {
        sf_count_t n = sf_readf_short(file_, out + done * size_t(channels_), sf_count_t(frames - done));
        if (n > 0) {
            done += size_t(n);
            wrapped = false;
            continue;
        }
        // Two ends in a row without data: an empty or broken stream, do not spin.
        if (!loop || wrapped || !Seek(0)) break;
        wrapped = true;
    }
    return done;
}

bool AudioStream::Seek(int64_t frame) { return file_ && sf_seek(file_, frame, SEEK_SET) >= 0; }

}  // namespace engine
