#pragma once
// The six single-file paths that formation flies follow: 18 points each, laid out on a 16 x 9 grid over the
// safe area and converted to the world once, when the level builder starts.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Korvane::Tessalon {

class FileIndiennePaths {
public:
    static constexpr int kPathCount = 6;
    static constexpr int kPointCount = 18;

    // Grid point (a, b): screen x = xMax * a / 16, screen y = yMax * b / 9; b < 0 lies below the screen.
    struct GridPoint {
        int8_t a;
        int8_t b;
    };
    using Table = std::array<std::array<GridPoint, kPointCount>, kPathCount>;
    static const Table& Grid();

    // Screen point of a grid point for a safe area whose right and top edges are xMax and yMax (pixels).
    static engine::Vector3 ScreenPoint(GridPoint p, float xMax, float yMax);
    // The world points of path pathNumber (1 to 6) for the current safe area and main camera; empty outside 1-6.
    static std::shared_ptr<const std::vector<engine::Vector3>> Build(int pathNumber);
};

}  // namespace Korvane::Tessalon
