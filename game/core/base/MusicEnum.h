/*
 * Numbers the tracks from 0 and lists their names by value, so MUSIC_003, value 2, is names[2].
 */
#pragma once
// The level music tracks.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

enum class MusicEnum : int32_t {
    MUSIC_001 = 0,
    MUSIC_002 = 1,
    MUSIC_003 = 2,
    MUSIC_004 = 3,
    MUSIC_005 = 4,
    MUSIC_006 = 5,
    MUSIC_007 = 6,
    MUSIC_008 = 7,
};

// Reordering one list without the other would give tracks wrong names.
template <>
struct EnumNames<MusicEnum> {
    static constexpr std::array<std::string_view, 8> names{
        "MUSIC_001", "MUSIC_002", "MUSIC_003", "MUSIC_004", "MUSIC_005", "MUSIC_006", "MUSIC_007", "MUSIC_008",
    };
};

}  // namespace Korvane::Tessalon
