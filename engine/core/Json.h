#pragma once
// JSON for the game, which names no JSON library itself. Documents are read through ParseJson, so every text the
// game parses passes one place.
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// As Json::parse: throws Json::parse_error on bad text, unless allowExceptions is false (then the result
// is_discarded()). The callback sees each value as it is read and may drop it.
inline Json ParseJson(std::string_view text, const Json::parser_callback_t& callback = nullptr,
                      bool allowExceptions = true) {
    return Json::parse(text.begin(), text.end(), callback, allowExceptions);
}

}  // namespace engine
