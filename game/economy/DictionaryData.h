#pragma once
// A list of key/value pairs written as {"items":[{"key":"…","value":"…"},…]}: the form of the saved equipment,
// colour and unlocked-piece strings.
#include <optional>
#include <string>
#include <vector>

#include "game/economy/DictionaryItem.h"

namespace Korvane::Tessalon {

struct DictionaryData {
    std::vector<DictionaryItem> items;

    // Compact, "key" before "value", in list order; an empty list gives {"items":[]}.
    std::string ToJson() const;
    // Nothing for an absent or blank text, text that is not JSON, or JSON that is not this shape (logged).
    static std::optional<DictionaryData> FromJson(const std::string& text);
};

}  // namespace Korvane::Tessalon
