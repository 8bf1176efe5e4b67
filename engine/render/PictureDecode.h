#pragma once
// A picture being decoded off the main thread. Whoever needs it first decodes it (a worker, or the main thread
// about to draw it); anyone else waits for that, so a queued job never holds up a frame and is never run twice.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

struct SDL_Surface;

namespace engine {

class PictureDecode {
public:
    // Makes the ARGB8888 picture, or null with a reason.
    using Job = std::function<SDL_Surface*(std::string& error)>;
    explicit PictureDecode(Job job);
    ~PictureDecode();
    PictureDecode(const PictureDecode&) = delete;
    PictureDecode& operator=(const PictureDecode&) = delete;

    // Decodes now unless that has started; returns once it is done. The picture stays owned here.
    SDL_Surface* Wait();
    const std::string& error() const { return error_; }  // after Wait
    bool done() const;
    // The bytes of the decoded picture held here (0 until it is decoded).
    size_t bytes() const;

private:
    enum class State { Queued, Running, Done };
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Queued;
    Job job_;
    SDL_Surface* surface_ = nullptr;
    std::string error_;
};

}  // namespace engine
