#pragma once
// Keeps one toggle of the group on; allowSwitchOff lets the last one be turned off.
#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    bool allowSwitchOff = false;
    // Called by a toggle of the group that turns on: the others turn off.
    void NotifyOn(Toggle* on);
    bool AnyOtherOn(const Toggle* t) const;
};

}  // namespace engine
