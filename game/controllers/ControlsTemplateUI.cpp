/*
 * Draws a live diagram of a gamepad: widgets light up and sticks move with the current input, and
 * labels name the actions bound to each element. Awake ties template element ids to widgets, and
 * the other methods work from those tables. Update redraws the lights every frame, while
 * DrawLabels runs after start-up, when a controller comes or goes, and when the count of map edits
 * changes. The same tables and the maps of the player also answer which gamepad element, key or
 * mouse element an action is bound to. Player and map lookups may return null, which leaves the
 * diagram blank or yields the "none" value.
 */
#include "game/controllers/ControlsTemplateUI.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/input/Controller.h"
#include "engine/input/ControllerMap.h"
#include "engine/input/InputManager.h"
#include "engine/input/Player.h"
#include "game/controllers/ControllerMapperFaceManager.h"
#include "game/controllers/ControllerMapperLookupTable.h"
#include "game/controllers/ControlsLanguageData.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {
namespace {
using engine::AxisRange;
using engine::ElementType;
using engine::TemplateElementTarget;
using JoystickElement = ControllerMapperJoystickElementsIdentifiersEnum;
using KeyOrMouse = ControllerMapperKeyboardOrMouseElementsIdentifiersEnum;

// Whether the map binds the action anywhere on a template element: a button as a whole, an axis as a whole or
// by either half.
bool Binds(const engine::ControllerMap& map, int actionId, const engine::TemplateElement& e) {
    if (e.type == ElementType::Button) return map.ContainsAction(actionId, {e.id, AxisRange::Full, e.type});
    // A binding to one half of an axis is stored under its own range, so asking for the full range
    // alone would miss an action bound only to, say, the positive half.
    for (AxisRange r : {AxisRange::Full, AxisRange::Positive, AxisRange::Negative})
        if (map.ContainsAction(actionId, {e.id, r, e.type})) return true;
    return false;
}

// The localised names of the actions that the map binds to one target, joined when several share it.
std::string NamesOn(const engine::ControllerMap& map, const TemplateElementTarget& target) {
    std::string names;
    for (const engine::InputAction& a : engine::InputManager::Get().actions()) {
        if (!map.ContainsAction(a.id, target)) continue;
        const engine::ActionElementMap* binding = nullptr;
        for (const engine::ActionElementMap* em : map.ElementMapsWithAction(a.id))
            if (em->elementIdentifierId == target.elementId) binding = em;
        // A binding on this element may carry its own action name, which takes precedence over the
        // general name of the action. The chosen name is also its own fallback, so an untranslated
        // one is shown as it stands.
        const std::string& carried = binding && !binding->actionName.empty() ? binding->actionName : a.name;
        const std::string name = ControlsLanguageData::Localized(carried, carried);
        // Two actions named "Fire" and "Reload" on one target give "Fire / Reload"; a name already
        // contained in the text is not added again.
        if (names.find(name) == std::string::npos) names += (names.empty() ? "" : " / ") + name;
    }
    return names;
}
}  // namespace

// ---- Stick ----------------------------------------------------------------------------------------------------

ControlsTemplateUI::Stick::Stick(engine::RectTransform* transform, int xAxisElementId, int yAxisElementId)
    : _transform(transform),
      _origPosition(transform ? transform->anchoredPosition() : engine::Vector2{}),
      _xAxisElementId(transform ? xAxisElementId : -1),
      _yAxisElementId(transform ? yAxisElementId : -1) {}

// Positions are offsets from the rest position recorded when the Stick was constructed, so a
// centred stick reads as zero wherever it sits on the screen.
engine::Vector2 ControlsTemplateUI::Stick::position() const {
    const engine::RectTransform* t = _transform.get();
    return t ? t->anchoredPosition() - _origPosition : engine::Vector2{};
}

void ControlsTemplateUI::Stick::setPosition(engine::Vector2 offset) {
    if (engine::RectTransform* t = _transform.get()) t->SetAnchoredPosition(_origPosition + offset);
}

