#pragma once
// The eight areas of the world tour; area n holds the levels 10n+1 to 10n+10.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

enum class LevelEnum : int32_t {
    Level01 = 0,
    Level02 = 1,
    Level03 = 2,
    Level04 = 3,
    Level05 = 4,
    Level06 = 5,
    Level07 = 6,
    Level08 = 7,
};

template <>
struct EnumNames<LevelEnum> {
    static constexpr std::array<std::string_view, 8> names{
        "Level01", "Level02", "Level03", "Level04", "Level05", "Level06", "Level07", "Level08",
    };
};

}  // namespace Korvane::Tessalon
