/*
 * Numbers the categories from 0 and lists their names by value.
 */
#pragma once
// The customisation categories.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

enum class StuffCategoryEnum : int32_t {
    character = 0,
    seat = 1,
    glasses = 2,
    hat = 3,
    tatoo = 4,
    wings = 5,
    gloves = 6,
    pants = 7,
};

// Each spelling matches its enumerator, tatoo included, and sits at that enumerator's index.
template <>
struct EnumNames<StuffCategoryEnum> {
    static constexpr std::array<std::string_view, 8> names{
        "character", "seat", "glasses", "hat", "tatoo", "wings", "gloves", "pants",
    };
};

}  // namespace Korvane::Tessalon
