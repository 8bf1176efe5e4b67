/*
 * Builds the fixed tables that give each key, mouse element and gamepad element an id, a name and
 * label keys. The three Make functions fill one list per controller type, and Tables holds them
 * together with an index from key code to keyboard entry. The tables are built once, on the first
 * lookup, and stay unchanged, so the pointers and references handed out remain valid while the
 * program runs normally. DisplayName then turns an entry and an axis range into text.
 */
#include "engine/input/ElementIdentifiers.h"

#include <SDL.h>

#include <map>

#include "engine/input/GamepadTemplate.h"

namespace engine {
namespace {

// The ids are written out rather than derived from position, and they have gaps, such as from 71
// to 89. Lookups therefore compare ids and must not use one as an index.
std::vector<ElementIdentifier> MakeKeyboard() {
    std::vector<ElementIdentifier> v;
    auto add = [&](int id, const char* name, int32_t code, const char* label = "") {
        ElementIdentifier e;
        e.id = id;
        e.name = name;
        e.type = ElementType::Button;
        e.keyCode = code;
        // A key without a label gets an empty labelKey; "SPACE" gives "key.SPACE".
        e.labelKey = *label ? std::string("key.") + label : std::string();
        v.push_back(e);
    };
    static const char* letters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                      "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // SDL's codes for letters and digits are their ASCII values and so run in sequence: i = 2
    // gives id 3, "C" and SDLK_c.
    for (int i = 0; i < 26; ++i) add(1 + i, letters[i], SDLK_a + i);
    for (int i = 0; i < 10; ++i) add(27 + i, digits[i], SDLK_0 + i);
    static const char* pads[10] = {"Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4",
                                   "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9"};
    // Listed one by one because SDL places keypad 0 after keypad 9, so adding i to SDLK_KP_0 would
    // give wrong keys.
    const int32_t padCodes[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                  SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
    for (int i = 0; i < 10; ++i) add(37 + i, pads[i], padCodes[i]);
    add(47, "Keypad Period", SDLK_KP_PERIOD);
    add(48, "Keypad Divide", SDLK_KP_DIVIDE);
    add(49, "Keypad Multiply", SDLK_KP_MULTIPLY);
    add(50, "Keypad Minus", SDLK_KP_MINUS);
    add(51, "Keypad Plus", SDLK_KP_PLUS);
    add(52, "Keypad Enter", SDLK_KP_ENTER, "KEYPAD_ENTER");
    add(53, "Keypad Equals", SDLK_KP_EQUALS);
    add(54, "Space", SDLK_SPACE, "SPACE");
    add(55, "Backspace", SDLK_BACKSPACE, "BACKSPACE");
    add(56, "Tab", SDLK_TAB, "TAB");
    add(57, "Clear", SDLK_CLEAR);
    // The label need not follow the name: Return uses "key.ENTER".
    add(58, "Return", SDLK_RETURN, "ENTER");
    add(59, "Pause", SDLK_PAUSE);
    add(60, "Escape", SDLK_ESCAPE, "ESCAPE");
    add(61, "Quote", SDLK_QUOTE);
    add(62, "Comma", SDLK_COMMA);
    add(63, "Minus", SDLK_MINUS);
    add(64, "Period", SDLK_PERIOD);
    add(65, "Slash", SDLK_SLASH);
    add(66, "Semicolon", SDLK_SEMICOLON);
    add(67, "Equals", SDLK_EQUALS);
    add(68, "Left Bracket", SDLK_LEFTBRACKET);
    add(69, "Backslash", SDLK_BACKSLASH);
    add(70, "Right Bracket", SDLK_RIGHTBRACKET);
    add(71, "Back Quote", SDLK_BACKQUOTE);
    add(89, "Up Arrow", SDLK_UP, "UP_ARROW");
    add(90, "Down Arrow", SDLK_DOWN, "DOWN_ARROW");
    add(91, "Right Arrow", SDLK_RIGHT, "RIGHT_ARROW");
    add(92, "Left Arrow", SDLK_LEFT, "LEFT_ARROW");
    add(93, "Insert", SDLK_INSERT);
    add(94, "Home", SDLK_HOME);
    add(95, "End", SDLK_END);
    add(96, "Page Up", SDLK_PAGEUP);
    add(97, "Page Down", SDLK_PAGEDOWN);
    const int32_t fkeys[12] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                               SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
    static const char* fnames[12] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    // F1 to F12 take ids 98 to 109.
    for (int i = 0; i < 12; ++i) add(98 + i, fnames[i], fkeys[i]);
    add(113, "Num Lock", SDLK_NUMLOCKCLEAR);
    add(114, "Caps Lock", SDLK_CAPSLOCK);
    add(115, "Scroll Lock", SDLK_SCROLLLOCK);
    // Of the shift, control and alt pairs only the left key has a label key; the right one leaves
    // it empty.
    add(116, "Right Shift", SDLK_RSHIFT);
    add(117, "Left Shift", SDLK_LSHIFT, "MAJ");
    add(118, "Right Control", SDLK_RCTRL);
    add(119, "Left Control", SDLK_LCTRL, "CTRL");
    add(120, "Right Alt", SDLK_RALT);
    add(121, "Left Alt", SDLK_LALT, "ALT");
    add(122, "Right Command", SDLK_RGUI);
    add(123, "Left Command", SDLK_LGUI);
    add(124, "Menu", SDLK_MENU);
    add(125, "Print Screen", SDLK_PRINTSCREEN);
    add(126, "Delete", SDLK_DELETE);
    return v;
}

// Mouse ids begin at 0 and overlap those of the keyboard, so an id has meaning only together with
// its controller type.
std::vector<ElementIdentifier> MakeMouse() {
    std::vector<ElementIdentifier> v;
    auto add = [&](int id, const char* name, ElementType t, const char* label, const char* pos = "",
                   const char* neg = "", const char* posLabel = "", const char* negLabel = "") {
        ElementIdentifier e;
        e.id = id;
        e.name = name;
        e.type = t;
        // Unlike on the keyboard, the prefix is added without a check, so each mouse element needs
        // a label.
        e.labelKey = std::string("mouse.") + label;
        e.positiveName = pos;
        e.negativeName = neg;
        e.positiveLabelKey = *posLabel ? std::string("mouse.") + posLabel : std::string();
        e.negativeLabelKey = *negLabel ? std::string("mouse.") + negLabel : std::string();
        v.push_back(e);
    };
    // The movement axes name their two directions but give them no label keys, while both wheel
    // axes have label keys for each direction.
    add(0, "Mouse Horizontal", ElementType::Axis, "MOUSE_MOVE_HORIZONTAL", "Mouse Right", "Mouse Left");
    add(1, "Mouse Vertical", ElementType::Axis, "MOUSE_MOVE_VERTICAL", "Mouse Up", "Mouse Down");
    add(2, "Mouse Wheel", ElementType::Axis, "MOUSE_WHEEL", "Mouse Wheel Up", "Mouse Wheel Down", "MOUSE_WHEEL_UP",
        "MOUSE_WHEEL_DOWN");
    add(3, "Left Mouse Button", ElementType::Button, "MOUSE_LEFT_BUTTON");
    add(4, "Right Mouse Button", ElementType::Button, "MOUSE_RIGHT_BUTTON");
    add(5, "Middle Mouse Button", ElementType::Button, "MOUSE_MIDDLE_BUTTON");
    add(6, "Mouse Button 4", ElementType::Button, "MOUSE_BTN_4");
    add(7, "Mouse Button 5", ElementType::Button, "MOUSE_BTN_5");
    add(8, "Mouse Button 6", ElementType::Button, "MOUSE_BTN_6");
    add(9, "Mouse Button 7", ElementType::Button, "MOUSE_BTN_7");
    add(10, "Mouse Wheel Horizontal", ElementType::Axis, "MOUSE_WHEEL_HORIZONTAL", "Mouse Wheel Right",
        "Mouse Wheel Left", "MOUSE_WHEEL_RIGHT", "MOUSE_WHEEL_LEFT");
    return v;
}

// Copies the gamepad template, so ids and names here follow it and a change there carries over.
std::vector<ElementIdentifier> MakeJoystick() {
    std::vector<ElementIdentifier> v;
    for (auto& t : GamepadTemplate::Elements()) {
        ElementIdentifier e;
        e.id = t.id;
        e.name = t.name;
        e.type = t.type;
        e.positiveName = t.positiveName;
        e.negativeName = t.negativeName;
        // Built from widgetName rather than the displayed name, so a new name leaves the label
        // keys alone.
        e.labelKey = "element." + t.widgetName;
        // Only axes have halves: a widget called "stick" would give "element.stick.positive" and
        // "element.stick.negative".
        if (t.type == ElementType::Axis) {
            e.positiveLabelKey = e.labelKey + ".positive";
            e.negativeLabelKey = e.labelKey + ".negative";
        }
        v.push_back(e);
    }
    return v;
}

// byKey points into the keyboard vector, so that vector must not change after construction. A copy
// of Tables would keep pointing into the original.
struct Tables {
    // These initializers run before the constructor body, so keyboard is complete when byKey takes
    // addresses from it. The last list, none, stays empty.
    std::vector<ElementIdentifier> keyboard = MakeKeyboard(), mouse = MakeMouse(), joystick = MakeJoystick(), none;
    std::map<int32_t, const ElementIdentifier*> byKey;
    Tables() {
        for (auto& e : keyboard) byKey[e.keyCode] = &e;
    }
};

// A local static is built on first use, and the language makes that happen once even if several
// threads arrive together.
const Tables& tables() {
    static const Tables t;
    return t;
}
}  // namespace

const std::vector<ElementIdentifier>& ElementIdentifiers::Of(ControllerType type) {
    switch (type) {
        case ControllerType::Keyboard:
            return tables().keyboard;
        case ControllerType::Mouse:
            return tables().mouse;
        case ControllerType::Joystick:
            return tables().joystick;
        default:
            // Other types get an empty list, so the searches below need no special case and return
            // nullptr.
            return tables().none;
    }
}

// Id 3 is the key C for the keyboard but the left button for the mouse, hence the type argument.
const ElementIdentifier* ElementIdentifiers::Find(ControllerType type, int id) {
    for (auto& e : Of(type))
        if (e.id == id) return &e;
    return nullptr;
}

// Compares the whole name with its case: "space" does not find "Space".
const ElementIdentifier* ElementIdentifiers::FindByName(ControllerType type, const std::string& name) {
    for (auto& e : Of(type))
        if (e.name == name) return &e;
    return nullptr;
}

// Covers the keyboard only; a key code outside the table gives nullptr.
const ElementIdentifier* ElementIdentifiers::FindByKeyCode(int32_t keyCode) {
    auto it = tables().byKey.find(keyCode);
    return it == tables().byKey.end() ? nullptr : it->second;
}

// For the mouse wheel the full range gives "Mouse Wheel" and the positive half "Mouse Wheel Up".
// Buttons ignore the range.
std::string ElementIdentifiers::DisplayName(const ElementIdentifier& e, AxisRange range) {
    if (e.type != ElementType::Axis || range == AxisRange::Full) return e.name;
    const std::string& half = range == AxisRange::Positive ? e.positiveName : e.negativeName;
    // An axis without a name for the half falls back to its own name with a sign, such as "X +"
    // for an axis named X.
    return half.empty() ? e.name + (range == AxisRange::Positive ? " +" : " -") : half;
}

}  // namespace engine
