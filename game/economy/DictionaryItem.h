#pragma once
// One key/value pair of a saved customisation string.
#include <string>

namespace Korvane::Tessalon {

struct DictionaryItem {
    std::string key;
    std::string value;

    bool operator==(const DictionaryItem&) const = default;
};

}  // namespace Korvane::Tessalon
