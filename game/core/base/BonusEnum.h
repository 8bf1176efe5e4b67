#pragma once
// The in-level bonuses: slowed time, glass shield, saw wheel, mini frogs.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

enum class BonusEnum : int32_t {
    Bonus_001 = 0,
    Bonus_002 = 1,
    Bonus_003 = 2,
    Bonus_004 = 3,
};

template <>
struct EnumNames<BonusEnum> {
    static constexpr std::array<std::string_view, 4> names{
        "Bonus_001",
        "Bonus_002",
        "Bonus_003",
        "Bonus_004",
    };
};

}  // namespace Korvane::Tessalon