void ControlsTemplateUI::Stick::Reset() { setPosition({}); }

bool ControlsTemplateUI::Stick::ContainsElement(int elementId) const {
    // A stick without a transform owns no element, so callers can loop over both sticks without
    // checking them first.
    return _transform && (elementId == _xAxisElementId || elementId == _yAxisElementId);
}

void ControlsTemplateUI::Stick::SetAxisPosition(int elementId, float value) {
    // Starts from the current offset and replaces one component, because the two axes arrive in
    // separate calls: x = 10 and then y = -4 leaves (10, -4). The offset has to be reset before
    // each frame's input, or an axis back at zero would keep its old value.
    engine::Vector2 p = position();
    if (elementId == _xAxisElementId)
        p.x = value;
    else if (elementId == _yAxisElementId)
        p.y = value;
    else
        return;
    setPosition(p);
}

// ---- the component --------------------------------------------------------------------------------------------

std::recursive_mutex& ControlsTemplateUI::syncLock() {
    // One mutex serves every instance of the component. It is recursive, so a handler that
    // triggers another one on the same thread does not deadlock.
    static std::recursive_mutex lock;
    return lock;
}

engine::Player* ControlsTemplateUI::player() const {
    engine::InputManager& input = engine::InputManager::Get();
    // Null until the input manager is ready, so each caller has to test the result.
    return input.isReady() ? engine::InputManager::GetPlayer(playerId) : nullptr;
}

void ControlsTemplateUI::Awake() {
    // The numbers are template element ids and have to match the order of byTemplate in
    // ControllerMapperLookupTable. The order of the rows matters too: BoundElement returns the
    // first match in it.
    const std::pair<int, engine::Ref<Widget>*> table[] = {
        {0, &leftStickX},       {1, &leftStickY},        {17, &leftStickButton}, {2, &rightStickX},
        {3, &rightStickY},      {18, &rightStickButton}, {4, &actionBottomRow1}, {5, &actionBottomRow2},
        {6, &actionBottomRow3}, {7, &actionTopRow1},     {8, &actionTopRow2},    {9, &actionTopRow3},
        {14, &center1},         {15, &center2},          {16, &center3},         {19, &dPadUp},
        {20, &dPadRight},       {21, &dPadDown},         {22, &dPadLeft},        {10, &leftShoulder},
        {11, &leftTrigger},     {12, &rightShoulder},    {13, &rightTrigger}};
    _uiElementsArray.clear();
    _uiElements.clear();
    for (const auto& [id, widget] : table) {
        _uiElementsArray.push_back({id, *widget});
        _uiElements[id] = *widget;
    }
    _tempTargetList.reserve(2);
    // Each stick records its rest position here, so this has to run before anything moves the
    // transforms. The ids are the x and y axes: 0 and 1 on the left, 2 and 3 on the right.
    _sticks = {Stick(leftStick.get(), 0, 1), Stick(rightStick.get(), 2, 3)};

    engine::InputManager& input = engine::InputManager::Get();
    // The callbacks capture this, so the tokens are kept for OnDestroy to remove them; otherwise a
    // later event would call into a destroyed component.
    connectedToken_ = input.controllerConnected.Add([this](const auto& args) { OnControllerConnected(args); });
    disconnectedToken_ = input.controllerDisconnected.Add([this](const auto& args) { OnControllerDisconnected(args); });
    engine::Player* p = player();
    if (!p || p->joystickCount() == 0) ShowWarnings(true, false);
    isInitialized = true;
}

void ControlsTemplateUI::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine ControlsTemplateUI::StartUp() {
    // Waiting for the text tables as well as the input manager keeps the first labels from being
    // drawn with fallback names.
    co_await engine::WaitUntil([] {
        LocalizationManager* texts = LocalizationManager::Instance();
        return engine::InputManager::Get().isReady() && texts && texts->GetIsReady();
    });
    DrawLabels();
}

