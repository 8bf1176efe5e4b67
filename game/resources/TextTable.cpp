/*
 * Turns a JSON text of the form {"items": [{"key": ..., "value": ...}]} into a map of texts.
 * Faulty items and repeated keys are skipped and logged, while an unreadable document or one
 * without a usable text returns false with the reason in why. LocalizationManager uses that result
 * to move on to its next table.
 */
#include "game/resources/TextTable.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Korvane::Tessalon {

namespace {
// The same tag as the manager's own, so all lines about text tables appear under one name.
const char* kLog = "LocalizationManager";
}  // namespace

bool TextTable::Read(std::string_view text, const std::string& tableName, std::map<std::string, std::string>& into,
                     std::string& why) {
    // Emptied before parsing, so a failed read does not leave the texts of an earlier table
    // behind.
    into.clear();
    const engine::Json data = engine::ParseJson(text, &why, {.maxBytes = kMaxBytes, .maxDepth = 8});
    if (data.is_discarded()) return false;
    auto items = data.is_object() ? data.find("items") : data.end();
    if (!data.is_object() || items == data.end() || !items->is_array()) {
        why = "not {\"items\": [...]}";
        return false;
    }
    // Bad items and repeated keys each make one line, however many there are.
    int ignored = 0, repeated = 0;
    std::string firstIgnored, firstRepeated;
    for (const auto& item : *items) {
        auto k = item.is_object() ? item.find("key") : item.end();
        auto v = item.is_object() ? item.find("value") : item.end();
        if (k == item.end() || !k->is_string() || v == item.end() || !v->is_string()) {
            // The counter goes up for each bad item, but the excerpt is taken from the first
            // alone.
            if (ignored++ == 0) firstIgnored = engine::JsonExcerpt(item);
            continue;
        }
        // A repeated key must not keep the game from starting: the first value stays.
        if (!into.emplace(k->get<std::string>(), v->get<std::string>()).second && repeated++ == 0)
            firstRepeated = engine::Printable(k->get<std::string>());
    }
    if (ignored)
        engine::Log::Error(kLog, "text table \"" + tableName + "\": " + std::to_string(ignored) +
                                     " item(s) without key or value ignored, the first: " + firstIgnored);
    // Extra items are counted, not distinct keys: one key listed three times counts 2 and is
    // logged with "and 1 more".
    if (repeated)
        engine::Log::Error(kLog, "text table \"" + tableName + "\" repeats the key \"" + firstRepeated + "\"" +
                                     (repeated > 1 ? " and " + std::to_string(repeated - 1) + " more" : "") +
                                     "; the first value of each is kept");
    // A well-formed table whose items were all rejected, or that had none, counts as a failure, so
    // the caller tries its next one.
    if (into.empty()) {
        why = "no texts";
        return false;
    }
    return true;
}

}  // namespace Korvane::Tessalon
