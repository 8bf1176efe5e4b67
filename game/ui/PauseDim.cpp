/*
 * Shows the layer only while the game is paused and the menu panel is active; a missing flow or
 * panel hides it.
 */
#include "game/ui/PauseDim.h"

#include "game/core/base/FlowState.h"

namespace Korvane::Tessalon {

void PauseDim::LateUpdate() {
    engine::SceneObject* dim = layer.get();
    if (!dim) return;
    const FlowState* game = flow.get();
    const engine::SceneObject* menu = menuPanel.get();
    const bool show = game && game->jeuEnPause && menu && menu->activeInHierarchy();
    if (dim->activeSelf() != show) dim->SetActive(show);
}

}  // namespace Korvane::Tessalon