void ControlsTemplateUI::OnDestroy() {
    engine::InputManager& input = engine::InputManager::Get();
    input.controllerConnected.Remove(connectedToken_);
    input.controllerDisconnected.Remove(disconnectedToken_);
}

// Remaps only the fields. Awake copies them into _uiElementsArray, _uiElements and _sticks, so
// those copies refer to the clone's own widgets only when this runs before Awake.
void ControlsTemplateUI::OnCloned(const engine::CloneMap& map) {
    for (engine::Ref<Widget>* w :
         {&leftStickX,       &leftStickY,       &leftStickButton,  &rightStickX,   &rightStickY,   &rightStickButton,
          &actionBottomRow1, &actionBottomRow2, &actionBottomRow3, &actionTopRow1, &actionTopRow2, &actionTopRow3,
          &center1,          &center2,          &center3,          &dPadUp,        &dPadRight,     &dPadDown,
          &dPadLeft,         &leftShoulder,     &leftTrigger,      &rightShoulder, &rightTrigger})
        *w = w->Remapped(map);
    leftStick = leftStick.Remapped(map);
    rightStick = rightStick.Remapped(map);
    uiUnknownControllerPanel = uiUnknownControllerPanel.Remapped(map);
    uiControllerDisconnectedPanel = uiControllerDisconnectedPanel.Remapped(map);
}

ControlsTemplateUI::Widget* ControlsTemplateUI::WidgetFor(int elementId) const {
    auto it = _uiElements.find(elementId);
    // Gives null both for an id without a row and for a row whose widget is not set.
    return it == _uiElements.end() ? nullptr : it->second.get();
}

void ControlsTemplateUI::ShowWarnings(bool noPad, bool unknownPad) {
    if (engine::SceneObject* panel = uiControllerDisconnectedPanel.get()) panel->SetActive(noPad);
    if (engine::SceneObject* panel = uiUnknownControllerPanel.get()) panel->SetActive(unknownPad);
}

// Labels are compared by edit count rather than redrawn each frame. While labelsDrawnAt_ is all
// ones they have not been drawn yet, and the first drawing is left to StartUp or a controller
// event.
void ControlsTemplateUI::Update() {
    if (!engine::InputManager::Get().isReady()) return;
    DrawActiveElements();
    // A remap shows on the diagram at once, wherever it was made.
    if (labelsDrawnAt_ != ~uint64_t(0) && labelsDrawnAt_ != engine::ControllerMap::EditCount()) DrawLabels();
}

void ControlsTemplateUI::DrawActiveElements() {
    // Everything is switched off and centred before the input is applied, so a released button or
    // stick needs no handling of its own. Without a player the diagram simply stays blank.
    for (const UIElement& e : _uiElementsArray)
        if (e.element) e.element->Deactivate();
    for (Stick& s : _sticks) s.Reset();
    engine::Player* p = player();
    if (!p) return;
    for (const engine::InputAction& a : engine::InputManager::Get().actions()) ActivateElements(*p, a.id);
}

void ControlsTemplateUI::ActivateElements(engine::Player& p, int actionId) {
    const float value = p.GetAxis(actionId);
    if (value == 0) return;
    for (const engine::InputActionSource& source : p.GetCurrentInputSources(actionId)) {
        // The diagram shows template elements only, so input from a controller without a template
        // lights nothing.
        if (!source.controller || !source.controller->hasTemplate() || !source.elementMap) continue;
        engine::GamepadTemplate::GetElementTargets(*source.elementMap, _tempTargetList);
        for (const TemplateElementTarget& target : _tempTargetList) {
            Widget* widget = WidgetFor(target.elementId);
            if (!widget) continue;
            // The element's own push: a stick drawn where the stick is, whichever half the action reads.
            const float element = source.controller->GetAxis(target.elementId);
            // An axis widget receives its signed deflection, while a button widget is either fully
            // on or left off. The negative button counts as well, so an action pushed in its
            // negative direction still lights its button.
            if (target.type == ElementType::Axis)
                widget->Activate(element);
            else if (p.GetButtonOrNegativeButton(actionId))
                widget->Activate(1);
            // Only a target that belongs to a stick moves one. With a radius of 20, a deflection
            // of 0.5 shifts the stick by 10 along that axis.
            for (Stick& s : _sticks)
                if (s.ContainsElement(target.elementId)) s.SetAxisPosition(target.elementId, element * stickRadius);
        }
    }
}

