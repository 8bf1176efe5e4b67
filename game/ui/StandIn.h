#pragma once
// Shown in another object's place: while this one is active, `replaced` is hidden (a screen's own copy of a
// counter stands in for the one behind it), and when this one goes, `replaced` comes back if it was shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvane::Tessalon {

class StandIn : public engine::Cloneable<StandIn> {
public:
    engine::Ref<engine::SceneObject> replaced;

    // Late, so it sees what the frame's handlers showed.
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool hidIt_ = false;
};

}  // namespace Korvane::Tessalon
