#pragma once
// Gives a background piece its steady scrolling velocity once it has its full-width scale.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/FullwidthSprite.h"

namespace Korvane::Tessalon {

class ScrollingObject : public engine::Cloneable<ScrollingObject> {
public:
    engine::Ref<engine::Rigidbody2D> rigidbody;
    float xvel = 0;  // world units per second
    float yvel = 0;
    engine::Ref<FullwidthSprite> fssprite;

    void Start() override;

private:
    engine::Routine StartUp();
};

}  // namespace Korvane::Tessalon
