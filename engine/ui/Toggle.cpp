/*
 * Every change of state goes through Set, which updates the graphic, lets the group turn the
 * others off, and only then tells listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    graphic = graphic.Remapped(map);
    group = group.Remapped(map);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    UpdateGraphic();
    // isOn_ is already true here, and the others fire their own events even when notify is false.
    if (on && group) group->NotifyOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // In a group the last one on stays on unless the group allows none.
    if (isOn_ && group && !group->allowSwitchOff && !group->AnyOtherOn(this)) return;
    SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
    // Off means alpha 0: the graphic stays enabled and keeps its other colour channels.
    if (Graphic* g = graphic.get()) g->color.a = isOn_ ? 1.0f : 0.0f;
}

}  // namespace engine
