#pragma once
// The current weapon and how fast it may fire.
#include "game/core/base/ArmeEnum.h"

namespace Korvane::Tessalon {

struct Arme {
    ArmeEnum TypeArme = ArmeEnum::Arme_001;
    float Cadence = 0.4f;  // minimum real seconds between two shots
};

}  // namespace Korvane::Tessalon
