#pragma once
#include <cstdint>

namespace Korvane::Tessalon {

// The kinds of controller the button pictures know how to draw.
enum class ControllerMapperTypesAndJoysticksEnum : int32_t {
    Unknown_Controller = 0,
    Mouse = 1,
    Keyboard = 2,
    Xbox_360_Controller = 3,
    Xbox_One_Controller = 4,
    Sony_DualShock_3 = 5,
    Sony_DualShock_4 = 6,
    _8BitDo_SF30Pro = 7,
    _8BitDo_SF30ProPlus = 8,
    Nintendo_Switch_Pro_Controller = 9,
    Steam_Controller = 10,
    iOS_MFi_Gamepad = 11,
    Standardized_Android_Gamepad = 12,
};

}  // namespace Korvane::Tessalon
