#pragma once
// Picture files to the frame's pixel format. The 8-bit RGB and RGBA PNGs our bundles hold are inflated by
// libdeflate and unfiltered here; other PNGs go through libpng straight into ARGB8888. Nothing but a PNG is read,
// and a PNG whose header announces more than the caps below is refused before anything is allocated. bench/decode_bench
// measures these against SDL_image and libspng on our bundles and checks that they give SDL_image's pixels.
#include <cstdint>
#include <span>
#include <string>

struct SDL_Surface;

namespace engine {

class PictureFile {
public:
    // An ARGB8888 surface (the caller frees it), or null with the reason in error.
    static SDL_Surface* Decode(std::span<const uint8_t> bytes, std::string& error);
    // The size a PNG's header announces; false when the bytes do not begin as a PNG.
    static bool PngSize(std::span<const uint8_t> head, int& width, int& height);
    // What a picture may make us allocate: many times the biggest we ship (2040x1984).
    static constexpr int kMaxSide = 8192;
    static constexpr int64_t kMaxPixels = int64_t(4096) * 4096;
    static bool Fits(int width, int height) {
        return width <= kMaxSide && height <= kMaxSide && int64_t(width) * height <= kMaxPixels;
    }
    // "a picture of WxH pixels is larger than ...": the reason a picture that does not fit is refused.
    static std::string TooLarge(int width, int height);
    // Whether every chunk of a PNG is whole and matches its checksum: damage is found before decoding starts.
    static bool PngIntact(std::span<const uint8_t> bytes);
    static constexpr size_t kPngHeaderBytes = 24;
};

}  // namespace engine
