/*
 * Resolves controller, key and mouse identifiers into element enumerations and picture names,
 * using maps that a single Tables object fills in its constructor. The dict functions hand out
 * references to those maps, and the first call to any of them builds the object. The three lookup
 * functions search the maps and answer a miss with a default instead of an error: the Xbox 360
 * kind for an identifier, an empty string for a picture. ControlsTemplateUI relies on the same
 * template ids and key codes, so the two have to stay in step.
 */
#include "game/controllers/ControllerMapperLookupTable.h"

#include <array>
#include <cstdio>

namespace Korvane::Tessalon {
namespace {
using K = ControllerMapperTypesAndJoysticksEnum;
using E = ControllerMapperJoystickElementsIdentifiersEnum;
using M = ControllerMapperKeyboardOrMouseElementsIdentifiersEnum;

// The 24 picture rows, in table order, for the kinds that have pictures.
constexpr std::array<E, 24> kRows = {
    E::left_stick,
    E::left_stick_x,
    E::left_stick_y,
    E::left_stick_button,
    E::right_stick,
    E::right_stick_x,
    E::right_stick_y,
    E::right_stick_button,
    E::dpad,
    E::dpad_active,
    E::dpad_up,
    E::dpad_right,
    E::dpad_down,
    E::dpad_left,
    E::action_bottom_row_1,
    E::action_bottom_row_2,
    E::action_top_row_1,
    E::action_top_row_2,
    E::left_shoulder,
    E::right_shoulder,
    E::left_trigger,
    E::right_trigger,
    E::center1,
    E::center2,
};

// A pad whose pictures all share one prefix; the face buttons and centre buttons differ per maker.
std::vector<std::pair<E, std::string>> Column(const std::string& p, std::array<const char*, 10> own) {
    // Fills the first 14 names, which match kRows up to dpad_left; the last ten stay empty until
    // the loop below. All four rows of a stick share one picture, so a click or a single axis is
    // drawn as the whole stick.
    std::array<std::string, 24> names = {p + "Left_Stick",  p + "Left_Stick",  p + "Left_Stick",  p + "Left_Stick",
                                         p + "Right_Stick", p + "Right_Stick", p + "Right_Stick", p + "Right_Stick",
                                         p + "Dpad",        p + "Dpad_Active", p + "Dpad_Up",     p + "Dpad_Right",
                                         p + "Dpad_Down",   p + "Dpad_Left"};
    // own[0] lands in row 14, action_bottom_row_1, and own[9] in row 23, center2: with the prefix
    // "PS4_", "Cross" becomes "PS4_Cross". A null entry has to be tested before the addition,
    // since appending a null char pointer is undefined; it leaves an empty picture name.
    for (size_t i = 0; i < own.size(); ++i) names[14 + i] = own[i] ? p + own[i] : std::string();
    std::vector<std::pair<E, std::string>> out;
    for (size_t i = 0; i < kRows.size(); ++i) out.emplace_back(kRows[i], names[i]);
    return out;
}
}  // namespace

struct ControllerMapperLookupTable::Tables {
    std::map<K, std::vector<std::string>> guids;
    std::map<K, std::vector<std::pair<E, std::string>>> joystickElements;
    std::map<int, E> templateIds;
    std::map<M, std::string> keyOrMousePictures;
    std::map<std::string, M> keymapCodes;

