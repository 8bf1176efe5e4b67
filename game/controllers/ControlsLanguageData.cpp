/*
 * Names input actions in the player's language by looking up the action's own text key and falling
 * back to the label set of the base class. Both GetActionName overloads first check the id through
 * ActionOrThrow, so an unknown id throws std::invalid_argument before any text is looked up.
 */
#include "game/controllers/ControlsLanguageData.h"

#include <stdexcept>

#include "engine/input/InputManager.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {
namespace {
const engine::InputAction& ActionOrThrow(int actionId) {
    const engine::InputAction* a = engine::InputManager::Get().GetAction(actionId);
    if (!a) throw std::invalid_argument("Invalid action id: " + std::to_string(actionId));
    return *a;
}
}  // namespace

std::string ControlsLanguageData::Localized(const std::string& key, const std::string& fallback) {
    LocalizationManager* texts = LocalizationManager::Instance();
    if (!texts || key.empty()) return fallback;
    std::string value = texts->GetLocalizedValue(key);
    // The text manager can answer an unknown key with its missingTextString, so that value counts
    // as a miss just like an empty one.
    return value.empty() || value == texts->missingTextString ? fallback : value;
}

std::string ControlsLanguageData::GetActionName(int actionId) const {
    const engine::InputAction& a = ActionOrThrow(actionId);
    return Localized(a.name, InputLanguageData::GetActionName(actionId));
}

std::string ControlsLanguageData::GetActionName(int actionId, engine::AxisRange axisRange) const {
    const engine::InputAction& a = ActionOrThrow(actionId);
    // A full range has no side, so it takes the plain name; past this point anything but Positive
    // is treated as the negative half.
    if (axisRange == engine::AxisRange::Full) return GetActionName(actionId);
    const bool positive = axisRange == engine::AxisRange::Positive;
    const std::string& side = positive ? a.positiveDescriptiveName : a.negativeDescriptiveName;
    if (!side.empty()) return Localized(side, InputLanguageData::GetActionName(actionId, axisRange));
    return GetActionName(actionId) + (positive ? " +" : " -");
}

}  // namespace Korvane::Tessalon
