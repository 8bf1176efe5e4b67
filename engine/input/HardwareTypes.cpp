/*
 * Maps what SDL reports of a pad to a hardware-type identifier, and keeps the table of models that
 * can be plugged in as virtual pads. Identify tests vendor and product before the SDL type, so a
 * listed id pair wins over whatever type SDL chose.
 */
#include "engine/input/HardwareTypes.h"

#include <SDL.h>

namespace engine {

std::string HardwareTypes::Identify(int type, uint16_t vendor, uint16_t product) {
    // SDL reports the SF30 Pro and its SN30 twin as Switch or Xbox pads depending on mode; they have their own look.
    if (vendor == 0x2dc8 && (product == 0x6000 || product == 0x6100 || product == 0x6001 || product == 0x6101))
        return k8BitDoSF30Pro;
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360:
            return kXbox360;
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return kXboxOne;
        case SDL_CONTROLLER_TYPE_PS3:
            // The type alone can't separate the two looks: 0x054c with 0x0268 gives kDualShock3,
            // while 0x0e6f with 0x0214 gives the compatible one.
            return vendor == 0x054c && product == 0x0268 ? kDualShock3 : kDualShock3Compatible;
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return kDualShock4;  // same face symbols and layout
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return kSwitchPro;
        default:
            return kUnknown;
    }
}

const std::vector<HardwareTypes::PadModel>& HardwareTypes::Models() {
    // Names must stay distinct as well as keys, since input automation finds a plugged virtual pad
    // by its model's name.
    static const std::vector<PadModel> m = {
        {"xbox360", "Xbox 360 Controller", 0x045e, 0x028e},
        {"xboxone", "Xbox One Controller", 0x045e, 0x02ea},
        {"ps3", "PS3 Controller", 0x054c, 0x0268},
        {"ps3compatible", "PS3 Compatible Controller", 0x0e6f, 0x0214},
        {"ps4", "PS4 Controller", 0x054c, 0x09cc},
        {"ps5", "PS5 Controller", 0x054c, 0x0ce6},
        {"switch", "Nintendo Switch Pro Controller", 0x057e, 0x2009},
        {"sf30pro", "8BitDo SF30 Pro", 0x2dc8, 0x6000},
        {"unknown", "Generic Gamepad", 0, 0},
    };
    return m;
}

// Exact, case-sensitive match; null for an unknown key.
const HardwareTypes::PadModel* HardwareTypes::FindModel(const std::string& key) {
    for (auto& m : Models())
        if (m.key == key) return &m;
    return nullptr;
}

}  // namespace engine
