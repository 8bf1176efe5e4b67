/*
 * Plans where pictures go on atlas pages, copies their pixels there and converts between PNG bytes
 * and raw RGBA. layoutAtlas needs only sizes, which pngSize can supply without decoding. Its
 * placements already point past the padding, and blitExtruded fills that padding outwards from the
 * same point, so both must be given the same `padding`. Failures are thrown as std::runtime_error.
 */
#include "atlas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "util.hpp"

namespace packer {

namespace {

struct SkylineNode {
    int x, y, w;
};

// Tracks the lower outline of the used area, with y growing downwards from the top of the page.
// The nodes are sorted by x and cover 0..size_ without gaps or overlaps; each y is the first free
// row under its span. Space enclosed above the outline is not used again.
class Skyline {
public:
    explicit Skyline(int size) : size_(size), nodes_{{0, 0, size}} {}

    // Finds the lowest, then leftmost, spot for a w x h cell; returns false if none.
    bool insert(int w, int h, int& outX, int& outY) {
        int bestIndex = -1, bestX = 0, bestY = 0, bestTop = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            int x = nodes_[i].x;
            // Later nodes lie further right, so none of them can fit either.
            if (x + w > size_) break;
            int y = 0, covered = 0;
            // Stays inside the vector because the nodes reach size_ and x + w does not exceed it.
            // The cell rests on the deepest node it spans.
            for (std::size_t j = i; covered < w; ++j) {
                y = std::max(y, nodes_[j].y);
                covered += nodes_[j].w;
            }
            if (y + h > size_) continue;
            // The strict comparison keeps the leftmost spot on a tie. With nodes {0,10,30} and
            // {30,0,70} on a page of 100, a 40x20 cell would end at row 30 at x = 0 but at row 20
            // at x = 30, so it goes to x = 30.
            if (y + h < bestTop) {
                bestTop = y + h;
                bestIndex = static_cast<int>(i);
                bestX = x;
                bestY = y;
            }
        }
        if (bestIndex < 0) return false;
        place(static_cast<std::size_t>(bestIndex), bestX, bestY + h, w);
        outX = bestX;
        outY = bestY;
        return true;
    }

private:
    // Restores the node rules after an insert. In that example {30,20,40} goes in at index 1 and
    // the old node {30,0,70} is cut to {70,0,30}.
    void place(std::size_t index, int x, int top, int w) {
        nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(index), SkylineNode{x, top, w});
        // Trim the nodes now hidden under the new one.
        for (std::size_t i = index + 1; i < nodes_.size();) {
            int end = x + w;
            if (nodes_[i].x >= end) break;
            int shrink = end - nodes_[i].x;
            nodes_[i].x += shrink;
            nodes_[i].w -= shrink;
            if (nodes_[i].w <= 0)
                nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(i));
            else
                break;
        }
        for (std::size_t i = 0; i + 1 < nodes_.size();) {
            // Stays at i after a merge, so a run of equal heights collapses into one node.
            if (nodes_[i].y == nodes_[i + 1].y) {
                nodes_[i].w += nodes_[i + 1].w;
                nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(i + 1));
            } else {
                ++i;
            }
        }
    }

    int size_;
    std::vector<SkylineNode> nodes_;
};

// Pages are cut to what they use; a multiple of 4 keeps rows aligned without the waste
// of rounding to a power of two (the renderer takes any size).
int roundUp4(int v) { return (v + 3) & ~3; }

}  // namespace

