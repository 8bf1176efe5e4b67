#pragma once
// The texts of the control-remapping screen in the player's language: the engine's label set ("FrenchLabels" or
// "EnglishLabels") for the screen, the controllers and their elements, and the game's own text tables for the
// names of the actions, so an action reads the same on the remapping screen, the controls diagram and the table.
#include <memory>
#include <string>

#include "engine/input/InputLanguageData.h"

namespace Korvane::Tessalon {

class ControlsLanguageData : public engine::InputLanguageData {
public:
    using engine::InputLanguageData::InputLanguageData;

    // Player, controller, element, category and layout names, and their argument errors, are the label set's.
    // The action's name, localised; the label set's when the text tables do not know it (or are not read yet).
    std::string GetActionName(int actionId) const override;
    // An axis half: its own descriptive name when it has one, else the action's name followed by " +" or " -".
    std::string GetActionName(int actionId, engine::AxisRange axisRange) const override;

    // The localised text of a key, or fallback while the tables are not read or lack it.
    static std::string Localized(const std::string& key, const std::string& fallback);
};

}  // namespace Korvane::Tessalon
