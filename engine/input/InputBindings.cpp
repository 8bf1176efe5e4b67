/*
 * Converts bindings between JSON text and the input module's structures. ParseConfiguration reads
 * a whole file: it gathers players, categories, layouts and actions, then passes each map entry to
 * ParseBinding with the action ids found so far. ParseBinding resolves names to ids and reports
 * failure by its return value, while WriteBinding emits the same form with default fields left
 * out. Both directions identify actions and elements by name, so renaming one breaks stored
 * bindings that mention it.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/input/ElementIdentifiers.h"

namespace engine {

const char* InputBindings::ControllerKey(ControllerType type) {
    // Indexed by the enum's value, so the order must match ControllerType; ParseConfiguration
    // walks the same three values as 0 to 2.
    static const char* const keys[3] = {"keyboard", "mouse", "joystick"};
    return keys[int(type)];
}

// On failure out may be untouched or half filled, depending on which check failed, so callers must
// use it only after true. For a keyboard, {"action":"Move Horizontal","element":"A","pole":"-"}
// gives the id of A, a Negative contribution, no modifiers and no inversion.
bool InputBindings::ParseBinding(const Json& j, ControllerType type, const std::map<std::string, int>& actionIds,
                                 ActionElementMap& out, std::string& why) {
    if (!j.is_object() || !j.contains("action") || !j["action"].is_string() || !j.contains("element") ||
        !j["element"].is_string()) {
        why = "a binding needs \"action\" and \"element\" strings";
        return false;
    }
    std::string action = j["action"], element = j["element"];
    auto a = actionIds.find(action);
    if (a == actionIds.end()) {
        why = "unknown action \"" + Printable(action) + "\"";
        return false;
    }
    const ElementIdentifier* e = ElementIdentifiers::FindByName(type, element);
    if (!e) {
        why = std::string("unknown ") + ControllerKey(type) + " element \"" + Printable(element) + "\"";
        return false;
    }
    out = {};
    out.actionId = a->second;
    out.actionName = action;
    out.controllerType = type;
    out.elementType = e->type;
    out.elementIdentifierId = e->id;
    out.elementIdentifierName = e->name;
    out.keyCode = e->keyCode;
    // Optional fields are checked for their type before they are read: a stored file may hold anything.
    auto text = [&](const char* key, const char* fallback) -> std::optional<std::string> {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    // An absent field yields the fallback, but a present one of the wrong type, null included,
    // yields nullopt and fails the check below.
    std::optional<std::string> pole = text("pole", "+");
    if (!pole || (*pole != "+" && *pole != "-")) {
        why = "\"pole\" is + or -";
        return false;
    }
    out.axisContribution = *pole == "-" ? Pole::Negative : Pole::Positive;
    std::optional<std::string> range = text("range", "full");
    if (!range || (*range != "full" && *range != "positive" && *range != "negative")) {
        why = "\"range\" is full, positive or negative";
        return false;
    }
    // A range on a button is checked for spelling but then ignored, leaving the value that the
    // reset of out gave it.
    if (e->type == ElementType::Axis)
        out.axisRange = *range == "positive"   ? AxisRange::Positive
                        : *range == "negative" ? AxisRange::Negative
                                               : AxisRange::Full;
    // The type is tested first because value() throws on a mismatch, and this method reports bad
    // fields by returning false.
    if (j.contains("invert") && !j["invert"].is_boolean()) {
        why = "\"invert\" is true or false";
        return false;
    }
    out.invert = j.value("invert", false);
    if (j.contains("modifiers")) {
        if (!j["modifiers"].is_array()) {
            why = "\"modifiers\" is a list";
            return false;
        }
        // Modifiers combine as bits, so their order and repeats don't matter. An entry that isn't
        // a string ends in the unknown-modifier error.
        for (auto& m : j["modifiers"]) {
            std::string s = m.is_string() ? m.get<std::string>() : "";
            if (s == "Shift")
                out.modifierKeys |= ModifierKeys::Shift;
            else if (s == "Control")
                out.modifierKeys |= ModifierKeys::Control;
            else if (s == "Alt")
                out.modifierKeys |= ModifierKeys::Alt;
            else {
                why = "unknown modifier \"" + Printable(s) + "\"";
                return false;
            }
        }
    }
    return true;
}

// Needs actionName and elementIdentifierName filled in, since ids aren't written. Full range,
// positive pole, no inversion and no modifiers are omitted because ParseBinding assumes them when
// absent. Modifiers come out in a fixed order, so ["Alt","Shift"] is written back as
// ["Shift","Alt"].
Json InputBindings::WriteBinding(const ActionElementMap& m) {
    Json j{{"action", m.actionName}, {"element", m.elementIdentifierName}};
    if (m.axisContribution == Pole::Negative) j["pole"] = "-";
    if (m.elementType == ElementType::Axis && m.axisRange != AxisRange::Full)
        j["range"] = m.axisRange == AxisRange::Positive ? "positive" : "negative";
    if (m.invert) j["invert"] = true;
    if (m.modifierKeys) {
        Json mods = Json::array();
        if (m.modifierKeys & ModifierKeys::Shift) mods.push_back("Shift");
        if (m.modifierKeys & ModifierKeys::Control) mods.push_back("Control");
        if (m.modifierKeys & ModifierKeys::Alt) mods.push_back("Alt");
        j["modifiers"] = mods;
    }
    return j;
}

bool InputBindings::ParseConfiguration(const std::string& text, InputConfiguration& out, std::string& why) {
    out = {};
    // The format nests six containers at its deepest (document, maps, controller, category,
    // binding, modifiers), which fits the depth limit of 8.
    Json doc = ParseJson(text, &why, {.maxBytes = InputManager::kMaxBindingsBytes, .maxDepth = 8});
    if (doc.is_discarded()) return false;
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    auto list = [&](const char* key) -> const Json* {
        auto it = doc.find(key);
        return it != doc.end() && it->is_array() ? &*it : nullptr;
    };
    const Json *players = list("players"), *cats = list("categories"), *layouts = list("layouts"),
               *actions = list("actions");
    if (!players || !cats || !layouts || !actions || !doc.contains("maps") || !doc["maps"].is_object()) {
        why = "needs the lists \"players\", \"categories\", \"layouts\", \"actions\" and the object \"maps\"";
        return false;
    }
    // Ids are checked for their range before they become ints.
    auto id = [](const Json& j) {
        std::optional<int> v = JsonInt(j.at("id"), 0, 1 << 20);
        if (!v) throw std::runtime_error("an id is a whole number from 0 to 1048576");
        return *v;
    };
    // Missing keys and wrong types make the JSON library throw; those errors and the ones thrown
    // here share the one handler below.
    try {
        for (auto& p : *players) out.players.push_back({id(p), p.at("name"), p.value("descriptiveName", "")});
        for (auto& c : *cats) out.categories.push_back({id(c), c.at("name"), c.value("descriptiveName", "")});
        for (auto& l : *layouts) out.layouts.push_back({id(l), l.at("name"), l.value("descriptiveName", "")});
        std::map<std::string, int> ids;
        for (auto& a : *actions) {
            InputAction act;
            // An action's id is its position in the list, so the third action gets 2 and an "id"
            // in the file is not read. Reordering actions changes their ids.
            act.id = int(out.actions.size());
            act.name = a.at("name");
            act.descriptiveName = a.value("descriptiveName", act.name);
            act.positiveDescriptiveName = a.value("positiveName", "");
            act.negativeDescriptiveName = a.value("negativeName", "");
            std::string type = a.value("type", "button");
            if (type != "axis" && type != "button") throw std::runtime_error("action type is axis or button");
            act.type = type == "axis" ? InputActionType::Axis : InputActionType::Button;
            std::string cat = a.value("category", "Default");
            // Categories must already be parsed here, and an action that names none needs one
            // called "Default" to exist.
            auto c = std::find_if(out.categories.begin(), out.categories.end(), [&](auto& x) { return x.name == cat; });
            if (c == out.categories.end())
                throw std::runtime_error("action \"" + Printable(act.name) + "\" has an unknown category");
            act.categoryId = c->id;
            if (ids.count(act.name)) throw std::runtime_error("action \"" + Printable(act.name) + "\" is listed twice");
            ids[act.name] = act.id;
            out.actions.push_back(act);
        }
        if (out.players.empty() || out.categories.empty() || out.layouts.empty())
            throw std::runtime_error("no player, category or layout");
        // Map ids run on across the controller types: if the keyboard has two maps, 1 and 2, the
        // first mouse map gets 3.
        int mapId = 1;
        for (int t = 0; t < 3; ++t) {
            auto it = doc["maps"].find(ControllerKey(ControllerType(t)));
            // A controller type left out of the file is allowed and has no default maps.
            if (it == doc["maps"].end()) continue;
            for (auto& [catName, bindings] : it->items()) {
                // The init-capture gives the structured binding an ordinary name, as not all
                // compilers let a lambda capture one directly.
                auto c = std::find_if(out.categories.begin(), out.categories.end(),
                                      [&, &name = catName](auto& x) { return x.name == name; });
                if (c == out.categories.end())
                    throw std::runtime_error("unknown map category \"" + Printable(catName) + "\"");
                ControllerMap map;
                map.id = mapId++;
                map.controllerType = ControllerType(t);
                map.categoryId = c->id;
                map.categoryName = c->name;
                // The file names no layout per map, so default maps belong to the first layout
                // listed; the check above ensures there is one.
                map.layoutId = out.layouts.front().id;
                map.layoutName = out.layouts.front().name;
                for (auto& b : bindings) {
                    ActionElementMap em;
                    if (!ParseBinding(b, ControllerType(t), ids, em, why)) throw std::runtime_error(why);
                    map.ReplaceOrCreateElementMap(em);
                }
                out.defaultMaps[size_t(t)].push_back(std::move(map));
            }
        }
    } catch (const std::exception& e) {
        // Clearing out drops whatever was parsed before the error, so a caller gets a complete
        // configuration or an empty one.
        why = e.what();
        out = {};
        return false;
    }
    return true;
}

}  // namespace engine
