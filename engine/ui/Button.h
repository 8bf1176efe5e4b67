#pragma once
// A selectable that calls its listeners when clicked, submitted or clicked by automation.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Cloneable<Button, Selectable> {
public:
    UiEvent<> onClick;

    void Press() override;
    void OnPointerClick(const PointerEventData&) override { Press(); }
};

}  // namespace engine
