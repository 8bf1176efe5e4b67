#include "engine/ui/UiAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {
using nlohmann::json;

void ClickUiElement(SceneObject* obj) {
    if (!obj) throw AutomationError("no such element");
    const std::string& name = obj->name();
    if (!obj->activeInHierarchy()) throw AutomationError("\"" + name + "\" is hidden");
    if (!CanvasGroup::AllowsInteraction(obj))
        throw AutomationError("\"" + name + "\" is hidden or not interactable (canvas group)");
    if (auto* sel = obj->GetComponent<Selectable>()) {
        if (!sel->isActiveAndEnabled() || !sel->interactable())
            throw AutomationError("\"" + name + "\" is not interactable");
        sel->Press();
        return;
    }
    PointerEventData d;
    for (auto& c : obj->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled()) {
            h->OnPointerClick(d);
            return;
        }
    throw AutomationError("\"" + name + "\" is not clickable");
}

void RegisterUiAutomation() {
    static bool registered = false;  // once per process; Automation::Reset keeps it
    if (registered) return;
    registered = true;
    Automation::Get().AddModule([](Automation& a) {
        a.Register("click", [](const json& c) {
            SceneObject* obj = Automation::FindObject(c);
            if (!obj)
                throw AutomationError("no element named \"" + c.value("name", c.value("path", std::string())) + "\"");
            ClickUiElement(obj);
            return json{{"clicked", obj->name()}};
        });
    });
}

}  // namespace engine
