/*
 * Numbers the asset bundles from 0 and pairs each with its name, which EnumParse can turn back
 * into the value.
 */
#pragma once
// The asset bundles.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

enum class AssetsBundlesEnum : int32_t {
    languages = 0,
    backgrounds = 1,
    music = 2,
    sounds = 3,
    sprites = 4,
    ui = 5,
    stuff = 6,
    controller_prompts = 7,
};

// Order must match the enumeration: value 4 reads entry 4, "sprites". The bundles' file names are
// separate strings in Constantes.
template <>
struct EnumNames<AssetsBundlesEnum> {
    static constexpr std::array<std::string_view, 8> names{
        "languages", "backgrounds", "music", "sounds", "sprites", "ui", "stuff", "controller_prompts",
    };
};

}  // namespace Korvane::Tessalon