void ControlsTemplateUI::DrawLabels() {
    // Clearing comes before the map lookup, so labels of a pad that has gone do not stay on the
    // diagram.
    for (const UIElement& e : _uiElementsArray)
        if (e.element) e.element->ClearLabels();
    // Stored before the early return below; otherwise Update would find a stale count and call
    // this again every frame while no pad is present.
    labelsDrawnAt_ = engine::ControllerMap::EditCount();
    const engine::ControllerMap* map = PadMap("Default");
    if (!map) return;
    for (const UIElement& e : _uiElementsArray) {
        const engine::TemplateElement* t = engine::GamepadTemplate::GetElement(e.id);
        if (!t || !e.element) continue;
        if (t->type == ElementType::Button) {
            e.element->SetLabel(NamesOn(*map, {t->id, AxisRange::Full, t->type}), AxisRange::Full);
            continue;
        }
        // A binding to the whole axis takes precedence. Only when there is none do the two halves
        // get their own labels, for example different actions for up and down.
        const std::string whole = NamesOn(*map, {t->id, AxisRange::Full, t->type});
        if (!whole.empty()) {
            e.element->SetLabel(whole, AxisRange::Full);
        } else {
            e.element->SetLabel(NamesOn(*map, {t->id, AxisRange::Positive, t->type}), AxisRange::Positive);
            e.element->SetLabel(NamesOn(*map, {t->id, AxisRange::Negative, t->type}), AxisRange::Negative);
        }
    }
}

const engine::ControllerMap* ControlsTemplateUI::PadMap(const std::string& category) const {
    engine::Player* p = player();
    // Only the player's first controller with a template is considered, so with two such pads the
    // labels and lookups follow that one.
    engine::Controller* pad = p ? p->GetFirstControllerWithTemplate() : nullptr;
    return pad ? p->GetMap(*pad, category, "Default") : nullptr;
}

JoystickElement ControlsTemplateUI::BoundElement(const std::string& category, const std::string& actionName) const {
    const engine::ControllerMap* map = PadMap(category);
    const engine::InputAction* action = engine::InputManager::Get().GetAction(actionName);
    if (!map || !action) return JoystickElement::none;
    const auto& byTemplate =
        ControllerMapperLookupTable::dictMapGamepadTemplateElementIdWithJoystickElementsIdentifiers();
    // An action bound to several elements yields the first in Awake's table order: bound to ids 4
    // and 10, it gives action_bottom_row_1, not left_shoulder. Before Awake the array is empty and
    // the answer is none.
    for (const UIElement& e : _uiElementsArray) {
        const engine::TemplateElement* t = engine::GamepadTemplate::GetElement(e.id);
        if (!t || !Binds(*map, action->id, *t)) continue;
        auto it = byTemplate.find(e.id);
        if (it != byTemplate.end()) return it->second;
    }
    return JoystickElement::none;
}

JoystickElement ControlsTemplateUI::GetGamepadButtonCustomIdentifierForAction(const std::string& actionName) const {
    return BoundElement("Default", actionName);
}

JoystickElement ControlsTemplateUI::GetGamepadButtonCustomIdentifierForUIAction(const std::string& actionName) const {
    return BoundElement("UI", actionName);
}

