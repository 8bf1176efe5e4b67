#pragma once
// The bindings' text: a bindings file read into actions, categories and default maps, and one binding read from or
// written to its JSON form (the player's stored maps use it too).
#include <map>
#include <string>

#include "engine/core/Json.h"
#include "engine/input/InputManager.h"

namespace engine {

class InputBindings {
public:
    // The parsed form of a bindings file; false (with why) when it is not one.
    static bool ParseConfiguration(const std::string& text, InputConfiguration& out, std::string& why);
    // One binding of a controller type; false (with why) for an unknown action or element or a bad field.
    static bool ParseBinding(const Json& j, ControllerType type, const std::map<std::string, int>& actionIds,
                             ActionElementMap& out, std::string& why);
    static Json WriteBinding(const ActionElementMap& m);
    // "keyboard", "mouse", "joystick": the maps' keys in a file.
    static const char* ControllerKey(ControllerType type);
};

}  // namespace engine
