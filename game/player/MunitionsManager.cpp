#include "game/player/MunitionsManager.h"

#include <algorithm>

namespace Korvane::Tessalon {

void MunitionsManager::uiBtnArme001_onClick() { SetCurrentWeapon(ArmeEnum::Arme_001); }

void MunitionsManager::SetCurrentWeapon(ArmeEnum type) {
    if (type != ArmeEnum::Arme_003) StopFlammes();
    currentWeapon = type;
}

int32_t* MunitionsManager::Stock(ArmeEnum arme) {
    switch (arme) {
        case ArmeEnum::Arme_002: return &nbMunitions002;
        case ArmeEnum::Arme_003: return &nbMunitions003;
        case ArmeEnum::Arme_004: return &nbMunitions004;
        case ArmeEnum::Arme_005: return &nbMunitions005;
        case ArmeEnum::Arme_BombPackante: return &nbBombPackantes;
        default: return nullptr;
    }
}

void MunitionsManager::AddMunitions(ArmeEnum arme, int qte) {
    if (int32_t* count = Stock(arme)) *count = std::clamp(*count + qte, 0, 999);
}

void MunitionsManager::RemoveMunitions(ArmeEnum arme, int qte) {
    if (int32_t* count = Stock(arme)) *count = std::clamp(*count - qte, 0, 999);
}

void MunitionsManager::StopFlammes() { flammesOn = false; }

}  // namespace Korvane::Tessalon
