#pragma once
#include <cstdint>

namespace Korvane::Tessalon {

// The elements of a gamepad; dpad is the whole cross, dpad_active one pressed direction.
enum class ControllerMapperJoystickElementsIdentifiersEnum : int32_t {
    none = -1,
    left_stick,
    left_stick_x,
    left_stick_y,
    left_stick_button,
    right_stick,
    right_stick_x,
    right_stick_y,
    right_stick_button,
    dpad,
    dpad_active,
    dpad_up,
    dpad_down,
    dpad_left,
    dpad_right,
    action_bottom_row_1,
    action_bottom_row_2,
    action_bottom_row_3,
    action_top_row_1,
    action_top_row_2,
    action_top_row_3,
    left_shoulder,
    right_shoulder,
    left_trigger,
    right_trigger,
    center1,
    center2,
    center3,
};

}  // namespace Korvane::Tessalon
