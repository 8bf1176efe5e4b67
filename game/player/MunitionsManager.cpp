#include "game/player/MunitionsManager.h"

namespace Korvane::Tessalon {

void MunitionsManager::uiBtnArme001_onClick() { SetCurrentWeapon(ArmeEnum::Arme_001); }

void MunitionsManager::SetCurrentWeapon(ArmeEnum type) {
    if (type != ArmeEnum::Arme_003) StopFlammes();
    currentWeapon = type;
}

void MunitionsManager::StopFlammes() { flammesOn = false; }

}  // namespace Korvane::Tessalon
