#pragma once
// The equipment catalogue of one language: {"items":[{"key","category","name","description","cost","visible"},…]}.
#include <optional>
#include <string>
#include <vector>

#include "game/economy/PieceOfStuffItem.h"

namespace Korvane::Tessalon {

struct PieceOfStuffData {
    std::vector<PieceOfStuffItem> items;

    // Nothing for an absent or blank text, or text that is not a catalogue (logged). An entry that lacks a member
    // or names no category is left out (logged); the others are kept in file order.
    static std::optional<PieceOfStuffData> FromJson(const std::string& text);
};

}  // namespace Korvane::Tessalon