KeyOrMouse ControlsTemplateUI::BoundKeyOrMouse(bool mouse, const std::string& actionName) const {
    engine::Player* p = player();
    const engine::InputAction* action = engine::InputManager::Get().GetAction(actionName);
    if (!p || !action) return KeyOrMouse::NONE;
    // The layouts differ: the mouse map is stored under "Default", the keyboard map under
    // "Player1".
    const engine::ControllerMap* map = mouse ? p->GetMap(engine::ControllerType::Mouse, "Default", "Default")
                                             : p->GetMap(engine::ControllerType::Keyboard, "Default", "Player1");
    if (!map) return KeyOrMouse::NONE;
    const engine::ActionElementMap* binding = map->GetFirstButtonMapWithAction(action->id);
    // Mouse movement and the wheel can be bound as axes, so the mouse gets a second search when no
    // button matches.
    if (!binding && mouse) binding = map->GetFirstAxisMapWithAction(action->id);
    // Ids from 0 to 999 always give one letter and three digits, which is the form of the table's
    // codes and fits the buffer.
    if (!binding || binding->elementIdentifierId < 0 || binding->elementIdentifierId > 999) return KeyOrMouse::NONE;
    char code[8];
    // Keyboard id 54 becomes "K054", which the table maps to SPACE. An id the table does not list
    // ends as NONE.
    std::snprintf(code, sizeof code, "%c%03d", mouse ? 'M' : 'K', binding->elementIdentifierId);
    const auto& codes = ControllerMapperLookupTable::dictMapKeymapIdentifiersWithKeybordOrMouseElementCustom();
    auto it = codes.find(code);
    return it == codes.end() ? KeyOrMouse::NONE : it->second;
}

KeyOrMouse ControlsTemplateUI::GetKeyboardButtonCustomIdentifierForAction(const std::string& actionName) const {
    return BoundKeyOrMouse(false, actionName);
}

KeyOrMouse ControlsTemplateUI::GetMouseButtonCustomIdentifierForAction(const std::string& actionName) const {
    return BoundKeyOrMouse(true, actionName);
}

void ControlsTemplateUI::OnControllerConnected(const engine::ControllerStatusChangedEventArgs& args) {
    std::lock_guard lock(syncLock());
    engine::Player* p = player();
    if (args.controllerType == engine::ControllerType::Joystick && p) {
        // The connected pad may not belong to this player, so the count can still be zero here and
        // the warning about a missing pad stays up.
        if (p->joystickCount() == 0) {
            ShowWarnings(true, false);
        } else {
            const auto kind = ControllerMapperFaceManager::KindOf(args.controller);
            if (ControllerMapperFaceManager* faces = ControllerMapperFaceManager::Instance())
                faces->ShowController(args.controller, kind);
            ShowWarnings(false, kind == ControllerMapperTypesAndJoysticksEnum::Unknown_Controller);
        }
    }
    // Runs whatever the controller type and even without a player, since the first pad with a
    // template may have changed.
    DrawLabels();
}

void ControlsTemplateUI::OnControllerDisconnected(const engine::ControllerStatusChangedEventArgs& args) {
    std::lock_guard lock(syncLock());
    engine::Player* p = player();
    ControllerMapperFaceManager* faces = ControllerMapperFaceManager::Instance();
    // The departed controller is forgotten before any remaining pad is shown, so the face manager
    // is not asked to show a new pad while still holding the old one.
    if (faces) faces->ForgetController(args.controller);
    if (p && p->joystickCount() > 0) {
        // With one pad left, the diagram switches to it and the unknown-pad panel follows its
        // kind. With two or more, only the disconnected panel is hidden and the faces stay as they
        // are.
        if (p->joystickCount() == 1) {
            engine::Controller* left = p->joysticks().front();
            const auto kind = ControllerMapperFaceManager::KindOf(left);
            if (faces) faces->ShowController(left, kind);
            ShowWarnings(false, kind == ControllerMapperTypesAndJoysticksEnum::Unknown_Controller);
        } else if (engine::SceneObject* panel = uiControllerDisconnectedPanel.get()) {
            panel->SetActive(false);
        }
    } else {
        // Reached when the player has no pad left and also when there is no player at all.
        ShowWarnings(true, false);
    }
    DrawLabels();
}

}  // namespace Korvane::Tessalon
