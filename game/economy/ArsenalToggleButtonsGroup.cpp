#include "game/economy/ArsenalToggleButtonsGroup.h"

#include "engine/input/InputManager.h"
#include "engine/input/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/StarsManager.h"

namespace Korvane::Tessalon {

void ArsenalToggleButtonsGroup::Awake() { player = engine::InputManager::GetPlayer(playerId); }

void ArsenalToggleButtonsGroup::Start() {
    if (!player || player->id != playerId) player = engine::InputManager::GetPlayer(playerId);  // set after Awake
    for (engine::Button* button : {uiBtnArsenalAmmo.get(), uiBtnArsenalBonuses.get(), uiBtnArsenalLabo.get()}) {
        if (!button) continue;
        engine::Ref<ArsenalToggleButtonsGroup> self = this;
        engine::Ref<engine::Button> target = button;
        button->onClick.AddListener([self, target] {
            if (self && target) self->Choose(target.get());
        });
    }
}

void ArsenalToggleButtonsGroup::Update() {
    // Under the cart, a new category would move the selection behind it.
    if (blockingPanel && blockingPanel->activeInHierarchy()) return;
    auto down = [this](const std::string& action) {
        if (actionDown) return actionDown(action);
        return player && player->GetButtonDown(action);
    };
    if (down("UIPreviousCategory"))
        PreviousCategory();
    else if (down("UINextCategory"))
        NextCategory();
}

void ArsenalToggleButtonsGroup::Choose(engine::Button* button) {
    DisableAllButThisButton(button);
    DisableAllButThisPanel(button);
    SelectThePanelFirstButton(PanelOf(button));
}

int ArsenalToggleButtonsGroup::IndexOf(engine::Button* button) const {
    if (!button) return -1;
    if (button == uiBtnArsenalAmmo.get()) return 0;
    if (button == uiBtnArsenalBonuses.get()) return 1;
    if (button == uiBtnArsenalLabo.get()) return 2;
    return -1;
}

engine::Button* ArsenalToggleButtonsGroup::ButtonAt(int index) const {
    switch (index) {
        case 0:
            return uiBtnArsenalAmmo.get();
        case 1:
            return uiBtnArsenalBonuses.get();
        case 2:
            return uiBtnArsenalLabo.get();
        default:
            return nullptr;
    }
}

engine::SceneObject* ArsenalToggleButtonsGroup::PanelOf(engine::Button* button) const {
    switch (IndexOf(button)) {
        case 0:
            return uiArsenalAmmoPanel.get();
        case 1:
            return uiArsenalBonusesPanel.get();
        case 2:
            return uiArsenalLaboPanel.get();
        default:
            return nullptr;
    }
}

void ArsenalToggleButtonsGroup::DisableAllButThisButton(engine::Button* button) {
    const int chosen = IndexOf(button);
    if (chosen < 0) return;
    for (int i = 0; i < 3; ++i)
        if (engine::Button* b = ButtonAt(i)) b->SetInteractable(i != chosen);
    selectedButton = button;
}

void ArsenalToggleButtonsGroup::DisableAllButThisPanel(engine::Button* button) {
    const int chosen = IndexOf(button);
    if (chosen < 0) return;
    engine::SceneObject* panels[] = {uiArsenalAmmoPanel.get(), uiArsenalBonusesPanel.get(), uiArsenalLaboPanel.get()};
    for (int i = 0; i < 3; ++i)
        if (panels[i]) panels[i]->SetActive(i == chosen);
    if (chosen < 2)
        if (StarsManager* stars = StarsManager::Instance()) stars->ResetAllObjectsToBuyValues();
}

void ArsenalToggleButtonsGroup::SelectThePanelFirstButton(engine::SceneObject* panelContent) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    engine::Button* first = panelContent ? panelContent->GetComponentInChildren<engine::Button>() : nullptr;
    events->SetSelectedGameObject(first ? first->sceneObject() : nullptr);
}

void ArsenalToggleButtonsGroup::OnPanelOpen() { Choose(uiBtnArsenalAmmo.get()); }

void ArsenalToggleButtonsGroup::NextCategory() {
    const int current = IndexOf(selectedButton.get());
    if (current >= 0 && current < 2) Choose(ButtonAt(current + 1));
}

void ArsenalToggleButtonsGroup::PreviousCategory() {
    const int current = IndexOf(selectedButton.get());
    if (current > 0) Choose(ButtonAt(current - 1));
}

}  // namespace Korvane::Tessalon
