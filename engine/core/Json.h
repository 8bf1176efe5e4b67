#pragma once
// JSON for the game, which names no JSON library itself. Documents are read through ParseJson, so every text the
// game parses passes one place and gets its size and depth limits there.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// What a reader accepts of a document. Far above what the game's own files hold; a bigger or deeper text is
// refused before anything is built from it, and anything walking the tree (dump() recurses) stays shallow.
struct JsonLimits {
    size_t maxBytes = size_t(1) << 20;
    int maxDepth = 32;  // an object or array at the top is depth 1
};

// Never throws. On text that is not JSON, longer than maxBytes, nested deeper than maxDepth or holding a number no
// double holds (1e999), the result is_discarded() and *error, when given, says why in a short printable phrase
// ("parse error at line 1, column 4: ...", "nested deeper than 32") that quotes nothing of the text.
Json ParseJson(std::string_view text, std::string* error = nullptr, const JsonLimits& limits = {});

// A number of a document as the type the reader wants, or nothing: not a number, not whole, out of [lo, hi].
std::optional<int64_t> JsonInteger(const Json& value, int64_t lo, int64_t hi);
inline std::optional<int> JsonInt(const Json& value, int lo = std::numeric_limits<int>::min(),
                                  int hi = std::numeric_limits<int>::max()) {
    auto v = JsonInteger(value, lo, hi);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}
// Any finite number in [lo, hi]: whole or not.
std::optional<double> JsonNumber(const Json& value, double lo = -std::numeric_limits<double>::max(),
                                 double hi = std::numeric_limits<double>::max());
inline std::optional<float> JsonFloat(const Json& value, float lo = -std::numeric_limits<float>::max(),
                                      float hi = std::numeric_limits<float>::max()) {
    auto v = JsonNumber(value, lo, hi);
    return v ? std::optional<float>(float(*v)) : std::nullopt;
}

// Text from outside made fit for a log line or an answer: at most maxBytes (a cut marked "..."), control bytes and
// bytes that are no UTF-8 written \xNN.
std::string Printable(std::string_view text, size_t maxBytes = 80);
// A value as it would be written, through Printable.
std::string JsonExcerpt(const Json& value, size_t maxBytes = 80);

}  // namespace engine
