/*
 * Each frame sets the menu group's interactable flag to the opposite of the mapper's open state,
 * writing only on a change.
 */
#include "game/ui/CanvasInteractableManager.h"

namespace Korvane::Tessalon {

void CanvasInteractableManager::Update() {
    engine::ControlMapper* mapper = controlMapper.get();
    engine::CanvasGroup* menu = canvasMenu.get();
    if (!mapper || !menu) return;
    bool interactable = !mapper->isOpen();
    if (menu->interactable != interactable) menu->interactable = interactable;
}

}  // namespace Korvane::Tessalon
