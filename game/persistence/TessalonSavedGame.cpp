/*
 * Turns the saved record into compact JSON and back, and packs small stocks into fixed-width runs
 * of digits. Reading is all or nothing: the typed readers throw at the first field that does not
 * fit, and FromJson turns that into an empty result with a reason. The string fields pass through
 * both ways without a look at their contents. ParseGroups takes such digit runs apart and must be
 * given the width they were built with.
 */
#include "game/persistence/TessalonSavedGame.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

#include "engine/core/Json.h"

namespace Korvane::Tessalon {

namespace {

// At width 2, 7 becomes "07", 120 becomes "99" and -3 becomes "00". A width of 10 or more would
// overflow limit.
std::string Padded(int value, int width) {
    // The stocks are bounded by their owners; clamp anyway so the string keeps its fixed width.
    int limit = 1;
    for (int i = 0; i < width; ++i) limit *= 10;
    std::string s = std::to_string(std::clamp(value, 0, limit - 1));
    return std::string(size_t(width) - s.size(), '0') + s;
}

// Carries a reader's complaint out to the catch in FromJson, where its text becomes the reason.
struct Shape : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool ReadBool(const engine::Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) throw Shape(std::string(key) + " is not a boolean");
    return it->get<bool>();
}

// Both bounds are inclusive and must fit in 32 bits, with hi not negative, or the casts below
// change the value. A missing key gives 0 without a range check.
int32_t ReadInt(const engine::Json& j, const char* key, int64_t lo, int64_t hi) {
    auto it = j.find(key);
    if (it == j.end()) return 0;
    if (!it->is_number_integer()) throw Shape(std::string(key) + " is not an integer");
    // Unsigned values above the signed range are out of range too.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(hi)) throw Shape(std::string(key) + " out of range");
    const int64_t v = it->get<int64_t>();
    if (v < lo || v > hi) throw Shape(std::string(key) + " out of range");
    return int32_t(v);
}

std::string ReadString(const engine::Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (!it->is_string()) throw Shape(std::string(key) + " is not a string");
    return it->get<std::string>();
}

// Must list the names that ToJson writes and FromJson reads; finding one of them is enough to take
// an object for a record.
constexpr const char* kKeys[] = {"isVibrationAllowed", "isMute",          "currentLevel",         "bonuses",
                                 "munitions",          "nbStars",         "unlockedLevels",       "beatenBosses",
                                 "equipment",          "equipmentColors", "unlockedPiecesOfStuff"};

}  // namespace

std::string TessalonSavedGame::ToJson() const {
    engine::OrderedJson j;
    j["isVibrationAllowed"] = isVibrationAllowed;
    j["isMute"] = isMute;
    j["currentLevel"] = currentLevel;
    j["bonuses"] = bonuses;
    j["munitions"] = munitions;
    j["nbStars"] = nbStars;
    j["unlockedLevels"] = unlockedLevels;
    j["beatenBosses"] = beatenBosses;
    j["equipment"] = equipment;
    j["equipmentColors"] = equipmentColors;
    j["unlockedPiecesOfStuff"] = unlockedPiecesOfStuff;
    // A stray invalid byte in one string must not stop the whole save.
    return j.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
}

std::optional<TessalonSavedGame> TessalonSavedGame::FromJson(const std::string& text, std::string* why) {
    try {
        // The record is flat (a newer copy's extra key may hold a list): deeper nesting is refused before anything
        // is built.
        std::string error;
        engine::Json j = engine::ParseJson(text, &error, {.maxDepth = 2});
        if (j.is_discarded()) throw Shape(error);
        if (!j.is_object()) throw Shape("not an object");
        // Missing keys are filled with defaults, so without this test {} would pass as a fresh
        // record.
        if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return j.contains(k); }))
            throw Shape("none of the record's keys");
        TessalonSavedGame r;
        r.isVibrationAllowed = ReadBool(j, "isVibrationAllowed", true);
        r.isMute = ReadBool(j, "isMute", false);
        r.currentLevel = ReadInt(j, "currentLevel", 0, kMaxLevel);
        r.bonuses = ReadString(j, "bonuses");
        r.munitions = ReadString(j, "munitions");
        r.nbStars = ReadInt(j, "nbStars", 0, std::numeric_limits<int32_t>::max());
        r.unlockedLevels = ReadString(j, "unlockedLevels");
        r.beatenBosses = ReadString(j, "beatenBosses");
        r.equipment = ReadString(j, "equipment");
        r.equipmentColors = ReadString(j, "equipmentColors");
        r.unlockedPiecesOfStuff = ReadString(j, "unlockedPiecesOfStuff");
        return r;
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return std::nullopt;
    }
}

std::string TessalonSavedGame::BonusesString(int b1, int b2, int b3, int b4) {
    return Padded(b1, 2) + Padded(b2, 2) + Padded(b3, 2) + Padded(b4, 2);
}

// The order of the groups is the format: 25, 0, 7, 1200, 2 gives "025000007999002".
std::string TessalonSavedGame::MunitionsString(int m2, int m3, int m4, int m5, int bombs) {
    return Padded(m2, 3) + Padded(m3, 3) + Padded(m4, 3) + Padded(m5, 3) + Padded(bombs, 3);
}

// A bad character spoils its own group only: "0a12" at width 2 for three groups gives 0, 12, 0.
// Text beyond the last group is ignored, and out needs room for groups values.
void TessalonSavedGame::ParseGroups(const std::string& s, int width, int* out, int groups) {
    for (int g = 0; g < groups; ++g) {
        int value = 0;
        for (int i = 0; i < width; ++i) {
            const size_t at = size_t(g * width + i);
            // Filling on the right means a cut-off group grows: a lone "5" at width 2 reads as 50.
            const char c = at < s.size() ? s[at] : '0';
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                value = 0;
                break;
            }
            value = value * 10 + (c - '0');
        }
        out[g] = value;
    }
}

}  // namespace Korvane::Tessalon
