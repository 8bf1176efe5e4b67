/*
 * Members are found by scanning all selectables for toggles whose group is this one, so there is
 * no member list to maintain.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::NotifyOn(Toggle* on) {
    // Turning a toggle off never calls NotifyOn, so this does not recurse.
    for (Selectable* s : Selectable::all())
        if (auto* t = dynamic_cast<Toggle*>(s); t && t != on && t->group.get() == this && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyOtherOn(const Toggle* t) const {
    for (Selectable* s : Selectable::all())
        if (auto* o = dynamic_cast<Toggle*>(s); o && o != t && o->group.get() == this && o->isOn()) return true;
    return false;
}

}  // namespace engine
