#include "engine/render/FrameClear.h"

#include <SDL_surface.h>

#include <algorithm>

namespace engine {

void FrameClear::Start(SDL_Surface* surface, uint32_t argb) {
    surface_ = surface;
    argb_ = argb;
    pending_ = surface != nullptr;
    covered_.assign(surface ? size_t(surface->h) : 0, 0);
}

void FrameClear::Cover(int y0, int y1) {
    for (int y = std::max(y0, 0); y < std::min(y1, int(covered_.size())); ++y) covered_[size_t(y)] = 1;
}

void FrameClear::Finish() {
    if (!pending_) return;
    pending_ = false;
    rowsCleared_ = 0;
    // Plain stores: SDL's streaming clear would leave the frame out of the cache just before the blits read it.
    for (int y = 0; y < surface_->h; ++y) {
        if (covered_[size_t(y)]) continue;
        ++rowsCleared_;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
        std::fill(row, row + surface_->w, argb_);
    }
}

}  // namespace engine
