#pragma once
// A named action the game reads: a button (pressed, held, released) or an axis with two sides.
#include <string>

#include "engine/input/InputTypes.h"

namespace engine {

struct InputAction {
    int id = -1;
    std::string name;  // "Fire", "Move Horizontal"
    std::string descriptiveName;
    std::string positiveDescriptiveName, negativeDescriptiveName;  // axis sides, may be empty
    InputActionType type = InputActionType::Button;
    int categoryId = 0;  // the map category it is bound in
    bool userAssignable = true;
};

struct InputMapCategory {
    int id = 0;
    std::string name;  // "Default", "UI"
    std::string descriptiveName;
};

struct InputLayout {
    int id = 0;
    std::string name;  // "Default"
    std::string descriptiveName;
};

}  // namespace engine
