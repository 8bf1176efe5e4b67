#pragma once
// A text table of the languages bundle as its file holds it: UTF-8 JSON, {"items": [{"key": ..., "value": ...}]}.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Korvane::Tessalon {

class TextTable {
public:
    // Far above the shipped tables (11 KB).
    static constexpr size_t kMaxBytes = 1u << 20;
    // The table's texts; false (with why) when it is not {"items": [...]} or holds none. Bad items and repeated
    // keys are logged, one line each kind.
    static bool Read(std::string_view text, const std::string& tableName, std::map<std::string, std::string>& into,
                     std::string& why);
};

}  // namespace Korvane::Tessalon
