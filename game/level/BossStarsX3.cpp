/*
 * Animates a picture from a single frame counter that runs from 0 to 99. Update opens the anchors
 * from the parent's centre, flashes between white and red, and spins the picture once it has full
 * size. After one run, shown stops the growth until OnEnable resets it.
 */
#include "game/level/BossStarsX3.h"

#include "engine/core/SceneObject.h"

namespace Korvane::Tessalon {

std::recursive_mutex& BossStarsX3::syncLock() {
    static std::recursive_mutex lock;
    return lock;
}

void BossStarsX3::OnEnable() {
    std::lock_guard lock(syncLock());
    counter = 0;
    shown = false;
}

void BossStarsX3::Update() {
    std::lock_guard lock(syncLock());
    engine::RectTransform* rect = rt.get();
    engine::Image* image = img.get();
    if (counter == 0) {
        anchorminx = anchorminy = anchormaxx = anchormaxy = 0.5f;
        if (rect) rect->sceneObject()->transform().SetLocalRotation(engine::Quaternion::identity());
        if (image) image->color = engine::Color::white();
        isRed = false;
    }
    // Steps fall on counts 3, 6 and so on up to 30, each moving every side by 0.05: 0.5 - 10 x
    // 0.05 = 0.
    if (counter > 0 && !FullSize() && counter % 3 == 0 && !shown) {
        anchorminx -= 0.05f;
        anchorminy -= 0.05f;
        anchormaxx += 0.05f;
        anchormaxy += 0.05f;
        // Ten steps make the parent's full size; snap so rounding cannot add an eleventh.
        if (FullSize()) {
            anchorminx = anchorminy = 0;
            anchormaxx = anchormaxy = 1;
        }
    }
    if (rect) rect->SetAnchors({anchorminx, anchorminy}, {anchormaxx, anchormaxy});
    if (counter > 0) {
        if (counter % 5 == 0) {
            if (image) image->color = isRed ? engine::Color::red() : engine::Color::white();
            isRed = !isRed;
        }
        if (FullSize() && !shown && rect) rect->sceneObject()->transform().Rotate(0, 0, 30);
    }
    if (++counter == 100) {
        counter = 0;
        shown = true;
    }
}

}  // namespace Korvane::Tessalon
