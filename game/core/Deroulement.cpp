/*
 * Gives the loading bar a fixed count of 15 events.
 */
#include "game/core/Deroulement.h"

namespace Korvane::Tessalon {

int Deroulement::GetInitialLoadingEventsNumber() const {
    return 15;
}

}  // namespace Korvane::Tessalon
