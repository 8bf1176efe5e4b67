#pragma once
// Exact equality and a hash for 3D vectors, usable as both the hasher and the key comparer of a hash table:
//   std::unordered_map<engine::Vector3, int, Vector3Comparer, Vector3Comparer>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/core/Math.h"

namespace Korvane::Tessalon {

class Vector3Comparer {
public:
    static const Vector3Comparer& Default();

    bool Equals(const engine::Vector3& x, const engine::Vector3& y) const {
        return x.x == y.x && x.y == y.y && x.z == y.z;
    }
    // x ^ (y << 2) ^ (z >> 2), the last shift arithmetic.
    int32_t GetHashCode(const engine::Vector3& v) const {
        return int32_t(uint32_t(FloatHash(v.x)) ^ (uint32_t(FloatHash(v.y)) << 2) ^ uint32_t(FloatHash(v.z) >> 2));
    }

    bool operator()(const engine::Vector3& x, const engine::Vector3& y) const { return Equals(x, y); }
    size_t operator()(const engine::Vector3& v) const { return size_t(uint32_t(GetHashCode(v))); }

    // The float's bit pattern as a signed integer; both zeros give 0 so that equal vectors hash alike.
    static int32_t FloatHash(float f) {
        if (f == 0.0f) return 0;
        return std::bit_cast<int32_t>(f);
    }

private:
    static inline std::recursive_mutex syncLock;
    static inline std::unique_ptr<Vector3Comparer> defaultInstance;
};

}  // namespace Korvane::Tessalon
