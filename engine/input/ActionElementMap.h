#pragma once
// One binding: an action, the controller element that drives it, and how.
#include <string>

#include "engine/input/InputTypes.h"

namespace engine {

struct ActionElementMap {
    int id = 0;  // unique within its map
    int actionId = -1;
    std::string actionName;  // the name the binding carries (the action's name)
    ControllerType controllerType = ControllerType::Keyboard;
    ElementType elementType = ElementType::Button;
    int elementIdentifierId = -1;
    std::string elementIdentifierName;
    AxisRange axisRange = AxisRange::Full;   // axes: the part of the element that drives the action
    Pole axisContribution = Pole::Positive;  // the side of the action it pushes
    bool invert = false;
    int32_t keyCode = 0;                    // keyboard
    int modifierKeys = ModifierKeys::None;  // keyboard: keys that must be held too

    bool SameElement(const ActionElementMap& o) const {
        return controllerType == o.controllerType && elementIdentifierId == o.elementIdentifierId &&
               axisRange == o.axisRange && modifierKeys == o.modifierKeys;
    }
};

}  // namespace engine
