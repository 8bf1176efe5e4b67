#pragma once
// The bindings of one controller type in one map category and layout.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/ActionElementMap.h"
#include "engine/input/GamepadTemplate.h"

namespace engine {

class ControllerMap {
public:
    int id = 0;
    ControllerType controllerType = ControllerType::Keyboard;
    int categoryId = 0;
    std::string categoryName = "Default";
    int layoutId = 0;
    std::string layoutName = "Default";
    bool enabled = true;

    const std::vector<ActionElementMap>& AllMaps() const { return maps_; }
    bool ContainsAction(int actionId) const;
    std::vector<const ActionElementMap*> ElementMapsWithAction(int actionId) const;
    const ActionElementMap* GetFirstButtonMapWithAction(int actionId) const;
    const ActionElementMap* GetFirstAxisMapWithAction(int actionId) const;
    const ActionElementMap* GetFirstElementMapWithAction(int actionId) const;
    // Whether a binding of the action reaches this template target (joystick maps).
    bool ContainsAction(int actionId, const TemplateElementTarget& target) const;
    // The bindings that use the same element (and axis half and modifiers) as probe.
    std::vector<const ActionElementMap*> ElementMapsWithElement(const ActionElementMap& probe) const;
    const ActionElementMap* GetElementMap(int elementMapId) const;

    // Adds the binding (a fresh id) or replaces the one with its id. Returns its id.
    int ReplaceOrCreateElementMap(ActionElementMap map);
    bool DeleteElementMap(int elementMapId);
    void ClearElementMaps() {
        maps_.clear();
        ++edits_;
    }
    // Counts every change of any map (bindings added, replaced or removed, maps replaced): screens that show
    // bindings redraw when it moves.
    static uint64_t EditCount() { return edits_; }
    static void CountEdit() { ++edits_; }

private:
    std::vector<ActionElementMap> maps_;
    int nextId_ = 1;
    static inline uint64_t edits_ = 0;
};

}  // namespace engine
