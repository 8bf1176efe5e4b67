#pragma once
// The element identifiers of the keyboard, the mouse and the gamepad template: the ids bindings store.
// Keyboard ids: letters A-Z 1-26, digits 0-9 27-36, Space 54, Backspace 55, Tab 56, Return 58, Escape 60,
// arrows up/down/right/left 89-92, left Shift/Ctrl/Alt 117/119/121. Mouse ids: 0 X, 1 Y, 2 wheel, 3 left,
// 4 right, 5 middle, 6-9 buttons 4-7, 10 horizontal wheel. Gamepad ids are the template's 0-22.
#include <string>
#include <vector>

#include "engine/input/InputTypes.h"

namespace engine {

class ElementIdentifiers {
public:
    static const std::vector<ElementIdentifier>& Of(ControllerType type);
    static const ElementIdentifier* Find(ControllerType type, int id);
    static const ElementIdentifier* FindByName(ControllerType type, const std::string& name);
    static const ElementIdentifier* FindByKeyCode(int32_t keyCode);
    // Shown for an axis half: "Mouse Wheel Up", "Left Stick Right"; the name itself for the full range.
    static std::string DisplayName(const ElementIdentifier& e, AxisRange range);
};

}  // namespace engine
