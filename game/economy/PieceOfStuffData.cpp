/*
 * Turns the JSON text of an equipment catalogue into a list of pieces in one pass. A problem with
 * the text as a whole gives no result, while a problem with one entry costs only that entry. The
 * members are read into optionals first, so a single test decides whether the entry is built or
 * counted as skipped.
 */
#include "game/economy/PieceOfStuffData.h"

#include <cctype>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/core/base/EnumNames.h"

namespace Korvane::Tessalon {

std::optional<PieceOfStuffData> PieceOfStuffData::FromJson(const std::string& text) {
    bool blank = true;
    // An empty text stays blank, since the loop body does not run. The cast matters because
    // std::isspace is undefined for negative char values.
    for (char c : text) blank = blank && std::isspace(static_cast<unsigned char>(c));
    if (blank) return std::nullopt;
    std::string error;
    const engine::Json doc = engine::ParseJson(text, &error, {.maxBytes = kMaxBytes, .maxDepth = 8});
    // find runs only on an object; other documents get end(), which the test below catches before
    // list is dereferenced.
    auto list = doc.is_object() ? doc.find("items") : doc.end();
    if (doc.is_discarded() || list == doc.end() || !list->is_array()) {
        engine::Log::Error("Korvane.Tessalon cannot read the equipment catalogue: " +
                           (doc.is_discarded() ? error : std::string("not {\"items\": [...]}")));
        return std::nullopt;
    }
    PieceOfStuffData data;
    // Bad entries make one line, however many there are.
    int skipped = 0;
    std::string firstSkipped;
    for (size_t i = 0; i < list->size(); ++i) {
        const engine::Json& e = (*list)[i];
        auto text = [&](const char* key) {
            auto it = e.is_object() ? e.find(key) : e.end();
            return it != e.end() && it->is_string() ? std::optional<std::string>(it->get<std::string>()) : std::nullopt;
        };
        auto member = [&](const char* key) { return e.is_object() && e.contains(key) ? e[key] : engine::Json(); };
        // The upper bound keeps the later cast to StuffCategoryEnum to numbers from 0 to the enum
        // count minus one.
        const std::optional<int> category = engine::JsonInt(member("category"), 0, EnumCount<StuffCategoryEnum>() - 1);
        const std::optional<int> cost = engine::JsonInt(member("cost"), 0, kMaxCost);
        const std::optional<std::string> key = text("key"), name = text("name"), description = text("description");
        const engine::Json visible = member("visible");
        if (!category || !cost || !key || !name || !description || !visible.is_boolean()) {
            if (skipped++ == 0) firstSkipped = "entry " + std::to_string(i) + " (" + engine::JsonExcerpt(e) + ")";
            continue;
        }
        data.items.emplace_back(*key, StuffCategoryEnum(*category), *name, *description, *cost, visible.get<bool>());
    }
    if (skipped)
        engine::Log::Error("Korvane.Tessalon skips " + std::to_string(skipped) + " entr" +
                           (skipped == 1 ? "y" : "ies") +
                           " of the equipment catalogue without a key, a category, a name, a description, a cost "
                           "from 0 to " +
                           std::to_string(kMaxCost) + " or a visible flag; the first: " + firstSkipped);
    // A catalogue whose entries were all skipped still gives a value, with an empty list, unlike
    // unreadable text.
    return data;
}

}  // namespace Korvane::Tessalon
