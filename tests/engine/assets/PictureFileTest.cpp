/*
 * Checks PictureFile's PNG reading against SDL_image and against damaged files. One test compares
 * decoded pixels row by row; the other goes through the steps from size to checksums to decoding
 * and shows which kind of damage each one notices. The helpers supply the reference pixels and a
 * PNG whose damage gets past the checksums.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "BundleWriter.h"
#include "engine/assets/PictureFile.h"

using namespace engine;
using namespace testbundles;

namespace {
// The pixels SDL_image gives, converted to the frame's format: what the game decoded before.
std::vector<uint32_t> WithSdlImage(const Bytes& png, int& w, int& h) {
    // The final 1 makes SDL_image close the memory stream, so only the surfaces need freeing.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<uint32_t> px;
    w = argb->w, h = argb->h;
    for (int y = 0; y < h; ++y) {
        // Rows are found through the pitch, which may exceed w * 4 bytes; copying w pixels from
        // each leaves a packed array without padding.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
        px.insert(px.end(), row, row + w);
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(argb);
    return px;
}

// Replaces the bytes of the first IDAT chunk's data and writes its checksum anew: damage a checksum cannot see.
Bytes WithGarbledImageData(Bytes png) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t n =
            uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
        if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0) {
            for (uint32_t i = 0; i < n; ++i) png[at + 8 + i] = uint8_t(0x5A ^ i);
            // The checksum is taken over name and data after the garbling, so it matches the new
            // bytes.
            const uint32_t crc = uint32_t(crc32(0, png.data() + at + 4, n + 4));
            for (int i = 0; i < 4; ++i) png[at + 8 + n + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
            break;
        }
        at += 12 + n;
    }
    return png;
}
}  // namespace

TEST(PictureFile, DecodesPngsToTheSamePixelsAsSdlImage) {
    // Varying alpha, one solid colour, and a checkerboard whose white pixels have alpha 0, so
    // colour hidden under full transparency has to survive too.
    const std::vector<Bytes> pngs = {
        MakePng(37, 21,
                [](int x, int y) {
                    return uint32_t(x * 7) << 24 | uint32_t(y * 11) << 16 | 0x80u << 8 | uint32_t(x * y % 256);
                }),
        MakeSolidPng(5, 3, 0x00ff00ff),
        MakePng(16, 16, [](int x, int y) { return (x + y) % 2 ? 0xffffff00u : 0x10203040u; }),
    };
    for (const Bytes& png : pngs) {
        int w = 0, h = 0;
        const std::vector<uint32_t> want = WithSdlImage(png, w, h);
        std::string error;
        SDL_Surface* got = PictureFile::Decode(png, error);
        ASSERT_TRUE(got) << error;
        ASSERT_EQ(got->format->format, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(got->w, w);
        ASSERT_EQ(got->h, h);
        // Compares w * 4 bytes per row, leaving out any padding, which has no defined content.
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(got->pixels) + y * got->pitch,
                                  want.data() + size_t(y) * size_t(w), size_t(w) * 4),
                      0)
                << "row " << y;
        SDL_FreeSurface(got);
    }
}

TEST(PictureFile, ReadsTheSizeFromTheHeaderAndFindsDamageBeforeDecoding) {
    // 300 is 0x012C and needs two bytes in the header, so reading them in the wrong order would
    // show.
    const Bytes png = MakeSolidPng(300, 7, 0x123456ff);
    int w = 0, h = 0;
    ASSERT_TRUE(PictureFile::PngSize(png, w, h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 7);
    EXPECT_TRUE(PictureFile::PngIntact(png));

    EXPECT_FALSE(PictureFile::PngSize(ToBytes("\x89PNG garbage that is long enough"), w, h));
    Bytes flipped = png;
    flipped[flipped.size() / 2] ^= 0xFF;
    EXPECT_FALSE(PictureFile::PngIntact(flipped)) << "a chunk's checksum no longer matches";
    // The end chunk takes 12 bytes, so dropping 20 removes it and cuts into the chunk before it.
    EXPECT_FALSE(PictureFile::PngIntact(Bytes(png.begin(), png.end() - 20))) << "cut short: no end chunk";

    // Whole chunks with garbage inside pass the checksums; decoding then fails with a reason.
    const Bytes garbled = WithGarbledImageData(png);
    EXPECT_TRUE(PictureFile::PngIntact(garbled));
    std::string error;
    EXPECT_EQ(PictureFile::Decode(garbled, error), nullptr);
    EXPECT_FALSE(error.empty());
}
