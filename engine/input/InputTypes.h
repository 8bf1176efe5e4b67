#pragma once
// Small value types shared by the input module: kinds of controller and element, axis halves, listeners.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class ControllerType { Keyboard, Mouse, Joystick, Custom };
enum class ElementType { Axis, Button };
enum class AxisRange { Full, Positive, Negative };
enum class Pole { Positive, Negative };  // which side of an action a binding pushes
enum class InputActionType { Axis, Button };

// Modifier keys a keyboard binding may require (left or right key of each).
namespace ModifierKeys {
constexpr int None = 0, Shift = 1, Control = 2, Alt = 4;
}

const char* ControllerTypeName(ControllerType t);  // "Keyboard", "Mouse", "Joystick", "Custom"

// One element of a controller as the maps know it: the id that bindings store and the names shown for it.
struct ElementIdentifier {
    int id = -1;
    std::string name;          // "Space", "Left Button", "Right Trigger"
    std::string positiveName;  // an axis' halves, for example "Left Stick Right"
    std::string negativeName;
    ElementType type = ElementType::Button;
    std::string labelKey;  // member of the label set that names it ("key.SPACE", "element.rightTrigger")
    std::string positiveLabelKey, negativeLabelKey;
    int32_t keyCode = 0;  // keyboard elements: the key
};

// A list of listeners; Add gives a token for Remove.
template <class Args>
class InputEvent {
public:
    using Listener = std::function<void(const Args&)>;
    int Add(Listener l) {
        listeners_.emplace_back(++next_, std::move(l));
        return next_;
    }
    void Remove(int token) {
        std::erase_if(listeners_, [token](auto& p) { return p.first == token; });
    }
    void Invoke(const Args& a) const {
        auto copy = listeners_;  // a listener may unsubscribe while called
        for (auto& [t, l] : copy) l(a);
    }
    size_t size() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 0;
};

}  // namespace engine
