#pragma once
// Exact equality and a hash for 2D vectors, usable as both the hasher and the key comparer of a hash table:
//   std::unordered_map<engine::Vector2, int, Vector2Comparer, Vector2Comparer>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/core/Math.h"

namespace Korvane::Tessalon {

class Vector2Comparer {
public:
    static const Vector2Comparer& Default();

    bool Equals(const engine::Vector2& x, const engine::Vector2& y) const { return x.x == y.x && x.y == y.y; }
    // x ^ (y << 2)
    int32_t GetHashCode(const engine::Vector2& v) const {
        return int32_t(uint32_t(FloatHash(v.x)) ^ (uint32_t(FloatHash(v.y)) << 2));
    }

    bool operator()(const engine::Vector2& x, const engine::Vector2& y) const { return Equals(x, y); }
    size_t operator()(const engine::Vector2& v) const { return size_t(uint32_t(GetHashCode(v))); }

    // The float's bit pattern as a signed integer; both zeros give 0 so that equal vectors hash alike.
    static int32_t FloatHash(float f) {
        if (f == 0.0f) return 0;
        return std::bit_cast<int32_t>(f);
    }

private:
    static inline std::recursive_mutex syncLock;
    static inline std::unique_ptr<Vector2Comparer> defaultInstance;
};

}  // namespace Korvane::Tessalon
