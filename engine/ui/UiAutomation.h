#pragma once
// The automation command "click": {"cmd":"click","name":"uiBtnX"} or {"cmd":"click","path":"Canvas/Panel/uiBtnX"}.
// Refused when the element is hidden (inactive, or under a canvas group at alpha 0 or not interactable) or is
// not interactable itself.
namespace engine {

class SceneObject;

void RegisterUiAutomation();
// Clicks an element as the command does; throws AutomationError when it refuses.
void ClickUiElement(SceneObject* obj);

}  // namespace engine
