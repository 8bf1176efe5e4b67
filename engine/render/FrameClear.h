#pragma once
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

// The headless frame's clear, put off until something is drawn that does not cover whole rows opaquely: rows a
// full-width opaque background covers are then written once a frame instead of twice.
class FrameClear {
public:
    void Start(SDL_Surface* surface, uint32_t argb);  // pending, no row covered yet
    bool pending() const { return pending_; }
    void Cover(int y0, int y1);  // rows [y0, y1) are drawn opaque before anything else touches them
    void Finish();               // clears the rows not covered; nothing is pending after it
    int rowsCleared() const { return rowsCleared_; }  // by the last Finish
private:
    int rowsCleared_ = 0;
    SDL_Surface* surface_ = nullptr;
    uint32_t argb_ = 0;
    bool pending_ = false;
    std::vector<uint8_t> covered_;
};

}  // namespace engine
