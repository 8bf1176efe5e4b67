/*
 * Numbers the weapons from 0 and lists their names in the same order, because EnumName uses the
 * value as an index.
 */
#pragma once
// The weapons.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

enum class ArmeEnum : int32_t {
    Arme_001 = 0,
    Arme_002 = 1,
    Arme_003 = 2,
    Arme_004 = 3,
    Arme_005 = 4,
    Arme_006 = 5,
    Arme_BombPackante = 6,
};

// A member added or moved above needs the same change here; EnumCount reads this array's size.
template <>
struct EnumNames<ArmeEnum> {
    static constexpr std::array<std::string_view, 7> names{
        "Arme_001", "Arme_002", "Arme_003", "Arme_004", "Arme_005", "Arme_006", "Arme_BombPackante",
    };
};

}  // namespace Korvane::Tessalon
