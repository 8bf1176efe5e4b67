#include "engine/ui/UiAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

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
        // What a label shows (the first text on the object or under it).
        a.Register("text", [](const json& c) {
            SceneObject* obj = Automation::FindObject(c);
            Text* t = obj ? obj->GetComponentInChildren<Text>(true) : nullptr;
            if (!t) throw AutomationError("no text under \"" + c.value("name", c.value("path", std::string())) + "\"");
            return json{{"text", t->text}, {"active", t->sceneObject()->activeInHierarchy()}};
        });
        // Where an element is on the screen, in pixels from the bottom left: to point at it.
        a.Register("rect", [](const json& c) {
            SceneObject* obj = Automation::FindObject(c);
            auto* rt = obj ? obj->GetComponent<RectTransform>() : nullptr;
            if (!rt) throw AutomationError("no element \"" + c.value("name", c.value("path", std::string())) + "\"");
            const Rect r = rt->screenRect();
            return json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
        });
    });
}

}  // namespace engine
