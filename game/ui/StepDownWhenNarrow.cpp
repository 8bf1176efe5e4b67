/*
 * Places the object each frame at its first recorded position, plus the shift while the parent is
 * narrow.
 */
#include "game/ui/StepDownWhenNarrow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::Tessalon {

void StepDownWhenNarrow::LateUpdate() {
    auto* rt = sceneObject()->GetComponent<engine::RectTransform>();
    engine::SceneObject* parent = sceneObject()->parent();
    auto* room = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !room) return;
    if (!placed_) {
        // Recorded once only: reading the position again after a move would add the shift on top
        // of itself.
        built_ = rt->anchoredPosition();
        placed_ = true;
    }
    const engine::Vector2 wanted = room->rect().width < narrowerThan ? built_ + shift : built_;
    const engine::Vector2 now = rt->anchoredPosition();
    if (now.x != wanted.x || now.y != wanted.y) rt->SetAnchoredPosition(wanted);
}

}  // namespace Korvane::Tessalon
