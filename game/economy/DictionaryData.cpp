/*
 * Writes the items as JSON text and reads them back in the same order, duplicate keys included.
 * Reading is all or nothing: one bad entry yields no list at all, and the failure is logged
 * instead of thrown.
 */
#include "game/economy/DictionaryData.h"

#include <cctype>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Korvane::Tessalon {

std::string DictionaryData::ToJson() const {
    engine::OrderedJson list = engine::OrderedJson::array();
    for (const DictionaryItem& item : items) {
        engine::OrderedJson entry;
        entry["key"] = item.key;
        entry["value"] = item.value;
        list.push_back(std::move(entry));
    }
    engine::OrderedJson j;
    j["items"] = std::move(list);
    // A stray invalid byte must not lose the whole string.
    return j.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
}

std::optional<DictionaryData> DictionaryData::FromJson(const std::string& text) {
    bool blank = true;
    // Blank text, the empty string included, returns before parsing and so logs nothing. The cast
    // is needed because isspace is undefined for negative char values.
    for (char c : text) blank = blank && std::isspace(static_cast<unsigned char>(c));
    if (blank) return std::nullopt;
    try {
        std::string error;
        const engine::Json j = engine::ParseJson(text, &error);
        // A parse failure is turned into an exception so that it shares the catch below with shape
        // errors.
        if (j.is_discarded()) throw std::runtime_error(error);
        const engine::Json& list = j.at("items");
        if (!list.is_array()) throw std::runtime_error("items is not an array");
        DictionaryData data;
        data.items.reserve(list.size());
        // A missing member or a non-string one, such as "value":1, throws here.
        for (const engine::Json& entry : list)
            data.items.push_back({entry.at("key").get<std::string>(), entry.at("value").get<std::string>()});
        return data;
    } catch (const std::exception& e) {
        engine::Log::Error("DictionaryData", std::string("cannot read a saved list of items: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace Korvane::Tessalon
