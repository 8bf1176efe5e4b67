#include "game/level/SpriteFactory.h"

#include "game/core/BonusEnum.h"
#include "game/core/MouchesEnum.h"

namespace Korvane::Tessalon {

int SpriteFactory::GetInitialLoadingEventsNumber() const {
    // One texture per fly kind and bonus kind, and three weapon-load pictures.
    return EnumCount<MouchesEnum>() + EnumCount<BonusEnum>() + 3;
}

}  // namespace Korvane::Tessalon
