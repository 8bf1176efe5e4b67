#pragma once
// The per-pixel loops of the software blitter, four or eight pixels at a time where the processor allows, each
// giving exactly the result of SDL's own blits for the same pixels.
#include <SDL_pixels.h>

#include <cstdint>

namespace engine {

class PixelKernels {
public:
    // n pixels blended over the frame as SDL's alpha blits do: d + (s - d) a / 256 rounded down. The frame's
    // alpha blends towards 255, so an opaque frame stays opaque.
    static void Blend(const uint32_t* src, uint32_t* dst, int n);
    // The same with the weight a + a / 128 (nearer a / 255), so that opaque pixels cover and transparent ones
    // leave the frame as it is, for runs that mix all three.
    static void BlendWhole(const uint32_t* src, uint32_t* dst, int n);
    // Every channel of n pixels times the tint's, over 255 rounded down, as SDL modulates a copy.
    static void Modulate(uint32_t* p, int n, SDL_Color c);
    // SDL's add: the colour premultiplied by its alpha, added with saturation; the frame's alpha unchanged.
    static void Add(const uint32_t* src, uint32_t* dst, int n);
};

}  // namespace engine
