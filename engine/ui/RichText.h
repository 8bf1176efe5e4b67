#pragma once
// Splits a string with <b>, <i>, <color=...>, <size=...> and <link="id"> tags into runs of one style.
// Tags that are not understood stay in the text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    bool bold = false, italic = false;
    Color color;
    int size = 0;
    std::string link;
};

class RichText {
public:
    static void Parse(std::string_view source, Color baseColor, int baseSize, std::vector<TextRun>& out);
    // "#RRGGBB", "#RRGGBBAA" or a few names (red, green, blue, white, black, yellow, orange, grey/gray).
    static bool ParseColor(std::string_view s, Color& out);
};

}  // namespace engine
