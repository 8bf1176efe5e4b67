#pragma once
// The texts of the control-remapping screen, from a label set: player, controller, element, action, category and
// layout names. The game derives from it to look action names up in its own text tables.
#include <memory>
#include <string>

#include "engine/assets/LabelSet.h"
#include "engine/input/ActionElementMap.h"

namespace engine {

class Controller;

class InputLanguageData {
public:
    explicit InputLanguageData(std::shared_ptr<const LabelSet> labels = nullptr) : labels(std::move(labels)) {}
    virtual ~InputLanguageData() = default;

    std::shared_ptr<const LabelSet> labels;

    // Screen texts ("screen.done"); fallback when the set has none.
    std::string Get(const std::string& key, const std::string& fallback) const;

    // Each throws std::invalid_argument for an unknown id or a missing argument.
    virtual std::string GetPlayerName(int playerId) const;
    virtual std::string GetControllerName(const Controller* controller) const;
    virtual std::string GetElementIdentifierName(const ActionElementMap* actionElementMap) const;
    virtual std::string GetElementIdentifierName(const Controller* controller, int elementIdentifierId,
                                                 AxisRange axisRange) const;
    virtual std::string GetActionName(int actionId) const;
    virtual std::string GetActionName(int actionId, AxisRange axisRange) const;
    virtual std::string GetMapCategoryName(int id) const;
    virtual std::string GetLayoutName(ControllerType controllerType, int id) const;
    // A key with its modifier keys: "Shift + A".
    std::string GetKeyCodeName(int32_t keyCode, int modifierKeys) const;
    // Element names for a controller type without a connected controller.
    std::string GetElementIdentifierName(ControllerType type, int elementIdentifierId, AxisRange axisRange) const;
};

}  // namespace engine
