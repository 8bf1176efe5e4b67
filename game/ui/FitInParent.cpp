/*
 * Scales the object each frame by the smaller of the width and height ratios between its parent's
 * free room and the card.
 */
#include "game/ui/FitInParent.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::Tessalon {

float FitInParent::ScaleFor(engine::Vector2 size, engine::Vector2 room, float margin) {
    if (size.x <= 0 || size.y <= 0) return 1;
    // A card 1800 wide in a room 1000 wide with margin 24 gives 952 / 1800, about 0.53.
    const float k = std::min((room.x - 2 * margin) / size.x, (room.y - 2 * margin) / size.y);
    return std::clamp(k, 0.1f, 1.0f);
}

void FitInParent::LateUpdate() {
    engine::SceneObject* parent = sceneObject()->parent();
    auto* room = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!room) return;
    engine::Vector2 space = room->rect().size();
    // With this height the vertical ratio comes to 1, so only the width can shrink the card.
    if (widthOnly) space.y = size.y + 2 * margin;
    const float k = ScaleFor(size, space, margin);
    const engine::Vector3 now = transform().localScale();
    if (now.x != k || now.y != k) transform().SetLocalScale({k, k, 1});
}

}  // namespace Korvane::Tessalon
