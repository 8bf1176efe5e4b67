#pragma once
// The file's text both ways: Base64 (standard alphabet, '=' padding, one line) of the UTF-8 JSON of the record.
#include <optional>
#include <string>

#include "game/persistence/TessalonSavedGame.h"

namespace Korvane::Tessalon {

struct SavedGameCodec {
    // Nothing when the text is not UTF-8.
    static std::optional<std::string> EncodeTo64(const std::string& text);
    // Nothing when the text is not strict Base64 (surrounding white space aside) or the bytes are not UTF-8.
    static std::optional<std::string> DecodeFrom64(const std::string& text);
    static bool IsUtf8(const std::string& text);
    // The whole restore of a file's text into a record; nothing, with the reason, when it is not one.
    static std::optional<TessalonSavedGame> Decode(const std::string& fileText, std::string* why = nullptr);
};

}  // namespace Korvane::Tessalon
