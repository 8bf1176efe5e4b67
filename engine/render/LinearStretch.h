#pragma once
// A picture stretched with bilinear filtering exactly as SDL_SoftStretchLinear stretches it (7-bit weights, the
// same pixel centres and edges), but written straight where it is wanted and in bands on several processors:
// a background stretched to the screen's width costs a fraction of SDL's single pass.
#include <cstddef>
#include <cstdint>

struct SDL_Surface;

namespace engine {

class LinearStretch {
public:
    // The whole ARGB8888 picture `from` to w x h pixels at `to`, rows `stride` pixels apart. False (nothing
    // written) for a picture narrower or lower than 2 pixels or a size past 65535, which SDL handles apart.
    static bool Run(const SDL_Surface* from, uint32_t* to, int w, int h, size_t stride);
};

}  // namespace engine
