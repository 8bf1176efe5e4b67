#include "engine/assets/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <mutex>

namespace engine {

bool PictureFile::PngSize(std::span<const uint8_t> head, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (head.size() < kPngHeaderBytes || std::memcmp(head.data(), kSignature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](size_t at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = int(w), height = int(h);
    return true;
}

bool PictureFile::PngIntact(std::span<const uint8_t> bytes) {
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length =
            uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12) return false;
        const uint8_t* type = bytes.data() + at + 4;
        const uint8_t* stored = type + 4 + length;
        const uint32_t expected =
            uint32_t(stored[0]) << 24 | uint32_t(stored[1]) << 16 | uint32_t(stored[2]) << 8 | stored[3];
        if (uint32_t(crc32(0, type, uInt(length + 4))) != expected) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

SDL_Surface* PictureFile::Decode(std::span<const uint8_t> bytes, std::string& error) {
    int w = 0, h = 0;
    if (PngSize(bytes, w, h)) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
            image.format = PNG_FORMAT_BGRA;  // ARGB8888 in a little-endian word
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!s) {
                png_image_free(&image);
                error = std::string("no memory for the picture (") + SDL_GetError() + ")";
                return nullptr;
            }
            if (png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) return s;
            SDL_FreeSurface(s);
        }
        error = std::string("not a readable PNG (") + image.message + ")";
        png_image_free(&image);
        return nullptr;
    }
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { IMG_Init(IMG_INIT_PNG); });
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("not a picture (") + IMG_GetError() + ")";
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) error = std::string("cannot convert the picture (") + SDL_GetError() + ")";
    return argb;
}

}  // namespace engine
