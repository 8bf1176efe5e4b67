/*
 * Numbers the languages and pairs each number with its short text name.
 */
#pragma once
// The two text languages.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

enum class LanguagesEnum : int32_t {
    fr = 0,
    en = 1,
};

template <>
struct EnumNames<LanguagesEnum> {
    // Indexed by the enum value, so the order must match: en is 1 and names[1] is "en".
    static constexpr std::array<std::string_view, 2> names{
        "fr",
        "en",
    };
};

}  // namespace Korvane::Tessalon
