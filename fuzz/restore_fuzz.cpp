// Feeds arbitrary file contents to the saved-game restore path: decode, parse, read the stock strings. Whatever
// the bytes, it must return a record or nothing; a record must survive writing and reading back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/persistence/SavedGameCodec.h"

using namespace Korvane::Tessalon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<TessalonSavedGame> record = SavedGameCodec::Decode(text);
    if (!record) return 0;
    int groups[5];
    TessalonSavedGame::ParseGroups(record->bonuses, 2, groups, 4);
    TessalonSavedGame::ParseGroups(record->munitions, 3, groups, 5);
    std::optional<std::string> again = SavedGameCodec::EncodeTo64(record->ToJson());
    if (!again) std::abort();
    std::optional<TessalonSavedGame> back = SavedGameCodec::Decode(*again);
    if (!back || !(*back == *record)) std::abort();
    return 0;
}
