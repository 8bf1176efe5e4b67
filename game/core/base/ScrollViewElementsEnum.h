#pragma once
// Keys of the parts of a built scroll view.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

enum class ScrollViewElementsEnum : int32_t {
    scrollrect = 0,
    content = 1,
    horizontalScrollbar = 2,
    verticalScrollbar = 3,
};

template <>
struct EnumNames<ScrollViewElementsEnum> {
    static constexpr std::array<std::string_view, 4> names{
        "scrollrect",
        "content",
        "horizontalScrollbar",
        "verticalScrollbar",
    };
};

}  // namespace Korvane::Tessalon
