/*
 * Turns a fixed table of grid points into the world positions that flies in file pass through.
 * Build picks one row, scales each point to pixels through ScreenPoint, and converts the pixels to
 * world units. The result fits the safe area and camera as they were during that call, so a change
 * to either calls for a new Build.
 */
#include "game/level/FileIndiennePaths.h"

#include "engine/core/Screen.h"
#include "game/core/base/Helpers.h"

namespace Korvane::Tessalon {

namespace {
// Paths 1-4 zigzag down the screen and on below it (1 and 3, 2 and 4 differ only in their first point);
// 5 and 6 wave across the upper screen and drop down the far side. Even paths mirror odd ones (a -> 16 - a).
constexpr FileIndiennePaths::Table kGrid{{
    {{{1, 9},
      {2, 7},
      {14, 6},
      {15, 5},
      {14, 4},
      {2, 3},
      {1, 2},
      {2, 1},
      {14, 0},
      {15, -1},
      {14, -2},
      {2, -3},
      {1, -4},
      {2, -5},
      {14, -6},
      {15, -7},
      {14, -8},
      {2, -9}}},
    {{{15, 9},
      {14, 7},
      {2, 6},
      {1, 5},
      {2, 4},
      {14, 3},
      {15, 2},
      {14, 1},
      {2, 0},
      {1, -1},
      {2, -2},
      {14, -3},
      {15, -4},
      {14, -5},
      {2, -6},
      {1, -7},
      {2, -8},
      {14, -9}}},
    {{{8, 9},
      {2, 7},
      {14, 6},
      {15, 5},
      {14, 4},
      {2, 3},
      {1, 2},
      {2, 1},
      {14, 0},
      {15, -1},
      {14, -2},
      {2, -3},
      {1, -4},
      {2, -5},
      {14, -6},
      {15, -7},
      {14, -8},
      {2, -9}}},
    {{{8, 9},
      {14, 7},
      {2, 6},
      {1, 5},
      {2, 4},
      {14, 3},
      {15, 2},
      {14, 1},
      {2, 0},
      {1, -1},
      {2, -2},
      {14, -3},
      {15, -4},
      {14, -5},
      {2, -6},
      {1, -7},
      {2, -8},
      {14, -9}}},
    {{{1, 9},
      {2, 3},
      {3, 2},
      {4, 3},
      {5, 7},
      {6, 8},
      {7, 7},
      {8, 3},
      {9, 2},
      {10, 3},
      {11, 7},
      {12, 8},
      {13, 7},
      {14, 3},
      {15, 2},
      {15, 1},
      {15, -1},
      {15, -4}}},
    {{{15, 9},
      {14, 3},
      {13, 2},
      {12, 3},
      {11, 7},
      {10, 8},
      {9, 7},
      {8, 3},
      {7, 2},
      {6, 3},
      {5, 7},
      {4, 8},
      {3, 7},
      {2, 3},
      {1, 2},
      {1, 1},
      {1, -1},
      {1, -4}}},
}};
}  // namespace

const FileIndiennePaths::Table& FileIndiennePaths::Grid() { return kGrid; }

// The casts keep the division from dropping fractions. With xMax 1600 and yMax 900, point (2, 7)
// becomes (200, 700), and (1, -4) becomes (100, -400), below the lower edge.
engine::Vector3 FileIndiennePaths::ScreenPoint(GridPoint p, float xMax, float yMax) {
    return {xMax * float(p.a) / 16.0f, yMax * float(p.b) / 9.0f, 0.0f};
}

std::shared_ptr<const std::vector<engine::Vector3>> FileIndiennePaths::Build(int pathNumber) {
    auto points = std::make_shared<std::vector<engine::Vector3>>();
    // A number out of range gives an empty list and not a null pointer, so callers can test
    // empty() directly.
    if (pathNumber < 1 || pathNumber > kPathCount) return points;
    points->reserve(kPointCount);
    // Path numbers start at 1 and rows at 0, so path 6 reads row 5; the check above keeps 0 from
    // turning into a huge index.
    for (const GridPoint& p : kGrid[size_t(pathNumber - 1)]) {
        engine::Rect safe = engine::Screen::safeArea();
        points->push_back(Helpers::ScreenToWorldPosition2D(ScreenPoint(p, safe.xMax(), safe.yMax())));
    }
    return points;
}

}  // namespace Korvane::Tessalon
