/*
 * Numbers the tutorials, with 0 for none, and lists their names in the same order, so BONUSES,
 * value 2, is names[2].
 */
#pragma once
// Which tutorial runs.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

enum class TutorialEnum : int32_t {
    NONE = 0,
    BASICS = 1,
    BONUSES = 2,
    ARMES = 3,
};

template <>
struct EnumNames<TutorialEnum> {
    static constexpr std::array<std::string_view, 4> names{
        "NONE",
        "BASICS",
        "BONUSES",
        "ARMES",
    };
};

}  // namespace Korvane::Tessalon
