#include "engine/ui/UiAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {
using nlohmann::json;

SceneObject* Find(const json& c) {
    Scene& s = Scene::Active();
    auto text = [&](const char* key) -> std::string {
        auto it = c.find(key);
        if (it == c.end() || !it->is_string()) throw AutomationError(std::string("missing string \"") + key + "\"");
        return it->get<std::string>();
    };
    if (c.contains("path")) {
        std::string path = text("path");
        auto slash = path.find('/');
        SceneObject* root = s.Find(path.substr(0, slash), true);
        if (!root || slash == std::string::npos) return root;
        return root->FindChild(path.substr(slash + 1));
    }
    std::string name = text("name");
    if (SceneObject* o = s.Find(name)) return o;
    return s.Find(name, true);
}
}  // namespace

void ClickUiElement(SceneObject* obj) {
    if (!obj) throw AutomationError("no such element");
    const std::string& name = obj->name();
    if (!obj->activeInHierarchy()) throw AutomationError("\"" + name + "\" is hidden");
    if (!CanvasGroup::AllowsInteraction(obj))
        throw AutomationError("\"" + name + "\" is hidden or not interactable (canvas group)");
    if (auto* sel = obj->GetComponent<Selectable>()) {
        if (!sel->isActiveAndEnabled() || !sel->interactable()) throw AutomationError("\"" + name + "\" is not interactable");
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
    Automation::Get().Register("click", [](const json& c) {
        SceneObject* obj = Find(c);
        if (!obj) throw AutomationError("no element named \"" + c.value("name", c.value("path", std::string())) + "\"");
        ClickUiElement(obj);
        return json{{"clicked", obj->name()}};
    });
}

}  // namespace engine
