#include "game/economy/DictionaryData.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Korvane::Tessalon {

std::string DictionaryData::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DictionaryItem& item : items) {
        nlohmann::ordered_json entry;
        entry["key"] = item.key;
        entry["value"] = item.value;
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json j;
    j["items"] = std::move(list);
    // A stray invalid byte must not lose the whole string.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<DictionaryData> DictionaryData::FromJson(const std::string& text) {
    bool blank = true;
    for (char c : text) blank = blank && std::isspace(static_cast<unsigned char>(c));
    if (blank) return std::nullopt;
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        const nlohmann::json& list = j.at("items");
        if (!list.is_array()) throw std::runtime_error("items is not an array");
        DictionaryData data;
        data.items.reserve(list.size());
        for (const nlohmann::json& entry : list)
            data.items.push_back({entry.at("key").get<std::string>(), entry.at("value").get<std::string>()});
        return data;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Korvane.Tessalon cannot read a saved list of items: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace Korvane::Tessalon
