/*
 * Lets automation commands press, read and locate scene elements. Registration adds one module,
 * which installs three handlers; each looks its object up from the command's JSON and answers with
 * JSON. Refusals are thrown as AutomationError. Clicks call the element's own methods directly and
 * skip pointer hit testing, so an element covered by another can still be clicked.
 */
#include "engine/ui/UiAutomation.h"

#include <algorithm>
#include <vector>

#include "engine/automation/Automation.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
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
    // An object can be active itself and still be blocked by a canvas group, so this is a separate
    // test.
    if (!CanvasGroup::AllowsInteraction(obj))
        throw AutomationError("\"" + name + "\" is hidden or not interactable (canvas group)");
    // A Selectable settles the matter alone: if it refuses, the object's other click handlers are
    // not tried.
    if (auto* sel = obj->GetComponent<Selectable>()) {
        if (!sel->isActiveAndEnabled() || !sel->interactable())
            throw AutomationError("\"" + name + "\" is not interactable");
        sel->Press();
        return;
    }
    // Without a Selectable, the first enabled handler in component order takes the click, with
    // default event data.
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
            // The active flag is that of the text's own object, which may be a child of the one
            // named.
            return json{{"text", t->text}, {"active", t->sceneObject()->activeInHierarchy()}};
        });
        // Where an element is on the screen, in pixels from the bottom left: to point at it. A world object: what
        // its shown sprites and its children's cover, through the main camera.
        a.Register("rect", [](const json& c) {
            SceneObject* obj = Automation::FindObject(c);
            const std::string name = c.value("name", c.value("path", std::string()));
            if (!obj) throw AutomationError("no element \"" + name + "\"");
            Rect r;
            if (auto* rt = obj->GetComponent<RectTransform>()) {
                r = rt->screenRect();
            } else {
                std::vector<SpriteRenderer*> sprites;
                obj->GetComponentsInChildren(sprites);
                const Camera* camera = Camera::main();
                bool any = false;
                for (SpriteRenderer* s : sprites) {
                    // With no main camera every sprite is skipped, so the command ends in the
                    // error below.
                    if (!camera || !s->isActiveAndEnabled() || !s->sprite) continue;
                    const Rect b = s->bounds();
                    // Opposite corners are projected and then sorted, because a turned camera can
                    // put lo to the right of or above hi.
                    const Vector3 lo = camera->WorldToScreenPoint({b.xMin(), b.yMin(), 0});
                    const Vector3 hi = camera->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
                    float x0 = std::min(lo.x, hi.x), y0 = std::min(lo.y, hi.y);
                    float x1 = std::max(lo.x, hi.x), y1 = std::max(lo.y, hi.y);
                    // The first sprite sets the rectangle and later ones widen it, so the empty
                    // starting Rect never pulls the result towards the origin. Sprites spanning x
                    // 10 to 30 and 20 to 50 give x 10, width 40.
                    if (any) {
                        x0 = std::min(x0, r.xMin()), y0 = std::min(y0, r.yMin());
                        x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
                    }
                    r = Rect(x0, y0, x1 - x0, y1 - y0);
                    any = true;
                }
                if (!any) throw AutomationError("\"" + name + "\" is neither an element nor a shown sprite");
            }
            // A RectTransform is reported even while inactive, so callers should check the active
            // flag before pointing at it.
            return json{{"rect", {r.x, r.y, r.width, r.height}}, {"active", obj->activeInHierarchy()}};
        });
    });
}

}  // namespace engine
