// Atlas page layout and composition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packer {

struct Size {
    int w = 0;
    int h = 0;
};

struct Placement {
    int page = 0;
    int x = 0;  // top left of the picture itself, inside its padding
    int y = 0;
};

struct AtlasLayout {
    std::vector<Placement> placements;  // one per input, same order
    std::vector<Size> pages;            // used extent of each page, rounded up to a multiple of 4
};

// Skyline bottom-left packing. Each picture takes a cell of its size plus `padding`
// on every side; the layout depends only on the sizes and their order.
AtlasLayout layoutAtlas(const std::vector<Size>& sizes, int pageSize, int padding);

// RGBA pixels, row-major, 4 bytes a pixel, in R, G, B, A byte order.
struct Image {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
};

// Copies `src` to (x, y) of `page` and repeats its edge pixels `padding` times
// outwards, so linear filtering at the rect's edge never samples a neighbour.
void blitExtruded(Image& page, const Image& src, int x, int y, int padding);

Image decodePng(const std::string& pngBytes);
std::string encodePng(const Image& image, const std::string& scratchPath);  // PNG file bytes
Size pngSize(const std::string& pngBytes);  // from the header, without decoding

}  // namespace packer
