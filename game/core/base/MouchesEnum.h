/*
 * Numbers the fly kinds from 0 without gaps and gives EnumNames their spellings in the same order,
 * so a kind's value is also the index of its name.
 */
#pragma once
// The eight ordinary fly kinds, then the eight bosses.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

// A boss's value is that of the ordinary kind with the same number plus 8: Mouche_003 is 2,
// Mouche_Boss_003 is 10.
enum class MouchesEnum : int32_t {
    Mouche_001 = 0,
    Mouche_002 = 1,
    Mouche_003 = 2,
    Mouche_004 = 3,
    Mouche_005 = 4,
    Mouche_006 = 5,
    Mouche_007 = 6,
    Mouche_008 = 7,
    Mouche_Boss_001 = 8,
    Mouche_Boss_002 = 9,
    Mouche_Boss_003 = 10,
    Mouche_Boss_004 = 11,
    Mouche_Boss_005 = 12,
    Mouche_Boss_006 = 13,
    Mouche_Boss_007 = 14,
    Mouche_Boss_008 = 15,
};

// A kind added or moved above needs the same change here.
template <>
struct EnumNames<MouchesEnum> {
    static constexpr std::array<std::string_view, 16> names{
        "Mouche_001",      "Mouche_002",      "Mouche_003",      "Mouche_004",
        "Mouche_005",      "Mouche_006",      "Mouche_007",      "Mouche_008",
        "Mouche_Boss_001", "Mouche_Boss_002", "Mouche_Boss_003", "Mouche_Boss_004",
        "Mouche_Boss_005", "Mouche_Boss_006", "Mouche_Boss_007", "Mouche_Boss_008",
    };
};

}  // namespace Korvane::Tessalon
