#pragma once
// One piece of equipment in the catalogue. Its key also names its picture in the stuff bundle.
#include <string>
#include <utility>

#include "game/core/base/StuffCategoryEnum.h"

namespace Korvane::Tessalon {

struct PieceOfStuffItem {
    std::string key;
    StuffCategoryEnum category = StuffCategoryEnum::character;
    std::string name;
    std::string description;
    int cost = 0;
    bool visible = false;  // a hidden piece is neither listed, priced nor loaded

    PieceOfStuffItem() = default;
    PieceOfStuffItem(std::string key, StuffCategoryEnum category, std::string name, std::string description, int cost,
                     bool visible)
        : key(std::move(key)),
          category(category),
          name(std::move(name)),
          description(std::move(description)),
          cost(cost),
          visible(visible) {}

    bool operator==(const PieceOfStuffItem&) const = default;
};

}  // namespace Korvane::Tessalon
