#pragma once
// The arsenal's three categories (ammunition, bonuses, lab): one button and one panel each; the current
// category's button is the one that cannot be pressed. The shoulder buttons (or their keys) step through them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Player;
}  // namespace engine

namespace Korvane::Tessalon {

class ArsenalToggleButtonsGroup : public engine::Cloneable<ArsenalToggleButtonsGroup> {
public:
    int32_t playerId = 0;
    engine::Player* player = nullptr;  // players live for the whole run
    engine::Ref<engine::Button> uiBtnArsenalAmmo, uiBtnArsenalBonuses, uiBtnArsenalLabo;
    engine::Ref<engine::SceneObject> uiArsenalAmmoPanel, uiArsenalBonusesPanel, uiArsenalLaboPanel;
    engine::Ref<engine::Button> selectedButton;
    // Switching is left alone while this panel (the shopping cart) covers the categories.
    engine::Ref<engine::SceneObject> blockingPanel;

    // Whether an input action went down this frame; replaceable by tests.
    std::function<bool(const std::string&)> actionDown;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnPanelOpen();
    void DisableAllButThisButton(engine::Button* button);
    void DisableAllButThisPanel(engine::Button* button);
    void SelectThePanelFirstButton(engine::SceneObject* panelContent);
    void NextCategory();
    void PreviousCategory();

private:
    void Choose(engine::Button* button);
    std::array<engine::Button*, 3> Buttons() const;  // ammunition, bonuses, lab
    std::array<engine::SceneObject*, 3> Panels() const;
    int IndexOf(engine::Button* button) const;
};

}  // namespace Korvane::Tessalon
