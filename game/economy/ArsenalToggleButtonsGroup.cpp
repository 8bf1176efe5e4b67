/*
 * Clicks, the two category actions and OnPanelOpen all lead to Choose, which locks the chosen
 * button, shows its panel and moves the selection into that panel. Buttons() and Panels() list the
 * categories in the same order, so one index serves both. Stepping reads the current category from
 * selectedButton and does nothing while that is not one of the three.
 */
#include "game/economy/ArsenalToggleButtonsGroup.h"

#include "engine/input/InputManager.h"
#include "engine/input/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/base/Ui.h"
#include "game/economy/StarsManager.h"

namespace Korvane::Tessalon {

void ArsenalToggleButtonsGroup::Awake() { player = engine::InputManager::GetPlayer(playerId); }

void ArsenalToggleButtonsGroup::Start() {
    if (!player || player->id != playerId) player = engine::InputManager::GetPlayer(playerId);  // set after Awake
    for (engine::Button* button : Buttons()) {
        engine::Ref<engine::Button> target = button;
        // The target is held as a Ref and tested at the click, since the listener runs long after
        // this loop.
        Ui::OnClick(target, this, [target](ArsenalToggleButtonsGroup& group) {
            if (target) group.Choose(target.get());
        });
    }
}

void ArsenalToggleButtonsGroup::Update() {
    // Under the cart, a new category would move the selection behind it.
    if (blockingPanel && blockingPanel->activeInHierarchy()) return;
    // When actionDown is set it replaces the player entirely; with neither, no action counts as
    // down.
    auto down = [this](const std::string& action) {
        if (actionDown) return actionDown(action);
        return player && player->GetButtonDown(action);
    };
    // If both actions go down in the same frame, only the step back happens.
    if (down("UIPreviousCategory"))
        PreviousCategory();
    else if (down("UINextCategory"))
        NextCategory();
}

// The buttons and panels switch before the selection moves, so the first button is looked up in a
// panel already shown. An unlisted button changes neither buttons nor panels, and a null panel
// goes on to the selection step.
void ArsenalToggleButtonsGroup::Choose(engine::Button* button) {
    DisableAllButThisButton(button);
    DisableAllButThisPanel(button);
    const int index = IndexOf(button);
    SelectThePanelFirstButton(index >= 0 ? Panels()[size_t(index)] : nullptr);
}

std::array<engine::Button*, 3> ArsenalToggleButtonsGroup::Buttons() const {
    return {uiBtnArsenalAmmo.get(), uiBtnArsenalBonuses.get(), uiBtnArsenalLabo.get()};
}

std::array<engine::SceneObject*, 3> ArsenalToggleButtonsGroup::Panels() const {
    return {uiArsenalAmmoPanel.get(), uiArsenalBonusesPanel.get(), uiArsenalLaboPanel.get()};
}

// Without the null test, a null button would match a category whose button is unset.
int ArsenalToggleButtonsGroup::IndexOf(engine::Button* button) const {
    const auto buttons = Buttons();
    for (int i = 0; i < 3; ++i)
        if (button && button == buttons[size_t(i)]) return i;
    return -1;
}

void ArsenalToggleButtonsGroup::DisableAllButThisButton(engine::Button* button) {
    const int chosen = IndexOf(button);
    if (chosen < 0) return;
    const auto buttons = Buttons();
    for (int i = 0; i < 3; ++i)
        if (buttons[size_t(i)]) buttons[size_t(i)]->SetInteractable(i != chosen);
    selectedButton = button;
}

void ArsenalToggleButtonsGroup::DisableAllButThisPanel(engine::Button* button) {
    const int chosen = IndexOf(button);
    if (chosen < 0) return;
    const auto panels = Panels();
    for (int i = 0; i < 3; ++i)
        if (panels[size_t(i)]) panels[size_t(i)]->SetActive(i == chosen);
    // Ammunition (0) and bonuses (1) reset the amounts to buy when chosen; the lab (2) leaves them
    // alone.
    if (chosen < 2)
        if (StarsManager* stars = StarsManager::Instance()) stars->ResetAllObjectsToBuyValues();
}

void ArsenalToggleButtonsGroup::SelectThePanelFirstButton(engine::SceneObject* panelContent) {
    engine::Button* first = panelContent ? panelContent->GetComponentInChildren<engine::Button>() : nullptr;
    Ui::Select(first ? first->sceneObject() : nullptr);
}

void ArsenalToggleButtonsGroup::OnPanelOpen() { Choose(uiBtnArsenalAmmo.get()); }

void ArsenalToggleButtonsGroup::NextCategory() {
    const int current = IndexOf(selectedButton.get());
    // There is no wrap: 1 steps to 2, and 2 stays. The lower bound matters too, as -1 + 1 would
    // choose category 0.
    if (current >= 0 && current < 2) Choose(Buttons()[size_t(current + 1)]);
}

void ArsenalToggleButtonsGroup::PreviousCategory() {
    const int current = IndexOf(selectedButton.get());
    if (current > 0) Choose(Buttons()[size_t(current - 1)]);
}

}  // namespace Korvane::Tessalon
