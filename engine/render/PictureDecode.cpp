/*
 * Runs a decode job at most once, on whichever thread calls Wait first, and owns the resulting
 * surface until destruction; state_ goes from Queued through Running to Done under mutex_.
 */
#include "engine/render/PictureDecode.h"

#include <SDL_surface.h>

namespace engine {

PictureDecode::PictureDecode(Job job) : job_(std::move(job)) {}

PictureDecode::~PictureDecode() {
    if (surface_) SDL_FreeSurface(surface_);
}

bool PictureDecode::done() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

size_t PictureDecode::bytes() const {
    std::lock_guard lock(mutex_);
    return surface_ ? size_t(surface_->h) * size_t(surface_->pitch) : 0;
}

SDL_Surface* PictureDecode::Wait() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Queued) {
        state_ = State::Running;
        Job job = std::move(job_);
        // Unlocked while decoding, so done() and bytes() need not wait for the job; Running,
        // already set, keeps a second caller from taking it.
        lock.unlock();
        std::string error;
        SDL_Surface* surface = job ? job(error) : nullptr;
        if (!surface && error.empty()) error = "no picture";
        lock.lock();
        surface_ = surface;
        error_ = std::move(error);
        state_ = State::Done;
        finished_.notify_all();
    }
    // The decoding thread passes straight through, as does a caller arriving after Done.
    finished_.wait(lock, [this] { return state_ == State::Done; });
    return surface_;
}

}  // namespace engine
