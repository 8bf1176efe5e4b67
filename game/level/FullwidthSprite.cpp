/*
 * Multiplies the object's scale once by the wanted width over the picture's width; Start and
 * Update both try until a camera and a picture exist, and fullwidthed then stops a second
 * multiplication.
 */
#include "game/level/FullwidthSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/base/Helpers.h"

namespace Korvane::Tessalon {

std::recursive_mutex& FullwidthSprite::syncobj() {
    static std::recursive_mutex lock;
    return lock;
}

void FullwidthSprite::Start() {
    std::lock_guard lock(syncobj());
    camera = Helpers::MainCamera();
    if (!fullwidthed) ApplyFullWidth();
}

void FullwidthSprite::Update() {
    std::lock_guard lock(syncobj());
    // The picture may arrive after the start (loaded later by the level builder).
    if (!fullwidthed) ApplyFullWidth();
}

void FullwidthSprite::ApplyFullWidth() {
    if (!camera) camera = Helpers::MainCamera();
    auto* sr = GetComponent<engine::SpriteRenderer>();
    if (!camera || !sr || !sr->sprite) return;
    float spriteWidth = sr->sprite->size().x;
    if (spriteWidth <= 0) return;
    // orthographicSize is half the view's height: size 5 at aspect 2 wants 21 units, so a picture
    // 7 units wide is scaled by 3.
    float factor = (2.0f * camera->orthographicSize * camera->aspect() + 1.0f) / spriteWidth;
    transform().SetLocalScale(transform().localScale() * factor);
    fullwidthed = true;
}

}  // namespace Korvane::Tessalon
