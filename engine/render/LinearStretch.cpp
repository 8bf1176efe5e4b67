#include "engine/render/LinearStretch.h"

#include <SDL_surface.h>

#include <vector>

#include "engine/core/Processors.h"

namespace engine {
namespace {
constexpr int kBits = 7;  // the weights' precision
constexpr uint32_t kOne = 1u << kBits;

// Where each destination pixel samples along one axis, in 16.16 fixed point: pixel centres matched, the first and
// last destination pixels that fall outside the source's centres clamped to its edge pixels.
struct Axis {
    int64_t start = 0;
    int step = 0;
    int leftPad = 0, rightPad = 0;

    Axis(int source, int target) {
        step = int((int64_t(source) << 16) / target);
        // Half a step, rounded as in fixed point, less half a source pixel.
        const int64_t half = (int64_t(step) * 0x8000 + 0x8000) >> 16;
        start = half - 0x8000;
        int64_t sum = start;
        for (int i = 0; i < target; ++i, sum += step) {
            if (sum < 0)
                ++leftPad;
            else if (int(uint32_t(sum) >> 16) > source - 2)
                ++rightPad;
        }
    }
    static int Index(int64_t fp) { return int(uint32_t(fp) >> 16); }
    static uint32_t Fraction(int64_t fp) { return uint32_t(fp >> (16 - kBits)) & (kOne - 1); }
};

// A pixel's four channels in 16 bits each.
inline uint64_t Spread(uint32_t p) {
    return uint64_t(p & 0xFFu) | uint64_t((p >> 8) & 0xFFu) << 16 | uint64_t((p >> 16) & 0xFFu) << 32 |
           uint64_t(p >> 24) << 48;
}
// Two source rows mixed, a wa + b wb with wa + wb = 128, kept whole (at most 15 bits a channel): SDL's SSE and
// NEON stretches round only once, after mixing across too.
inline uint64_t MixDown(uint32_t a, uint32_t b, uint64_t wa, uint64_t wb) { return Spread(a) * wa + Spread(b) * wb; }
// Two such mixes mixed across and rounded down, (a wa + b wb) >> 14, two channels at a time in 32 bits each.
inline uint32_t MixAcross(uint64_t a, uint64_t b, uint64_t wa, uint64_t wb) {
    constexpr uint64_t kLanes = 0x0000FFFF0000FFFFull;
    const uint64_t even = (((a & kLanes) * wa + (b & kLanes) * wb) >> (2 * kBits)) & 0x000000FF000000FFull;
    const uint64_t odd =
        ((((a >> 16) & kLanes) * wa + ((b >> 16) & kLanes) * wb) >> (2 * kBits)) & 0x000000FF000000FFull;
    return uint32_t(even | odd << 8 | even >> 16 | odd >> 8);
}
}  // namespace

bool LinearStretch::Run(const SDL_Surface* from, uint32_t* to, int w, int h, size_t stride) {
#if !defined(__SSE2__) && !defined(__ARM_NEON)
    return false;  // SDL's plain C stretch rounds after each pass: it is left to SDL there
#endif
    const int sw = from->w, sh = from->h;
    if (sw < 2 || sh < 2 || w <= 0 || h <= 0 || sw > 65535 || sh > 65535 || w > 65535 || h > 65535) return false;
    const Axis across(sw, w), down(sh, h);
    // The columns each destination pixel mixes and the weight of the right one, shared by every row.
    std::vector<int> column(static_cast<size_t>(w));
    std::vector<uint32_t> weight(static_cast<size_t>(w));
    int64_t fp = across.start + int64_t(across.leftPad) * across.step;
    for (int x = 0; x < w; ++x) {
        if (x < across.leftPad) {
            column[size_t(x)] = 0, weight[size_t(x)] = 0;
        } else if (x >= w - across.rightPad) {
            column[size_t(x)] = sw - 2, weight[size_t(x)] = kOne;
        } else {
            column[size_t(x)] = Axis::Index(fp), weight[size_t(x)] = Axis::Fraction(fp);
            fp += across.step;
        }
    }
    const auto* pixels = static_cast<const uint8_t*>(from->pixels);
    const int pitch = from->pitch;
    Processors::Split(h, 64, [&](int first, int end) {
        std::vector<uint64_t> mixed(static_cast<size_t>(sw));  // the row between the two source rows
        int64_t rowFp = down.start + int64_t(first) * down.step;
        for (int y = first; y < end; ++y, rowFp += down.step) {
            const bool inside = y >= down.leftPad && y <= h - 1 - down.rightPad;
            const int index = inside ? Axis::Index(rowFp) : y < down.leftPad ? 0 : sh - 1;
            const uint32_t below = inside ? Axis::Fraction(rowFp) : 0;
            const auto* r0 = reinterpret_cast<const uint32_t*>(pixels + size_t(index) * size_t(pitch));
            const auto* r1 =
                inside ? reinterpret_cast<const uint32_t*>(pixels + size_t(index + 1) * size_t(pitch)) : r0;
            for (int x = 0; x < sw; ++x) mixed[size_t(x)] = MixDown(r0[x], r1[x], kOne - below, below);
            uint32_t* out = to + size_t(y) * stride;
            for (int x = 0; x < w; ++x) {
                const int c = column[size_t(x)];
                const uint32_t right = weight[size_t(x)];
                out[x] = MixAcross(mixed[size_t(c)], mixed[size_t(c) + 1], kOne - right, right);
            }
        }
    });
    return true;
}

}  // namespace engine
