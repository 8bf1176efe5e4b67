#pragma once
// What the "state" answer tells of the level's flies.
#include <nlohmann/json.hpp>
#include <string>

// Some fly was killed or has lost resistance: an ordinary Mouche_00k starts with k + 3.
inline bool Hurt(const nlohmann::json& s) {
    if (s["killedOpponents"].get<int>() > 0) return true;
    for (const nlohmann::json& fly : s["Opponents"]) {
        if (fly.is_null()) continue;
        const std::string kind = fly["kind"];
        if (kind.find("Boss") != std::string::npos) continue;
        if (fly["resistance"].get<double>() < std::stoi(kind.substr(kind.size() - 3)) + 3) return true;
    }
    return false;
}
