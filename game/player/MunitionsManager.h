#pragma once
// The weapons manager: the current weapon and the ammunition stocks.
#include <cstdint>

#include "game/core/ArmeEnum.h"
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class MunitionsManager : public Singleton<MunitionsManager> {
public:
    // Stocks, 0 to 999. Arme_001 has no count; 005 is the explosive bombs.
    int32_t nbMunitions002 = 0;
    int32_t nbMunitions003 = 0;
    int32_t nbMunitions004 = 0;
    int32_t nbMunitions005 = 0;
    int32_t nbBombPackantes = 0;

    ArmeEnum currentWeapon = ArmeEnum::Arme_001;
    bool flammesOn = false;  // the flame thrower is burning

    // The basic gun's button: it is always available.
    void uiBtnArme001_onClick();
    void SetCurrentWeapon(ArmeEnum type);
    // Counts stay within 0 to 999; Arme_001 and unknown types have no count.
    void AddMunitions(ArmeEnum arme, int qte);
    void RemoveMunitions(ArmeEnum arme, int qte);
    int32_t* Stock(ArmeEnum arme);
    void StopFlammes();
};

}  // namespace Korvane::Tessalon
