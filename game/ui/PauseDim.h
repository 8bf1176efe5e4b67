#pragma once
// Dims the frozen play field under the menu while a level is paused, so the
// menu reads as a pause screen over the level rather than a hole in it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Korvane::Tessalon {

class FlowState;

class PauseDim : public engine::Cloneable<PauseDim> {
public:
    engine::Ref<FlowState> flow;
    engine::Ref<engine::SceneObject> menuPanel;  // the dim shows only with it
    engine::Ref<engine::SceneObject> layer;      // the translucent screen drawn first on the menu's canvas

    // Late, so it sees the pause and the menu as the frame's handlers left them.
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override {
        menuPanel = menuPanel.Remapped(map);
        layer = layer.Remapped(map);
    }
};

}  // namespace Korvane::Tessalon
