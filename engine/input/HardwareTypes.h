#pragma once
// Hardware-type identifiers of the gamepad models we draw: ours to give, from what SDL reports of a pad (its
// controller type, vendor and product). An unknown model gets the all-zero identifier. Also the models that
// automation and tests can plug in as virtual pads.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class HardwareTypes {
public:
    static constexpr const char* kUnknown = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* kXbox360 = "d74a350e-fe8b-4e9e-bbcd-efff16d34115";
    static constexpr const char* kXboxOne = "19002688-7406-4f4a-8340-8d25335406c8";
    static constexpr const char* kDualShock3 = "c3ad3cad-c7cf-4ca8-8c2e-e3df8d9960bb";
    static constexpr const char* kDualShock3Compatible = "71dfe6c8-9e81-428f-a58e-c7e664b7fbed";
    static constexpr const char* kDualShock4 = "cd9718bf-a87a-44bc-8716-60a0def28a9f";
    static constexpr const char* k8BitDoSF30Pro = "6d33fb97-9b0b-4100-a015-668acb50eeeb";
    static constexpr const char* kSwitchPro = "7bf3154b-9db8-4d52-950f-cd0eed8a5819";

    // sdlControllerType is SDL_GameControllerType's value.
    static std::string Identify(int sdlControllerType, uint16_t vendor, uint16_t product);

    struct PadModel {
        std::string key;  // "ps4", "xbox360", ...
        std::string name;
        uint16_t vendor = 0, product = 0;
    };
    static const std::vector<PadModel>& Models();
    static const PadModel* FindModel(const std::string& key);
};

}  // namespace engine
