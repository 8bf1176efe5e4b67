/*
 * Stores bindings in a flat list and finds them by linear scans, where the first match in list
 * order wins. The pointers returned point into maps_, so adding, deleting or clearing bindings can
 * leave them dangling. Edits also move a counter shared by all maps.
 */
#include "engine/input/ControllerMap.h"

#include <algorithm>

namespace engine {

bool ControllerMap::ContainsAction(int actionId) const {
    return std::any_of(maps_.begin(), maps_.end(), [&](auto& m) { return m.actionId == actionId; });
}

std::vector<const ActionElementMap*> ControllerMap::ElementMapsWithAction(int actionId) const {
    std::vector<const ActionElementMap*> out;
    for (auto& m : maps_)
        if (m.actionId == actionId) out.push_back(&m);
    return out;
}

// Goes by the type of the bound element: an axis bound to the action is passed over.
const ActionElementMap* ControllerMap::GetFirstButtonMapWithAction(int actionId) const {
    for (auto& m : maps_)
        if (m.actionId == actionId && m.elementType == ElementType::Button) return &m;
    return nullptr;
}

const ActionElementMap* ControllerMap::GetFirstAxisMapWithAction(int actionId) const {
    for (auto& m : maps_)
        if (m.actionId == actionId && m.elementType == ElementType::Axis) return &m;
    return nullptr;
}

const ActionElementMap* ControllerMap::GetFirstElementMapWithAction(int actionId) const {
    for (auto& m : maps_)
        if (m.actionId == actionId) return &m;
    return nullptr;
}

// For a button target the element id is enough. An axis target needs exactly the same range, so a
// binding of the full axis does not match a target for its positive half.
bool ControllerMap::ContainsAction(int actionId, const TemplateElementTarget& target) const {
    for (auto& m : maps_) {
        if (m.actionId != actionId || m.controllerType != ControllerType::Joystick ||
            m.elementIdentifierId != target.elementId)
            continue;
        if (target.type == ElementType::Button || m.axisRange == target.range) return true;
    }
    return false;
}

// Modifiers must be equal: a key bound with a modifier does not clash with the same key alone. The
// probe need not be in this map, though if it is, it finds itself too.
std::vector<const ActionElementMap*> ControllerMap::ElementMapsWithElement(const ActionElementMap& probe) const {
    std::vector<const ActionElementMap*> out;
    for (auto& m : maps_) {
        if (m.controllerType != probe.controllerType || m.elementIdentifierId != probe.elementIdentifierId ||
            m.modifierKeys != probe.modifierKeys)
            continue;
        // Halves of one axis overlap the whole axis but not each other.
        bool overlap = m.elementType == ElementType::Button || m.axisRange == probe.axisRange ||
                       m.axisRange == AxisRange::Full || probe.axisRange == AxisRange::Full;
        if (overlap) out.push_back(&m);
    }
    return out;
}

const ActionElementMap* ControllerMap::GetElementMap(int elementMapId) const {
    for (auto& m : maps_)
        if (m.id == elementMapId) return &m;
    return nullptr;
}

// An id of 0, or one not found here, is replaced by a fresh id. nextId_ only grows, so the id of a
// deleted binding is not handed out again.
int ControllerMap::ReplaceOrCreateElementMap(ActionElementMap map) {
    ++edits_;
    // Overrides what the caller set, so each binding added here has the map's own controller type.
    map.controllerType = controllerType;
    for (auto& m : maps_)
        if (map.id > 0 && m.id == map.id) {
            m = map;
            return m.id;
        }
    map.id = nextId_++;
    maps_.push_back(map);
    return map.id;
}

bool ControllerMap::DeleteElementMap(int elementMapId) {
    // Counted before the search, so a call that finds nothing moves the counter too.
    ++edits_;
    return std::erase_if(maps_, [&](auto& m) { return m.id == elementMapId; }) > 0;
}

}  // namespace engine
