/*
 * Gathers the state of StuffManager into one JSON object, reading it and changing nothing. Saved
 * choices come first: equipment, slider positions and unlocked keys. Then comes what the frog's
 * renderers really draw, so a dump can show where the scene differs from the choices. The colour
 * slider and the confirmation flag close the list.
 */
#include "game/economy/StuffState.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "game/core/base/EnumNames.h"
#include "game/economy/ColorSlider.h"
#include "game/economy/StuffManager.h"

namespace Korvane::Tessalon {

engine::OrderedJson StuffStateJson() {
    engine::OrderedJson j;
    StuffManager* stuff = StuffManager::Instance();
    // Without a manager the result has no keys at all, not even isInitialized, so a reader must
    // allow for that.
    if (!stuff) return j;
    j["isInitialized"] = stuff->isInitialized;
    engine::OrderedJson worn = engine::OrderedJson::object();
    for (const auto& [category, key] : stuff->equipment) worn[std::string(EnumName(category))] = key;
    j["equipment"] = std::move(worn);
    engine::OrderedJson colours = engine::OrderedJson::object();
    for (const auto& [category, position] : stuff->allCategoriesEquipedColorIndex)
        colours[std::string(EnumName(category))] = position;
    j["colors"] = std::move(colours);
    engine::OrderedJson owned = engine::OrderedJson::array();
    // Keys stored as locked are left out, so absence here means not unlocked.
    for (const auto& [key, unlocked] : stuff->unlockedPiecesOfStuff)
        if (unlocked) owned.push_back(key);
    j["unlocked"] = std::move(owned);
    // What each renderer on the frog draws: its picture's name, or "" when it draws nothing.
    engine::OrderedJson frog = engine::OrderedJson::object();
    // Pairs each output name with a pointer to the member, so one loop can treat the renderers
    // alike. A new renderer needs only a new row.
    const std::pair<const char*, engine::Ref<engine::SpriteRenderer> StuffManager::*> renderers[] = {
        {"characterSR", &StuffManager::characterSR}, {"seatSR", &StuffManager::seatSR},
        {"glassesSR", &StuffManager::glassesSR},     {"hatSR", &StuffManager::hatSR},
        {"tatooSR", &StuffManager::tatooSR},         {"wingsSR", &StuffManager::wingsSR},
        {"glovesSR", &StuffManager::glovesSR},       {"glovesMirrorSR", &StuffManager::glovesMirrorSR},
        {"pantsSR", &StuffManager::pantsSR}};
    for (const auto& [name, field] : renderers) {
        const engine::SpriteRenderer* sr = (stuff->*field).get();
        // The sprite alone is not enough: a disabled renderer or an inactive parent also gives an
        // empty name. The colour is still reported then, and is null only without a renderer.
        const bool drawn = sr && sr->enabled() && sr->sceneObject()->activeInHierarchy() && sr->sprite;
        frog[name] = {
            {"sprite", drawn ? sr->sprite->name : std::string()},
            {"color", sr ? engine::OrderedJson{sr->color.r, sr->color.g, sr->color.b} : engine::OrderedJson()}};
    }
    j["frog"] = std::move(frog);
    engine::Slider* slider = stuff->colorSlider ? stuff->colorSlider->slider.get() : nullptr;
    j["slider"] = slider ? slider->value() : 0.0f;
    j["isConfirmStuffPanelReady"] = stuff->isConfirmStuffPanelReady;
    return j;
}

}  // namespace Korvane::Tessalon
