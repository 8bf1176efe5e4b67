// The player's maps: the defaults of the bindings file, and the player's own changes kept in the stored preferences.
#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Prefs.h"

namespace engine {

namespace {
constexpr const char* kLog = "InputManager";
}  // namespace

void InputManager::RestoreDefaultMaps(Player& player) {
    for (int t = 0; t < 4; ++t) RestoreDefaultMaps(player, ControllerType(t));
}

void InputManager::RestoreDefaultMaps(Player& player, ControllerType type) {
    player.SetMaps(type, config_.defaultMaps[size_t(type)]);
}

void InputManager::SaveUserMaps() {
    Json doc{{"version", 1}, {"players", Json::array()}};
    for (auto& p : players_) {
        Json maps = Json::object();
        for (int t = 0; t < 3; ++t) {
            Json cats = Json::object();
            for (const ControllerMap* m : std::as_const(*p).GetMaps(ControllerType(t))) {
                Json list = Json::array();
                for (auto& em : m->AllMaps()) list.push_back(InputBindings::WriteBinding(em));
                cats[m->categoryName] = list;
            }
            maps[InputBindings::ControllerKey(ControllerType(t))] = cats;
        }
        doc["players"].push_back({{"id", p->id}, {"maps", maps}});
    }
    Prefs::SetString(kPrefsKey, doc.dump());
    if (!Prefs::Save()) Log::Error(kLog, "cannot store the controls");
}

void InputManager::RestoreUserMaps() {
    if (!Prefs::HasKey(kPrefsKey)) return;
    Json doc = ParseJson(Prefs::GetString(kPrefsKey), nullptr, {.maxBytes = kMaxBindingsBytes, .maxDepth = 8});
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("players") || !doc["players"].is_array()) {
        LogOnce("stored controls are unreadable; using the defaults");
        // Dropped so that the next start does not meet it again; the file as it was is kept aside.
        Prefs::KeepFileAside("unreadable stored controls");
        Prefs::DeleteKey(kPrefsKey);
        Prefs::Save();
        return;
    }
    int dropped = 0;
    std::string droppedWhy;  // the first few reasons
    for (auto& pj : doc["players"]) {
        const std::optional<int> id = pj.is_object() && pj.contains("id") ? JsonInt(pj["id"]) : std::nullopt;
        if (!id || !pj.contains("maps") || !pj["maps"].is_object()) continue;
        auto it = std::find_if(players_.begin(), players_.end(), [&](auto& p) { return p->id == *id; });
        if (it == players_.end()) continue;
        Player& player = **it;
        for (int t = 0; t < 3; ++t) {
            auto cj = pj["maps"].find(InputBindings::ControllerKey(ControllerType(t)));
            if (cj == pj["maps"].end() || !cj->is_object()) continue;
            // The stored maps replace the defaults whole, so a removed binding stays removed; a category the
            // store does not mention keeps its defaults.
            std::vector<ControllerMap> maps = config_.defaultMaps[size_t(t)];
            for (auto& [catName, list] : cj->items()) {
                auto m = std::find_if(maps.begin(), maps.end(),
                                      [&, &name = catName](auto& x) { return x.categoryName == name; });
                if (m == maps.end()) {
                    LogOnce("ignored stored controls of unknown category \"" + Printable(catName) + "\"");
                    continue;
                }
                if (!list.is_array()) continue;
                m->ClearElementMaps();
                Json kept = Json::array();
                for (auto& b : list) {
                    ActionElementMap em;
                    std::string why;
                    if (InputBindings::ParseBinding(b, ControllerType(t), actionIds_, em, why)) {
                        m->ReplaceOrCreateElementMap(em);
                        kept.push_back(b);
                    } else {
                        if (dropped++ < 5) droppedWhy += (droppedWhy.empty() ? "" : "; ") + why;
                    }
                }
                list = std::move(kept);
            }
            player.SetMaps(ControllerType(t), std::move(maps));
        }
    }
    if (dropped > 0) {
        Log::Warning(kLog, (dropped == 1 ? "dropped a stored binding: "
                                         : "dropped " + std::to_string(dropped) + " stored bindings: ") +
                               droppedWhy + (dropped > 5 ? "; ..." : ""));
        // The rest stays stored as it loaded; the file as it was is kept for whoever wants to look.
        Prefs::KeepFileAside(std::to_string(dropped) + " stored binding(s) dropped");
        Prefs::SetString(kPrefsKey, doc.dump());
        Prefs::Save();
    }
}

}  // namespace engine