    // Several loops below cast consecutive integers to enumeration values, so they depend on the
    // order of those enumerations. A value inserted in the middle of a run would shift the
    // pictures or codes after it.
    Tables() {
        guids = {
            {K::Unknown_Controller, {"00000000-0000-0000-0000-000000000000"}},
            {K::Xbox_360_Controller, {"d74a350e-fe8b-4e9e-bbcd-efff16d34115"}},
            {K::Xbox_One_Controller, {"19002688-7406-4f4a-8340-8d25335406c8"}},
            {K::Sony_DualShock_3, {"c3ad3cad-c7cf-4ca8-8c2e-e3df8d9960bb", "71dfe6c8-9e81-428f-a58e-c7e664b7fbed"}},
            {K::Sony_DualShock_4, {"cd9718bf-a87a-44bc-8716-60a0def28a9f"}},
            {K::_8BitDo_SF30Pro, {"6d33fb97-9b0b-4100-a015-668acb50eeeb"}},
            {K::Nintendo_Switch_Pro_Controller, {"7bf3154b-9db8-4d52-950f-cd0eed8a5819"}},
        };

        // Face buttons, shoulders, triggers and centre buttons, in row order from action_bottom_row_1.
        joystickElements[K::Xbox_360_Controller] =
            Column("360_", {"A", "B", "X", "Y", "LB", "RB", "LT", "RT", "Back", "Start"});
        joystickElements[K::Xbox_One_Controller] =
            Column("XboxOne_", {"A", "B", "X", "Y", "LB", "RB", "LT", "RT", "Windows", "Menu"});
        joystickElements[K::Sony_DualShock_3] =
            Column("PS3_", {"Cross", "Circle", "Square", "Triangle", "L1", "R1", "L2", "R2", "Select", "Start"});
        joystickElements[K::Sony_DualShock_4] =
            Column("PS4_", {"Cross", "Circle", "Square", "Triangle", "L1", "R1", "L2", "R2", "Share", "Options"});
        // The rows stand for positions, not letters: action_bottom_row_1 is B here but A on the
        // Xbox pads.
        joystickElements[K::_8BitDo_SF30Pro] =
            Column("SF30Pro_", {"B", "A", "Y", "X", "L", "R", "L2", "R2", "Select", "Start"});
        joystickElements[K::_8BitDo_SF30ProPlus] =
            Column("SF30ProPlus_", {"B", "A", "Y", "X", "L", "R", "L2", "R2", "Select", "Start"});
        joystickElements[K::Nintendo_Switch_Pro_Controller] =
            Column("Switch_", {"B", "A", "Y", "X", "LB", "RB", "LT", "RT", "Minus", "Plus"});
        // The unknown pad: generic face pictures, Xbox 360 sticks, Xbox One cross, SF30 Pro shoulders.
        auto unknown = Column(
            "XboxOne_", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
        for (int i = 0; i < 8; ++i) unknown[size_t(i)].second = i < 4 ? "360_Left_Stick" : "360_Right_Stick";
        // Of the ten rows left empty by the null entries, only 14, 15, 18 and 19 get a picture.
        // Rows 16, 17 and 20 to 23 stay empty, so the upper face buttons, triggers and centre
        // buttons of an unknown pad have none.
        unknown[14].second = "circle-check";
        unknown[15].second = "circle-x";
        unknown[18].second = "SF30Pro_L";
        unknown[19].second = "SF30Pro_R";
        joystickElements[K::Unknown_Controller] = unknown;

        // The position in this array is the template element id, with the same numbering as the
        // table in ControlsTemplateUI::Awake: id 4 is action_bottom_row_1 and id 11 is
        // left_trigger. Each shoulder is followed by its own trigger, unlike in kRows.
        const E byTemplate[23] = {E::left_stick_x,
                                  E::left_stick_y,
                                  E::right_stick_x,
                                  E::right_stick_y,
                                  E::action_bottom_row_1,
                                  E::action_bottom_row_2,
                                  E::action_bottom_row_3,
                                  E::action_top_row_1,
                                  E::action_top_row_2,
                                  E::action_top_row_3,
                                  E::left_shoulder,
                                  E::left_trigger,
                                  E::right_shoulder,
                                  E::right_trigger,
                                  E::center1,
                                  E::center2,
                                  E::center3,
                                  E::left_stick_button,
                                  E::right_stick_button,
                                  E::dpad_up,
                                  E::dpad_right,
                                  E::dpad_down,
                                  E::dpad_left};
        for (int i = 0; i < 23; ++i) templateIds[i] = byTemplate[i];

        const char* mouse[] = {
            "Mouse_Move",       "Mouse_Move_Horizontal",  "Mouse_Move_Vertical", "Mouse_Left",
            "Mouse_Right",      "Mouse_Middle",           "Mouse_Wheel",         "Mouse_Wheel_Up",
            "Mouse_Wheel_Down", "Mouse_Wheel_Horizontal", "Mouse_Wheel_Left",    "Mouse_Wheel_Right"};
        for (int i = 0; i < 12; ++i) keyOrMousePictures[M(i)] = std::string("Keyboard_White_") + mouse[i];
        // These buttons have an entry but no picture; a caller gets the same empty string as for a
        // key missing from the map.
        for (int i = int(M::MOUSE_BTN_4); i <= int(M::MOUSE_BTN_7); ++i) keyOrMousePictures[M(i)] = "";
        const char* named[] = {"Esc",   "Enter_Alt", "Backspace_Alt", "Shift",       "Ctrl",     "Alt",
                               "Space", "Tab",       "Arrow_Left",    "Arrow_Right", "Arrow_Up", "Arrow_Down"};
        for (int i = 0; i < 12; ++i)
            keyOrMousePictures[M(int(M::ESCAPE) + i)] = std::string("Keyboard_White_") + named[i];
        // Digit d belongs to the value d - 1 places after KEY_1, so d = 3 pairs KEY_1 + 2 with
        // "Keyboard_White_3". KEY_0 is set by name below and so does not depend on its place in
        // the enumeration.
        for (int d = 1; d <= 9; ++d)
            keyOrMousePictures[M(int(M::KEY_1) + d - 1)] = "Keyboard_White_" + std::to_string(d);
        keyOrMousePictures[M::KEY_0] = "Keyboard_White_0";
        for (int c = 0; c < 26; ++c)
            keyOrMousePictures[M(int(M::KEY_A) + c)] = std::string("Keyboard_White_") + char('A' + c);

        // The index is the mouse element id, so id 3 gets the code "M003" and means the left
        // button. The order differs from that of the picture list above.
        const M mouseCodes[11] = {M::MOUSE_MOVE_HORIZONTAL, M::MOUSE_MOVE_VERTICAL,   M::MOUSE_WHEEL,
                                  M::MOUSE_LEFT_BUTTON,     M::MOUSE_RIGHT_BUTTON,    M::MOUSE_MIDDLE_BUTTON,
                                  M::MOUSE_BTN_4,           M::MOUSE_BTN_5,           M::MOUSE_BTN_6,
                                  M::MOUSE_BTN_7,           M::MOUSE_WHEEL_HORIZONTAL};
        auto code = [](char prefix, int id) {
            char buf[8];
            // Zero padding turns id 7 into "K007", and ControlsTemplateUI::BoundKeyOrMouse has to
            // format its search key the same way. Four characters and the terminator fit the
            // buffer.
            std::snprintf(buf, sizeof buf, "%c%03d", prefix, id);
            return std::string(buf);
        };
        for (int i = 0; i < 11; ++i) keymapCodes[code('M', i)] = mouseCodes[i];
        const std::pair<int, M> keys[] = {{60, M::ESCAPE},      {58, M::ENTER},    {55, M::BACKSPACE},
                                          {117, M::MAJ},        {119, M::CTRL},    {121, M::ALT},
                                          {54, M::SPACE},       {56, M::TAB},      {92, M::LEFT_ARROW},
                                          {91, M::RIGHT_ARROW}, {89, M::UP_ARROW}, {90, M::DOWN_ARROW}};
        for (auto& [id, m] : keys) keymapCodes[code('K', id)] = m;
        for (int c = 0; c < 26; ++c) keymapCodes[code('K', 1 + c)] = M(int(M::KEY_A) + c);
        // The digit 0 comes before 1 in these ids: K027 is 0, K028 is 1 and K036 is 9.
        keymapCodes[code('K', 27)] = M::KEY_0;
        for (int d = 1; d <= 9; ++d) keymapCodes[code('K', 27 + d)] = M(int(M::KEY_1) + d - 1);
    }
};

const ControllerMapperLookupTable::Tables& ControllerMapperLookupTable::tables() {
    // A local static is initialised once even if several threads make the first call, and
    // references to its maps stay valid until static objects are destroyed at exit.
    static const Tables t;
    return t;
}

const std::map<K, std::vector<std::string>>& ControllerMapperLookupTable::dictJoystickGUID() { return tables().guids; }

const std::map<K, std::vector<std::pair<E, std::string>>>&
ControllerMapperLookupTable::dictJoystickElementIdentifiers() {
    return tables().joystickElements;
}

const std::map<int, E>& ControllerMapperLookupTable::dictMapGamepadTemplateElementIdWithJoystickElementsIdentifiers() {
    return tables().templateIds;
}

const std::map<M, std::string>& ControllerMapperLookupTable::dictKeybordOrMouseElementIdentifiers() {
    return tables().keyOrMousePictures;
}

const std::map<std::string, M>& ControllerMapperLookupTable::dictMapKeymapIdentifiersWithKeybordOrMouseElementCustom() {
    return tables().keymapCodes;
}

// Compares the text exactly, so letter case and hyphens matter. If an identifier stood under two
// kinds, the one with the lower enumeration value would win.
K ControllerMapperLookupTable::GetJoystickFromGuid(const std::string& guid) {
    // std::map walks the kinds in ascending value order.
    for (auto& [kind, list] : dictJoystickGUID())
        for (auto& g : list)
            if (g == guid) return kind;
    return K::Xbox_360_Controller;
}

std::string ControllerMapperLookupTable::GetAssetNameFromJoystickButtonIdentifier(K joystick, E identifier) {
    // A kind without a column, such as Mouse or Steam_Controller, and an element without a row,
    // such as center3, both end in an empty string.
    auto it = dictJoystickElementIdentifiers().find(joystick);
    if (it == dictJoystickElementIdentifiers().end()) return {};
    for (auto& [element, picture] : it->second)
        if (element == identifier) return picture;
    return {};
}

std::string ControllerMapperLookupTable::GetAssetNameFromKeyboardOrMouseButtonIdentifier(M key) {
    auto it = dictKeybordOrMouseElementIdentifiers().find(key);
    return it == dictKeybordOrMouseElementIdentifiers().end() ? std::string() : it->second;
}

}  // namespace Korvane::Tessalon
