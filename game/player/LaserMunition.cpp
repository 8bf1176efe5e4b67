/*
 * Redraws a vertical line each frame so that it follows the moving shot, in world or local points
 * as the renderer asks.
 */
#include "game/player/LaserMunition.h"

#include "engine/core/SceneObject.h"

namespace Korvane::Tessalon {

void LaserMunition::Awake() {
    line = GetComponent<engine::LineRenderer>();
    if (!line) return;
    // Saved before Redraw overwrites both points.
    beginPos = line->GetPosition(0);
    endPos = line->GetPosition(1);
    taille = engine::Vector2::Distance(beginPos.xy(), endPos.xy());
    Redraw();  // already right on the first frame it is drawn
}

void LaserMunition::Update() { Redraw(); }

void LaserMunition::Redraw() {
    engine::LineRenderer* l = line.get();
    if (!l) return;
    if (l->positionCount() < 2) l->SetPositionCount(2);
    const engine::Vector3 at = transform().position();
    if (l->useWorldSpace) {
        l->SetPosition(0, at);
        l->SetPosition(1, at + engine::Vector3{0, kLength, 0});
    } else {
        // Local points are relative to the object, so its position must not be added again.
        l->SetPosition(0, {});
        l->SetPosition(1, {0, kLength, 0});
    }
}

}  // namespace Korvane::Tessalon
