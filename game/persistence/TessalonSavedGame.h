#pragma once
// The saved record: eleven fields, written as one compact JSON object with the keys in this order.
#include <cstdint>
#include <optional>
#include <string>

namespace Korvane::Tessalon {

struct TessalonSavedGame {
    bool isVibrationAllowed = true;
    bool isMute = false;
    int32_t currentLevel = 0;
    std::string bonuses;    // four stocks, two digits each
    std::string munitions;  // five stocks, three digits each
    int32_t nbStars = 0;
    std::string unlockedLevels;
    std::string beatenBosses;
    std::string equipment;
    std::string equipmentColors;
    std::string unlockedPiecesOfStuff;

    static constexpr int32_t kMaxLevel = 80;

    bool operator==(const TessalonSavedGame&) const = default;

    std::string ToJson() const;
    // Nothing (and the reason) for text that is not JSON or not a record this game could have written: another
    // shape, a field of the wrong type, a level or star count out of range. Missing keys keep their defaults.
    static std::optional<TessalonSavedGame> FromJson(const std::string& text, std::string* why = nullptr);

    // "{0:00}{1:00}{2:00}{3:00}" and "{0:000}…{4:000}".
    static std::string BonusesString(int b1, int b2, int b3, int b4);
    static std::string MunitionsString(int m2, int m3, int m4, int m5, int bombs);
    // Padded on the right with '0' to groups*width characters; a group that is not all digits gives 0.
    static void ParseGroups(const std::string& s, int width, int* out, int groups);
};

}  // namespace Korvane::Tessalon
