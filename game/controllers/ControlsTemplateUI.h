#pragma once
// The controls screen's gamepad diagram: every element bound to a gameplay action carries the action's name in
// the player's language, elements light up and the sticks move while the player presses them, and two warnings
// say when no pad is plugged in or when the one plugged in is not recognised. It also answers which pad element
// an action is bound to, for the button pictures of the prompts.
//
// Put it on an object that stays active (the diagram's panel may be hidden): its handlers and its start-up must
// run whether the screen is shown or not.
#include <array>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/GamepadTemplate.h"
#include "engine/remap/TemplateElementWidget.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/ControllerMapperJoystickElementsIdentifiersEnum.h"
#include "game/controllers/ControllerMapperKeyboardOrMouseElementsIdentifiersEnum.h"

namespace engine {
class Controller;
class ControllerMap;
class Player;
class SceneObject;
struct ControllerStatusChangedEventArgs;
}  // namespace engine

namespace Korvane::Tessalon {

class ControlsTemplateUI : public engine::Cloneable<ControlsTemplateUI> {
public:
    using Widget = engine::TemplateElementWidget;

    // How far a stick picture moves at full deflection, interface units.
    static constexpr float stickRadius = 20.0f;

    int playerId = 0;
    engine::Ref<engine::RectTransform> leftStick, rightStick;
    engine::Ref<Widget> leftStickX, leftStickY, leftStickButton, rightStickX, rightStickY, rightStickButton,
        actionBottomRow1, actionBottomRow2, actionBottomRow3, actionTopRow1, actionTopRow2, actionTopRow3, center1,
        center2, center3, dPadUp, dPadRight, dPadDown, dPadLeft, leftShoulder, leftTrigger, rightShoulder, rightTrigger;
    engine::Ref<engine::SceneObject> uiUnknownControllerPanel, uiControllerDisconnectedPanel;
    bool isInitialized = false;

    // A stick picture and the two template axes that move it.
    struct Stick {
        engine::Ref<engine::RectTransform> _transform;
        engine::Vector2 _origPosition{};
        int _xAxisElementId = -1, _yAxisElementId = -1;

        Stick() = default;
        Stick(engine::RectTransform* transform, int xAxisElementId, int yAxisElementId);
        engine::Vector2 position() const;
        void setPosition(engine::Vector2 offset);
        void Reset();
        bool ContainsElement(int elementId) const;
        void SetAxisPosition(int elementId, float value);
    };
    struct UIElement {
        int id = -1;
        engine::Ref<Widget> element;
    };

    // The gameplay action's pad element ("Default" map), or none; the same for a menu action ("UI" map).
    ControllerMapperJoystickElementsIdentifiersEnum GetGamepadButtonCustomIdentifierForAction(
        const std::string& actionName) const;
    ControllerMapperJoystickElementsIdentifiersEnum GetGamepadButtonCustomIdentifierForUIAction(
        const std::string& actionName) const;
    // The key or mouse element first bound to an action, or NONE.
    ControllerMapperKeyboardOrMouseElementsIdentifiersEnum GetKeyboardButtonCustomIdentifierForAction(
        const std::string& actionName) const;
    ControllerMapperKeyboardOrMouseElementsIdentifiersEnum GetMouseButtonCustomIdentifierForAction(
        const std::string& actionName) const;

    // Rewrites every label from the player's pad map.
    void DrawLabels();
    void OnControllerConnected(const engine::ControllerStatusChangedEventArgs& args);
    void OnControllerDisconnected(const engine::ControllerStatusChangedEventArgs& args);

    static std::recursive_mutex& syncLock();

    // The widgets with their template ids, in the diagram's order.
    const std::vector<UIElement>& elements() const { return _uiElementsArray; }
    Widget* WidgetFor(int elementId) const;
    const std::array<Stick, 2>& sticks() const { return _sticks; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine StartUp();
    engine::Player* player() const;
    void DrawActiveElements();
    void ActivateElements(engine::Player& p, int actionId);
    // The player's first pad and its map of a category ("Default" layout); null when either is missing.
    const engine::ControllerMap* PadMap(const std::string& category) const;
    ControllerMapperJoystickElementsIdentifiersEnum BoundElement(const std::string& category,
                                                                 const std::string& actionName) const;
    ControllerMapperKeyboardOrMouseElementsIdentifiersEnum BoundKeyOrMouse(bool mouse,
                                                                           const std::string& actionName) const;
    void ShowWarnings(bool noPad, bool unknownPad);

    std::vector<UIElement> _uiElementsArray;
    std::map<int, engine::Ref<Widget>> _uiElements;
    mutable std::vector<engine::TemplateElementTarget> _tempTargetList;
    std::array<Stick, 2> _sticks;
    int connectedToken_ = 0, disconnectedToken_ = 0;
    uint64_t labelsDrawnAt_ = ~uint64_t(0);  // map edits seen by the last DrawLabels
};

}  // namespace Korvane::Tessalon
