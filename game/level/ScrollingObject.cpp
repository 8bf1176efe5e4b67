/*
 * Start launches a routine that looks for the FullwidthSprite each frame until it exists and
 * reports fullwidthed, then sets the rigidbody's velocity once, if there is one.
 */
#include "game/level/ScrollingObject.h"

#include "engine/core/SceneObject.h"

namespace Korvane::Tessalon {

void ScrollingObject::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine ScrollingObject::StartUp() {
    fssprite = GetComponent<FullwidthSprite>();
    while (!fssprite || !fssprite->fullwidthed) {
        co_await engine::NextFrame();
        if (!fssprite) fssprite = GetComponent<FullwidthSprite>();
    }
    rigidbody = GetComponent<engine::Rigidbody2D>();
    if (rigidbody) rigidbody->SetVelocity({xvel, yvel});
}

}  // namespace Korvane::Tessalon
