#pragma once
// Freezes the menu while the control remapping screen is open, so presses meant for the remapping do not reach
// the buttons behind it.
#include "engine/core/Ref.h"
#include "engine/remap/ControlMapper.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/base/Singleton.h"

namespace Korvane::Tessalon {

class CanvasInteractableManager : public Singleton<CanvasInteractableManager> {
public:
    engine::Ref<engine::CanvasGroup> canvasMenu;
    engine::Ref<engine::ControlMapper> controlMapper;

    void Update() override;
};

}  // namespace Korvane::Tessalon
