/*
 * Waits until the sprite has its final width, measures its height in world units, then lifts the
 * piece by two heights whenever it has sunk more than one below zero.
 */
#include "game/level/RepeatingBackground.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvane::Tessalon {

void RepeatingBackground::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine RepeatingBackground::StartUp() {
    fssprite = GetComponent<FullwidthSprite>();
    // The length needs the final scale.
    while (!fssprite || !fssprite->fullwidthed) {
        co_await engine::NextFrame();
        if (!fssprite) fssprite = GetComponent<FullwidthSprite>();
    }
    auto* sr = GetComponent<engine::SpriteRenderer>();
    if (sr && sr->sprite) backgroundVerticalLength = sr->sprite->size().y * transform().lossyScale().y;
    transform().SetPosition({0, isRepeater ? backgroundVerticalLength : 0.0f, 0});
}

void RepeatingBackground::FixedUpdate() {
    if (backgroundVerticalLength <= 0) return;
    engine::Vector3 p = transform().position();
    // Adding to y keeps the overshoot: with a height of 10, -10.5 becomes 9.5, so no gap opens.
    if (p.y < -backgroundVerticalLength) transform().SetPosition({p.x, p.y + 2.0f * backgroundVerticalLength, p.z});
}

}  // namespace Korvane::Tessalon
