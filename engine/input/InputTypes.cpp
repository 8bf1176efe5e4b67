/*
 * Turns a controller kind into a fixed string literal that nobody has to free; a value outside the
 * enum reads as "Custom".
 */
#include "engine/input/InputTypes.h"

namespace engine {

const char* ControllerTypeName(ControllerType t) {
    switch (t) {
        case ControllerType::Keyboard:
            return "Keyboard";
        case ControllerType::Mouse:
            return "Mouse";
        case ControllerType::Joystick:
            return "Joystick";
        case ControllerType::Custom:
            return "Custom";
    }
    return "Custom";
}

}  // namespace engine
