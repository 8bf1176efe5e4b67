/*
 * Turns input ids and objects into the text a player reads. Each lookup finds the object first,
 * then passes its label key or a key built from its name to Get, which prefers the label set and
 * falls back on the name in the input configuration. Players, actions, categories and layouts come
 * from the InputManager singleton, so its configuration must be loaded before they can be found.
 * The element overloads narrow down to the one taking a controller type, except that keyboard
 * bindings go to GetKeyCodeName.
 */
#include "engine/input/InputLanguageData.h"

#include <stdexcept>

#include "engine/input/Controller.h"
#include "engine/input/ElementIdentifiers.h"
#include "engine/input/InputManager.h"

namespace engine {

// A null label set is allowed: the fallback is then the whole answer.
std::string InputLanguageData::Get(const std::string& key, const std::string& fallback) const {
    return labels ? labels->Get(key, fallback) : fallback;
}

// All players share one key, so a "player.default" label gives every player the same text; their
// own names show only without it.
std::string InputLanguageData::GetPlayerName(int playerId) const {
    for (auto& p : InputManager::Get().players())
        if (p->id == playerId) return Get("player.default", p->descriptiveName);
    throw std::invalid_argument("Invalid player id: " + std::to_string(playerId));
}

std::string InputLanguageData::GetControllerName(const Controller* c) const {
    if (!c) throw std::invalid_argument("controller");
    switch (c->type) {
        case ControllerType::Keyboard:
            return Get("controller.keyboard", c->name);
        case ControllerType::Mouse:
            return Get("controller.mouse", c->name);
        default:
            // The order is reversed for pads: the device's own name wins, and the label is used
            // only for a nameless one.
            return c->name.empty() ? Get("controller.joystick", "Controller") : c->name;
    }
}

// A keyboard binding is named by key code and modifiers; its element id and axis range play no
// part.
std::string InputLanguageData::GetElementIdentifierName(const ActionElementMap* m) const {
    if (!m) throw std::invalid_argument("actionElementMap");
    if (m->controllerType == ControllerType::Keyboard) return GetKeyCodeName(m->keyCode, m->modifierKeys);
    return GetElementIdentifierName(m->controllerType, m->elementIdentifierId, m->axisRange);
}

std::string InputLanguageData::GetElementIdentifierName(const Controller* c, int id, AxisRange range) const {
    if (!c) throw std::invalid_argument("controller");
    return GetElementIdentifierName(c->type, id, range);
}

std::string InputLanguageData::GetElementIdentifierName(ControllerType type, int id, AxisRange range) const {
    const ElementIdentifier* e = ElementIdentifiers::Find(type, id);
    if (!e) throw std::invalid_argument("Invalid element identifier id: " + std::to_string(id));
    // Half an axis tries three sources: the side's own label, the whole axis's label plus a sign
    // (a label "Stick X" gives "Stick X +"), then the built-in half name. Has is asked first so
    // that a missing label leads to the built-in half name, not to the axis name with a sign.
    if (e->type == ElementType::Axis && range != AxisRange::Full) {
        const std::string& key = range == AxisRange::Positive ? e->positiveLabelKey : e->negativeLabelKey;
        std::string half = ElementIdentifiers::DisplayName(*e, range);
        if (!key.empty()) return Get(key, half);
        return labels && !e->labelKey.empty() && labels->Has(e->labelKey)
                   ? Get(e->labelKey, e->name) + (range == AxisRange::Positive ? " +" : " -")
                   : half;
    }
    return e->labelKey.empty() ? e->name : Get(e->labelKey, e->name);
}

// An unknown key code gives "?" instead of throwing. Modifiers come in a fixed order whatever the
// bits: with no labels, Shift and Control on A read "Ctrl + Shift + A".
std::string InputLanguageData::GetKeyCodeName(int32_t keyCode, int modifiers) const {
    const ElementIdentifier* e = ElementIdentifiers::FindByKeyCode(keyCode);
    std::string name = !e ? "?" : e->labelKey.empty() ? e->name : Get(e->labelKey, e->name);
    std::string sep = Get("key.modifierSeparator", " + ");
    std::string prefix;
    if (modifiers & ModifierKeys::Control) prefix += Get("key.CTRL", "Ctrl") + sep;
    if (modifiers & ModifierKeys::Alt) prefix += Get("key.ALT", "Alt") + sep;
    if (modifiers & ModifierKeys::Shift) prefix += Get("key.MAJ", "Shift") + sep;
    return prefix + name;
}

std::string InputLanguageData::GetActionName(int actionId) const {
    const InputAction* a = InputManager::Get().GetAction(actionId);
    if (!a) throw std::invalid_argument("Invalid action id: " + std::to_string(actionId));
    return Get("action." + a->name, a->descriptiveName);
}

// The calls to the one-argument overload are virtual, so a subclass that overrides it also changes
// the full-range text and the base of the " +" and " -" forms.
std::string InputLanguageData::GetActionName(int actionId, AxisRange range) const {
    const InputAction* a = InputManager::Get().GetAction(actionId);
    if (!a) throw std::invalid_argument("Invalid action id: " + std::to_string(actionId));
    if (range == AxisRange::Full) return GetActionName(actionId);
    const std::string& side = range == AxisRange::Positive ? a->positiveDescriptiveName : a->negativeDescriptiveName;
    // The side's name serves as both key and fallback: "Move Left" looks up "action.Move Left".
    if (!side.empty()) return Get("action." + side, side);
    return GetActionName(actionId) + (range == AxisRange::Positive ? " +" : " -");
}

std::string InputLanguageData::GetMapCategoryName(int id) const {
    const InputMapCategory* c = InputManager::Get().GetMapCategory(id);
    if (!c) throw std::invalid_argument("Invalid map category id: " + std::to_string(id));
    return Get("mapCategory." + c->name, c->descriptiveName);
}

// The controller type only words the error; GetLayout finds the layout by id alone.
std::string InputLanguageData::GetLayoutName(ControllerType type, int id) const {
    const InputLayout* l = InputManager::Get().GetLayout(type, id);
    if (!l)
        throw std::invalid_argument(std::string("Invalid ") + ControllerTypeName(type) +
                                    " layout id: " + std::to_string(id));
    return Get("layout." + l->name, l->descriptiveName);
}

}  // namespace engine
