#pragma once
// An on/off selectable; its graphic (a check mark) shows when on. In a ToggleGroup, one is on at a time.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable> {
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Press() override;
    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnEnable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool isOn_ = false;
};

}  // namespace engine