AtlasLayout layoutAtlas(const std::vector<Size>& sizes, int pageSize, int padding) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first packs shelves tightly; the index keeps ties stable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].h != sizes[b].h) return sizes[a].h > sizes[b].h;
        return sizes[a].w > sizes[b].w;
    });

    AtlasLayout layout;
    layout.placements.resize(sizes.size());
    std::vector<Skyline> pages;
    std::vector<Size> extents;
    for (std::size_t i : order) {
        int cw = sizes[i].w + 2 * padding, ch = sizes[i].h + 2 * padding;
        // Also guarantees that the insert into a fresh page below succeeds, which is why its
        // result is not checked.
        if (cw > pageSize || ch > pageSize)
            throw std::runtime_error("picture of " + std::to_string(sizes[i].w) + "x" + std::to_string(sizes[i].h) +
                                     " does not fit an atlas page");
        int x = 0, y = 0;
        std::size_t p = 0;
        // Earlier pages are tried first, so small pictures can still fill gaps left on them.
        for (; p < pages.size(); ++p)
            if (pages[p].insert(cw, ch, x, y)) break;
        if (p == pages.size()) {
            pages.emplace_back(pageSize);
            extents.push_back({});
            pages.back().insert(cw, ch, x, y);
        }
        extents[p].w = std::max(extents[p].w, x + cw);
        extents[p].h = std::max(extents[p].h, y + ch);
        // Stored under the input index, not the sorted position, so results line up with `sizes`.
        layout.placements[i] = {static_cast<int>(p), x + padding, y + padding};
    }
    // Extents include the padding; 1029 becomes 1032 and 1028 stays.
    for (auto e : extents) layout.pages.push_back({roundUp4(e.w), roundUp4(e.h)});
    return layout;
}

void blitExtruded(Image& page, const Image& src, int x, int y, int padding) {
    for (int dy = -padding; dy < src.h + padding; ++dy) {
        // Clamping makes the padding repeat the border: with padding 2, rows -2 and -1 both read
        // row 0. Pixels are overwritten, alpha included, not blended, and those off the page are
        // skipped.
        int sy = std::clamp(dy, 0, src.h - 1);
        int py = y + dy;
        if (py < 0 || py >= page.h) continue;
        for (int dx = -padding; dx < src.w + padding; ++dx) {
            int sx = std::clamp(dx, 0, src.w - 1);
            int px = x + dx;
            if (px < 0 || px >= page.w) continue;
            std::memcpy(&page.rgba[(static_cast<std::size_t>(py) * page.w + px) * 4],
                        &src.rgba[(static_cast<std::size_t>(sy) * src.w + sx) * 4], 4);
        }
    }
}

Image decodePng(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands `rw` over to SDL_image, which closes it even when loading fails.
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!loaded) throw std::runtime_error(std::string("cannot decode the PNG: ") + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error(std::string("cannot convert the PNG: ") + SDL_GetError());
    Image image;
    image.w = rgba->w;
    image.h = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.w) * image.h * 4);
    SDL_LockSurface(rgba);
    // Copies row by row because a surface's pitch may be wider than its pixels, while Image rows
    // are packed tightly.
    for (int row = 0; row < image.h; ++row)
        std::memcpy(&image.rgba[static_cast<std::size_t>(row) * image.w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(image.w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::string encodePng(const Image& image, const std::string& scratchPath) {
    // The surface borrows the image's pixels, so freeing it leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.w,
                                                              image.h, 32, image.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    int rc = IMG_SavePNG(surface, scratchPath.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) throw std::runtime_error("cannot write " + scratchPath + ": " + IMG_GetError());
    // The PNG goes through a scratch file that is read back and deleted, so calls running at once
    // need different paths.
    std::string bytes = readFile(scratchPath);
    std::filesystem::remove(scratchPath);
    return bytes;
}

Size pngSize(const std::string& png) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the fields read: signature, chunk length, "IHDR" at 12, width at 16
    // and height at 20.
    if (png.size() < 24 || std::memcmp(png.data(), signature, 8) != 0 || png.compare(12, 4, "IHDR") != 0)
        throw std::runtime_error("not a PNG file");
    auto be32 = [&](std::size_t at) {
        // Big-endian: 00 00 04 00 gives 1024. The cast to unsigned char stops bytes from 0x80 up
        // from being sign-extended.
        return (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 3]));
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

}  // namespace packer
