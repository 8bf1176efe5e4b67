#pragma once
// The bomb type the player has chosen.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

enum class BombesEnum : int32_t {
    NONE = 0,
    EXPLOSIVE = 1,
    PACKANTE = 2,
};

template <>
struct EnumNames<BombesEnum> {
    static constexpr std::array<std::string_view, 3> names{
        "NONE",
        "EXPLOSIVE",
        "PACKANTE",
    };
};

}  // namespace Korvane::Tessalon
