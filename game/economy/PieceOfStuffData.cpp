#include "game/economy/PieceOfStuffData.h"

#include <cctype>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

std::optional<PieceOfStuffData> PieceOfStuffData::FromJson(const std::string& text) {
    bool blank = true;
    for (char c : text) blank = blank && std::isspace(static_cast<unsigned char>(c));
    if (blank) return std::nullopt;
    engine::Json list;
    try {
        list = engine::ParseJson(text).at("items");
        if (!list.is_array()) throw std::runtime_error("items is not an array");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Korvane.Tessalon cannot read the equipment catalogue: ") + e.what());
        return std::nullopt;
    }
    PieceOfStuffData data;
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            const engine::Json& e = list[i];
            const int category = e.at("category").get<int>();
            if (category < 0 || category >= EnumCount<StuffCategoryEnum>())
                throw std::runtime_error("category " + std::to_string(category) + " is not a category");
            data.items.emplace_back(e.at("key").get<std::string>(), StuffCategoryEnum(category),
                                    e.at("name").get<std::string>(), e.at("description").get<std::string>(),
                                    e.at("cost").get<int>(), e.at("visible").get<bool>());
        } catch (const std::exception& e) {
            engine::Log::Error("Korvane.Tessalon skips entry " + std::to_string(i) +
                               " of the equipment catalogue: " + e.what());
        }
    }
    return data;
}

}  // namespace Korvane::Tessalon
