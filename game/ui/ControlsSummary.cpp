/*
 * Fills a table with each action's name and what is bound to it. Refresh walks the rows, asks
 * Bindings once for the gamepad and once for keyboard and mouse together, and writes a dash where
 * nothing is found. Bindings reads player 0's enabled maps of the "Default" category and joins at
 * most two distinct names. Update repeats Refresh every thirtieth frame, so changes arrive by
 * polling and need no event.
 */
#include "game/ui/ControlsSummary.h"

#include <algorithm>
#include <utility>

#include "engine/input/ElementIdentifiers.h"
#include "engine/input/InputLanguageData.h"
#include "engine/input/InputManager.h"
#include "engine/input/Player.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {
namespace {
// The mouse's long names, cut to fit the panel's columns.
std::string Short(std::string name) {
    // Each pair replaces its first match only: "Left Mouse Button" becomes "Left Click" and "Mouse
    // Wheel Up" becomes "Wheel Up". A name that starts with "Mouse Button" stays whole, as the
    // first pattern needs the leading space.
    for (const auto& [from, to] :
         {std::pair<const char*, const char*>{" Mouse Button", " Click"}, {"Mouse Wheel", "Wheel"}}) {
        const size_t at = name.find(from);
        if (at != std::string::npos) name.replace(at, std::string(from).size(), to);
    }
    return name;
}
}  // namespace

const std::vector<std::string>& ControlsSummary::Actions() {
    // In pairs, as the table's two columns show them side by side.
    static const std::vector<std::string> actions = {
        "Move Horizontal", "Move Vertical", "Aim Horizontal", "Aim Vertical", "Fire",        "Aim",
        "Dodge",           "Jump",          "Fury",           "Bomb",         "Next Weapon", "Previous Weapon",
        "Weapon1",         "Weapon2",       "Weapon3",        "Weapon4",      "Bonus1",      "Bonus2",
        "Bonus3",          "Bonus4",        "Pause"};
    return actions;
}

std::string ControlsSummary::Bindings(const std::string& action, const std::vector<engine::ControllerType>& types,
                                      std::shared_ptr<const engine::LabelSet> labels) {
    const engine::InputLanguageData language(std::move(labels));
    engine::InputManager& input = engine::InputManager::Get();
    const engine::InputAction* a = input.GetAction(action);
    // The player is fetched only once input is ready; until then the result is empty, as it is for
    // an unknown action.
    engine::Player* player = input.isReady() ? engine::InputManager::GetPlayer(0) : nullptr;
    if (!a || !player) return {};
    std::vector<std::string> names;
    for (engine::ControllerType type : types)
        for (const engine::ControllerMap* map : player->GetMaps(type)) {
            if (!map || !map->enabled || map->categoryName != "Default") continue;
            for (const engine::ActionElementMap* em : map->ElementMapsWithAction(a->id)) {
                const engine::ElementIdentifier* e = engine::ElementIdentifiers::Find(type, em->elementIdentifierId);
                // An element that the controller type's table does not know falls back to the name
                // stored in the binding itself.
                std::string name = Short(e ? language.GetElementIdentifierName(type, e->id, em->axisRange)
                                           : em->elementIdentifierName);
                // Compared after shortening, so an element bound in two maps, or two elements with
                // the same short name, take one place.
                if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
            }
        }
    std::string text;
    // Names "W", "Up" and "Z" give "W / Up". They stand in the order of the types passed, so with
    // the keyboard first a mouse name shows only when fewer than two keys are bound.
    for (size_t i = 0; i < names.size() && i < 2; ++i) text += (i ? " / " : "") + names[i];
    return text;
}

void ControlsSummary::Refresh() {
    using engine::ControllerType;
    LocalizationManager* texts = LocalizationManager::Instance();
    auto set = [](const engine::Ref<engine::Text>& text, const std::string& value) {
        if (text && text->text != value) text->text = value;
    };
    for (Row& row : rows) {
        // Without a localization manager, or with an empty translation, the row shows the action's
        // own identifier.
        std::string name = texts ? texts->GetLocalizedValue(row.action) : std::string();
        set(row.name, name.empty() ? row.action : name);
        std::shared_ptr<const engine::LabelSet> labels = texts ? texts->controlmapperLabels : nullptr;
        const std::string pad = Bindings(row.action, {ControllerType::Joystick}, labels);
        std::string keys = Bindings(row.action, {ControllerType::Keyboard, ControllerType::Mouse}, labels);
        // With the keys and the mouse the crosshair follows the pointer while aiming.
        if (keys.empty() && (row.action == "Aim Horizontal" || row.action == "Aim Vertical") && texts)
            keys = texts->GetLocalizedValue("LBL_MOUSE_POINTER");
        set(row.pad, pad.empty() ? "-" : pad);
        set(row.keys, keys.empty() ? "-" : keys);
    }
}

// Counts frames, not time: thirty frames are half a second at 60 frames a second, and longer at a
// lower rate.
void ControlsSummary::Update() {
    // Twice a second is soon enough after a remap or a change of language.
    if (++frames_ % 30 == 0) Refresh();
}

}  // namespace Korvane::Tessalon
