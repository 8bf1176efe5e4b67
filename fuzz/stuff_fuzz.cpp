// Feeds arbitrary text to the equipment readers: the catalogue of a stuff bundle and the saved lists of pieces
// (unlocked, worn, colours). Whatever the text, each gives a result or nothing; a catalogue holds only pieces with
// a category and a price in range, and a saved list survives writing and reading back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/core/base/EnumNames.h"
#include "game/economy/DictionaryData.h"
#include "game/economy/PieceOfStuffData.h"

using namespace Korvane::Tessalon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::quiet = true;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (std::optional<PieceOfStuffData> catalogue = PieceOfStuffData::FromJson(text))
        for (const PieceOfStuffItem& piece : catalogue->items)
            if (int(piece.category) < 0 || int(piece.category) >= EnumCount<StuffCategoryEnum>() || piece.cost < 0 ||
                piece.cost > PieceOfStuffData::kMaxCost)
                std::abort();
    if (std::optional<DictionaryData> list = DictionaryData::FromJson(text)) {
        std::optional<DictionaryData> back = DictionaryData::FromJson(list->ToJson());
        if (!back || back->items.size() != list->items.size()) std::abort();
    }
    return 0;
}
