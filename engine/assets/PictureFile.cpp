/*
 * Turns PNG bytes into 32-bit ARGB surfaces. Decode reads the size from the header, refuses what
 * does not fit, then tries the quick path for plain 8-bit files and hands other kinds to libpng.
 * The quick path gathers the IDAT data, inflates it in one go, undoes the row filters from top to
 * bottom and repacks the pixels. The error text also steers the flow: left empty by the quick
 * path, it means libpng should have a try. PngIntact is a separate checksum pass that Decode does
 * not call.
 */
#include "engine/assets/PictureFile.h"

#include <SDL.h>
#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

bool PictureFile::PngSize(std::span<const uint8_t> head, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The header chunk comes right after the 8-byte signature: length at 8, type at 12, width at
    // 16, height at 20, so 24 bytes are enough to answer.
    if (head.size() < kPngHeaderBytes || std::memcmp(head.data(), kSignature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](size_t at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    const uint32_t w = be32(16), h = be32(20);
    // Keeps both casts to int below in range. The caps on side and area are not applied here;
    // Decode asks Fits for that.
    if (w == 0 || h == 0 || w > uint32_t(INT32_MAX) || h > uint32_t(INT32_MAX)) return false;
    width = int(w), height = int(h);
    return true;
}

std::string PictureFile::TooLarge(int width, int height) {
    return "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is larger than " +
           std::to_string(kMaxSide) + " a side or " + std::to_string(kMaxPixels) + " pixels";
}

bool PictureFile::PngIntact(std::span<const uint8_t> bytes) {
    // Starts after the signature without looking at it. The answer is true once an IEND chunk with
    // a matching checksum is reached, and bytes after it are ignored; data that ends earlier gives
    // false.
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length =
            uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        // The loop condition keeps this subtraction from wrapping. With 100 bytes and a chunk at
        // 60, a length of up to 28 leaves room for the 12 bytes of length, type and checksum.
        if (length > bytes.size() - at - 12) return false;
        const uint8_t* type = bytes.data() + at + 4;
        const uint8_t* stored = type + 4 + length;
        const uint32_t expected =
            uint32_t(stored[0]) << 24 | uint32_t(stored[1]) << 16 | uint32_t(stored[2]) << 8 | stored[3];
        // The checksum covers the type and the data but not the length field, hence length + 4
        // bytes from type.
        if (uint32_t(crc32(0, type, uInt(length + 4))) != expected) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

namespace {
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Undoes a row's PNG filter in place; bpp bytes a pixel, prev the row above (zeros for the first).
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prev, size_t n, size_t bpp) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            // Left to right, because row[i - bpp] must already hold its restored value. The first
            // pixel has no left neighbour and stays as stored.
            for (size_t i = bpp; i < n; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + prev[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + (prev[i] >> 1));
            // The sum is made in int, so it keeps its ninth bit: 200 and 100 average to 150.
            for (size_t i = bpp; i < n; ++i) row[i] = uint8_t(row[i] + ((row[i - bpp] + prev[i]) >> 1));
            return true;
        case 4:
            for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + prev[i]);  // left and upper left are 0
            for (size_t i = bpp; i < n; ++i) {
                const int a = row[i - bpp], b = prev[i], c = prev[i - bpp];
                // Distances of the estimate a + b - c from a, b and c, with c cancelled out. For a
                // = 10, b = 20, c = 12 they are 8, 2 and 6, so b is added; ties go to a, then b.
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                row[i] = uint8_t(row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
            }
            return true;
        default:
            return false;
    }
}

// The common case of our bundles, 8-bit RGB or RGBA without interlacing and without chunks that change colours,
// inflated by libdeflate (several times faster than zlib) and unfiltered here. Null when the file is of another
// kind (libpng then reads it) or damaged (error says why).
SDL_Surface* DecodePlainPng(std::span<const uint8_t> bytes, int w, int h, std::string& error) {
    // Reads up to byte 28, so the caller must have checked for at least 29 bytes.
    const uint8_t depth = bytes[24], colorType = bytes[25], interlace = bytes[28];
    // Null with error untouched means "not for this path", and Decode goes on to libpng.
    if (depth != 8 || (colorType != 2 && colorType != 6) || interlace != 0) return nullptr;
    std::vector<uint8_t> compressed;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t n = Be32(bytes.data() + at);
        if (n > bytes.size() - at - 12) break;
        const uint8_t* type = bytes.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0)
            compressed.insert(compressed.end(), type + 4, type + 4 + n);
        else if (std::memcmp(type, "IEND", 4) == 0)
            break;
        // Colour keys, palettes and colour spaces are libpng's to apply.
        else if (!std::memcmp(type, "tRNS", 4) || !std::memcmp(type, "gAMA", 4) || !std::memcmp(type, "iCCP", 4) ||
                 !std::memcmp(type, "cHRM", 4) || !std::memcmp(type, "sRGB", 4) || !std::memcmp(type, "sBIT", 4))
            return nullptr;
        at += 12 + n;
    }
    const size_t bpp = colorType == 6 ? 4 : 3, stride = size_t(w) * bpp;
    // Each row is preceded by its filter byte: 100x50 in RGB has a stride of 300 and takes 301 *
    // 50 = 15050 bytes.
    std::vector<uint8_t> raw((stride + 1) * size_t(h));
    // One decompressor a thread, kept for the next picture and freed with the thread.
    static thread_local std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    // With no pointer for the actual size, libdeflate succeeds only when the data fills raw
    // exactly, so a short picture fails here instead of leaving rows of zeros.
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(), raw.data(),
                                                raw.size(), nullptr) != LIBDEFLATE_SUCCESS) {
        error = "not a readable PNG (its image data does not inflate to its size)";
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = std::string("no memory for the picture (") + SDL_GetError() + ")";
        return nullptr;
    }
    const std::vector<uint8_t> zeros(stride, 0);
    const uint8_t* prev = zeros.data();
    for (int y = 0; y < h; ++y) {
        uint8_t* row = raw.data() + size_t(y) * (stride + 1);
        // Works inside raw, so prev is the restored row above; rows must therefore be handled in
        // order.
        if (!Unfilter(row[0], row + 1, prev, stride, bpp)) {
            SDL_FreeSurface(s);
            error = "not a readable PNG (unknown row filter)";
            return nullptr;
        }
        // RGBA bytes to ARGB words (B, G, R, A bytes on a little-endian machine).
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        const uint8_t* in = row + 1;
        if (bpp == 4)
            for (int x = 0; x < w; ++x, in += 4)
                out[x] = uint32_t(in[3]) << 24 | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        else
            for (int x = 0; x < w; ++x, in += 3)
                out[x] = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        prev = row + 1;
    }
    return s;
}
}  // namespace

SDL_Surface* PictureFile::Decode(std::span<const uint8_t> bytes, std::string& error) {
    int w = 0, h = 0;
    if (!PngSize(bytes, w, h)) {
        error = "not a PNG picture";
        return nullptr;
    }
    if (!Fits(w, h)) {
        error = TooLarge(w, h);
        return nullptr;
    }
    if (bytes.size() >= 29) {
        if (SDL_Surface* s = DecodePlainPng(bytes, w, h, error)) return s;
        // A reason set by the quick path means damage, and libpng is not tried. This test relies
        // on error being empty when Decode is called.
        if (!error.empty()) return nullptr;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        image.format = PNG_FORMAT_BGRA;  // ARGB8888 in a little-endian word
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) {
            // png_image_finish_read, which releases the reader's state itself, has not run yet, so
            // this exit must do it.
            png_image_free(&image);
            error = std::string("no memory for the picture (") + SDL_GetError() + ")";
            return nullptr;
        }
        if (png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) return s;
        SDL_FreeSurface(s);
    }
    // The message sits inside image and is copied before the cleanup. Both a failed begin and a
    // failed finish end up here.
    error = std::string("not a readable PNG (") + image.message + ")";
    png_image_free(&image);
    return nullptr;
}

}  // namespace engine
