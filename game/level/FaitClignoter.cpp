/*
 * Counts updates up to the toggle; with no target the count still starts again from zero.
 */
#include "game/level/FaitClignoter.h"

namespace Korvane::Tessalon {

void FaitClignoter::Update() {
    if (counter == 6) {
        if (engine::SceneObject* target = doitClignoter.get()) target->SetActive(!target->activeSelf());
        counter = 0;
    } else {
        ++counter;
    }
}

}  // namespace Korvane::Tessalon
