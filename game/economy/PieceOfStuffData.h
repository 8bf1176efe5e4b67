#pragma once
// The equipment catalogue of one language: {"items":[{"key","category","name","description","cost","visible"},…]}.
#include <optional>
#include <string>
#include <vector>

#include "game/economy/PieceOfStuffItem.h"

namespace Korvane::Tessalon {

struct PieceOfStuffData {
    std::vector<PieceOfStuffItem> items;

    // Far above the catalogue we ship, and above any price the shop shows.
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxCost = 1000000000;
    // Nothing for an absent or blank text, or text that is not a catalogue (logged). An entry that lacks a member,
    // names no category or has a cost out of range is left out (one line for all of them); the others are kept in
    // file order.
    static std::optional<PieceOfStuffData> FromJson(const std::string& text);
};

}  // namespace Korvane::Tessalon
