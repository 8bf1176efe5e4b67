/*
 * Turns JSON automation commands into input for InputManager. A handler checks its arguments first
 * and throws AutomationError on a bad one, so a rejected command schedules nothing. Actions, axes
 * and pad elements are then queued through ScheduleInput, whereas plugging and unplugging a pad
 * happens inside the handler. A pad must therefore be connected before padElement can address it.
 */
#include "engine/input/InputAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/core/Json.h"
#include "engine/input/GamepadTemplate.h"
#include "engine/input/HardwareTypes.h"
#include "engine/input/InputManager.h"

namespace engine {
using nlohmann::json;

namespace {
std::string String(const json& c, const char* key) {
    auto it = c.find(key);
    if (it == c.end() || !it->is_string()) throw AutomationError(std::string("missing string \"") + key + "\"");
    return *it;
}

// Returns a reference into the command, valid only as long as the command itself; range checks are
// left to the caller.
const json& Number(const json& c, const char* key) {
    auto it = c.find(key);
    if (it == c.end() || !it->is_number()) throw AutomationError(std::string("missing number \"") + key + "\"");
    return *it;
}

// An element's or an axis's value: -1 to 1.
double Value(const json& c) {
    std::optional<double> v = JsonNumber(Number(c, "value"), -1, 1);
    if (!v) throw AutomationError("\"value\" must be between -1 and 1");
    return *v;
}

std::string Models() {
    std::string s;
    for (auto& m : HardwareTypes::Models()) s += (s.empty() ? "" : ", ") + m.key;
    return s;
}

// The loop runs on after a match, so with two virtual pads of one model the later in the list
// wins. The isVirtual test keeps a real pad of the same name from being driven. Null when the
// model is unknown or not plugged.
Controller* NewestPad(const std::string& model) {
    Controller* found = nullptr;
    const HardwareTypes::PadModel* m = HardwareTypes::FindModel(model);
    for (auto& j : InputManager::Get().joysticks())
        if (j->isVirtual && m && j->name == m->name) found = j.get();
    return found;
}
}  // namespace

void RegisterInputAutomation() {
    Automation& a = Automation::Get();
    a.Register("action", [&a](const json& c) {
        std::string name = String(c, "name"), state = String(c, "state");
        if (!InputManager::Get().GetAction(name)) throw AutomationError("unknown action \"" + name + "\"");
        // The name is captured by value because the closure runs after this handler's locals are
        // gone.
        auto set = [name](bool held) { return [name, held] { InputManager::Get().SetActionOverride(name, held); }; };
        if (state == "down")
            a.ScheduleInput(0, set(true));
        else if (state == "up")
            a.ScheduleInput(0, set(false));
        else if (state == "tap") {
            // Press and release get different delays, 0 and 1, so that the held state exists in
            // between for the game to read.
            a.ScheduleInput(0, set(true));
            a.ScheduleInput(1, set(false));
        } else
            throw AutomationError("\"state\" must be down, up or tap");
        return json::object();
    });
    a.Register("axis", [&a](const json& c) {
        std::string name = String(c, "name");
        if (!InputManager::Get().GetAction(name)) throw AutomationError("unknown action \"" + name + "\"");
        const double v = Value(c);
        a.ScheduleInput(0, [name, v] { InputManager::Get().SetAxisOverride(name, float(v)); });
        return json::object();
    });
    a.Register("pad", [](const json& c) {
        std::string model = String(c, "model"), state = String(c, "state");
        if (!HardwareTypes::FindModel(model))
            throw AutomationError("unknown model \"" + model + "\" (" + Models() + ")");
        // Plugged at once, so the next frame already sees it, as after a real hot-plug event.
        if (state == "connect") {
            Controller* p = InputManager::Get().AttachVirtualPad(model);
            if (!p) throw AutomationError("cannot plug a virtual gamepad");
            return json{{"id", p->id}, {"name", p->name}, {"hardwareTypeGuid", p->hardwareTypeGuid}};
        }
        if (state == "disconnect") {
            if (!InputManager::Get().DetachVirtualPad(model)) throw AutomationError("no virtual " + model + " plugged");
            return json::object();
        }
        throw AutomationError("\"state\" must be connect or disconnect");
    });
    a.Register("padElement", [&a](const json& c) {
        std::string model = String(c, "model");
        // Range-checked before it becomes an int: 1e300 is no element.
        std::optional<int> id = JsonInt(Number(c, "element"), 0, 1000);
        // A number outside 0-1000 becomes -1, which GetElement rejects just as it rejects 23, so
        // both end in the same error.
        const int element = id ? *id : -1;
        if (!GamepadTemplate::GetElement(element)) throw AutomationError("\"element\" is a template id 0-22");
        const double v = Value(c);
        if (!NewestPad(model)) throw AutomationError("no virtual " + model + " plugged");
        // The pad is looked up again when the input runs, because it may have been unplugged since
        // the check above. Capturing the pointer instead could leave it dangling; a pad that has
        // gone makes this a no-op.
        a.ScheduleInput(0, [model, element, v] {
            if (Controller* p = NewestPad(model)) InputManager::Get().SetVirtualPadElement(p, element, float(v));
        });
        return json::object();
    });
}

}  // namespace engine
