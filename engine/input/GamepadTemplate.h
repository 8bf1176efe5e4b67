#pragma once
// The standard gamepad of 23 elements with fixed ids. Every pad SDL maps as a game controller has it, so a
// joystick's element ids are the template's ids and bindings carry over from one pad model to another.
#include <string>
#include <vector>

#include "engine/input/InputTypes.h"

namespace engine {

struct ActionElementMap;

struct TemplateElement {
    int id = -1;
    std::string name;        // "Left Stick X"
    std::string widgetName;  // "leftStickX": the diagram widget and label-set member it goes with
    ElementType type = ElementType::Button;
    std::string positiveName, negativeName;
    int sdlAxis = -1, sdlButton = -1;  // SDL game-controller axis or button read for it
    bool invert = false;               // SDL's stick y grows downwards; ours grows upwards
    float deadZone = 0;                // axes: values inside it read 0
};

// What a binding reaches on the template: an element, and for axes the whole axis or one half.
struct TemplateElementTarget {
    int elementId = -1;
    AxisRange range = AxisRange::Full;
    ElementType type = ElementType::Button;
    bool operator==(const TemplateElementTarget&) const = default;
};

class GamepadTemplate {
public:
    static constexpr int kElementCount = 23;
    static const std::vector<TemplateElement>& Elements();
    static const TemplateElement* GetElement(int id);
    // The targets a joystick binding reaches (cleared first); none for other controllers or unknown ids.
    static int GetElementTargets(const ActionElementMap& map, std::vector<TemplateElementTarget>& out);
};

}  // namespace engine
