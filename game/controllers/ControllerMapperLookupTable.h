#pragma once
// Fixed tables behind the on-screen button pictures: which kind of pad a hardware-type identifier is, which
// picture shows an element of that kind, which picture shows a key or mouse element, and the translation of the
// input library's template and keyboard/mouse ids into the game's element enumerations.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/controllers/ControllerMapperJoystickElementsIdentifiersEnum.h"
#include "game/controllers/ControllerMapperKeyboardOrMouseElementsIdentifiersEnum.h"
#include "game/controllers/ControllerMapperTypesAndJoysticksEnum.h"

namespace Korvane::Tessalon {

class ControllerMapperLookupTable {
public:
    using JoystickKind = ControllerMapperTypesAndJoysticksEnum;
    using JoystickElement = ControllerMapperJoystickElementsIdentifiersEnum;
    using KeyOrMouseElement = ControllerMapperKeyboardOrMouseElementsIdentifiersEnum;

    // Built once on first use, never changed.
    static const std::map<JoystickKind, std::vector<std::string>>& dictJoystickGUID();
    static const std::map<JoystickKind, std::vector<std::pair<JoystickElement, std::string>>>&
    dictJoystickElementIdentifiers();
    static const std::map<int, JoystickElement>& dictMapGamepadTemplateElementIdWithJoystickElementsIdentifiers();
    static const std::map<KeyOrMouseElement, std::string>& dictKeybordOrMouseElementIdentifiers();
    static const std::map<std::string, KeyOrMouseElement>& dictMapKeymapIdentifiersWithKeybordOrMouseElementCustom();

    // An identifier nobody listed is drawn as an Xbox 360 pad; only the all-zero one is unknown.
    static JoystickKind GetJoystickFromGuid(const std::string& guid);
    static std::string GetAssetNameFromJoystickButtonIdentifier(JoystickKind joystick, JoystickElement identifier);
    static std::string GetAssetNameFromKeyboardOrMouseButtonIdentifier(KeyOrMouseElement key);

private:
    struct Tables;
    static const Tables& tables();
};

}  // namespace Korvane::Tessalon
