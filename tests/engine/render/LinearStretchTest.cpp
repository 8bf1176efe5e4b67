// Our bilinear stretch gives SDL's pixels exactly, up and down, on noise and on translucent edges.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/LinearStretch.h"

namespace engine::test {
namespace {

TEST(LinearStretch, GivesSdlsPixelsAtEverySize) {
    struct Case {
        int sw, sh, w, h;
    };
    // Up (a background to the screen's width), down, one axis each way, a size a step off, barely larger.
    const Case cases[] = {{64, 128, 83, 165}, {200, 90, 61, 33}, {37, 41, 37, 80}, {50, 20, 17, 20},
                          {2, 2, 9, 7},       {99, 98, 100, 99}, {16, 16, 5, 3}};
    // The fixed seed makes the noise the same on each run, so a mismatch can be reproduced. The
    // generator is shared by the cases: moving or adding one changes the noise of those after it.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, c.sw, c.sh, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(from && sdl);
        for (int y = 0; y < c.sh; ++y) {
            // Rows are stepped by pitch, which counts bytes and may exceed the width times four,
            // hence the cast to bytes before the cast to words.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(from->pixels) + y * from->pitch);
            for (int x = 0; x < c.sw; ++x) row[x] = x % 7 == 0 ? 0u : uint32_t(random());  // transparent columns too
        }
        ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, sdl, nullptr), 0);
        // Three spare words follow the picture, and the last is checked after the run. The same
        // filler shows up a pixel left unwritten, since it would then differ from SDL's.
        std::vector<uint32_t> ours(size_t(c.w) * size_t(c.h) + 3, 0xDEADBEEFu);
        ASSERT_TRUE(LinearStretch::Run(from, ours.data(), c.w, c.h, size_t(c.w)));
        int differing = 0;
        for (int y = 0; y < c.h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sdl->pixels) + y * sdl->pitch);
            for (int x = 0; x < c.w; ++x) differing += row[x] != ours[size_t(y) * size_t(c.w) + size_t(x)];
        }
        EXPECT_EQ(differing, 0) << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h;
        EXPECT_EQ(ours.back(), 0xDEADBEEFu) << "nothing written past the picture";
        SDL_FreeSurface(from);
        SDL_FreeSurface(sdl);
    }
}

TEST(LinearStretch, LeavesPicturesTooThinToSdl) {
    // One pixel wide and 40 high: Run must refuse it by returning false. The pixels stay unset
    // because only the result is checked.
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, 1, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    std::vector<uint32_t> out(64);
    EXPECT_FALSE(LinearStretch::Run(line, out.data(), 8, 8, 8));
    SDL_FreeSurface(line);
}

}  // namespace
}  // namespace engine::test
