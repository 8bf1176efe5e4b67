/*
 * Moves the event system's selection, doing nothing without an event system or when obj already
 * has it.
 */
#include "game/core/base/Ui.h"

#include "engine/ui/EventSystem.h"

namespace Korvane::Tessalon {

void Ui::Select(engine::SceneObject* obj) {
    if (engine::EventSystem* events = engine::EventSystem::current())
        if (events->currentSelectedGameObject() != obj) events->SetSelectedGameObject(obj);
}

}  // namespace Korvane::Tessalon
