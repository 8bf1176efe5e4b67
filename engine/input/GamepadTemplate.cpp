/*
 * Builds the gamepad element table once and answers lookups against it. Make fills the table in id
 * order, Elements keeps the one copy, and GetElement uses an id as a position in it.
 * GetElementTargets goes through GetElement to turn a joystick binding into the part of the
 * template it reaches. The table doesn't change once built, so pointers into it stay valid while
 * the program runs.
 */
#include "engine/input/GamepadTemplate.h"

#include <SDL.h>

#include "engine/input/ActionElementMap.h"

namespace engine {
namespace {
// An element's id must equal its position in the vector, because GetElement indexes by id. A new
// element goes at the end with the next id, and kElementCount, a separate constant, has to follow.
std::vector<TemplateElement> Make() {
    std::vector<TemplateElement> v;
    auto axis = [&](int id, const char* name, const char* widget, int sdl, bool invert, float dz, const char* pos,
                    const char* neg) {
        TemplateElement e;
        e.id = id;
        e.name = name;
        e.widgetName = widget;
        e.type = ElementType::Axis;
        e.sdlAxis = sdl;
        e.invert = invert;
        e.deadZone = dz;
        e.positiveName = pos;
        e.negativeName = neg;
        v.push_back(e);
    };
    auto button = [&](int id, const char* name, const char* widget, int sdl) {
        TemplateElement e;
        e.id = id;
        e.name = name;
        e.widgetName = widget;
        e.sdlButton = sdl;
        v.push_back(e);
    };
    const float stick = 0.2f, trigger = 0.1f;
    axis(0, "Left Stick X", "leftStickX", SDL_CONTROLLER_AXIS_LEFTX, false, stick, "Left Stick Right",
         "Left Stick Left");
    axis(1, "Left Stick Y", "leftStickY", SDL_CONTROLLER_AXIS_LEFTY, true, stick, "Left Stick Up", "Left Stick Down");
    axis(2, "Right Stick X", "rightStickX", SDL_CONTROLLER_AXIS_RIGHTX, false, stick, "Right Stick Right",
         "Right Stick Left");
    axis(3, "Right Stick Y", "rightStickY", SDL_CONTROLLER_AXIS_RIGHTY, true, stick, "Right Stick Up",
         "Right Stick Down");
    button(4, "Action Bottom Row 1", "actionBottomRow1", SDL_CONTROLLER_BUTTON_A);
    button(5, "Action Bottom Row 2", "actionBottomRow2", SDL_CONTROLLER_BUTTON_B);
    // With -1 no SDL button is tied to the element, but it keeps its slot so that later ids don't
    // shift.
    button(6, "Action Bottom Row 3", "actionBottomRow3", -1);
    button(7, "Action Top Row 1", "actionTopRow1", SDL_CONTROLLER_BUTTON_X);
    button(8, "Action Top Row 2", "actionTopRow2", SDL_CONTROLLER_BUTTON_Y);
    button(9, "Action Top Row 3", "actionTopRow3", -1);
    button(10, "Left Shoulder", "leftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    // A trigger moves one way from rest, so it has no name for a negative half.
    axis(11, "Left Trigger", "leftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, false, trigger, "Left Trigger", "");
    button(12, "Right Shoulder", "rightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    axis(13, "Right Trigger", "rightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false, trigger, "Right Trigger", "");
    button(14, "Center 1", "center1", SDL_CONTROLLER_BUTTON_BACK);
    button(15, "Center 2", "center2", SDL_CONTROLLER_BUTTON_START);
    button(16, "Center 3", "center3", SDL_CONTROLLER_BUTTON_GUIDE);
    button(17, "Left Stick Button", "leftStickButton", SDL_CONTROLLER_BUTTON_LEFTSTICK);
    button(18, "Right Stick Button", "rightStickButton", SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    button(19, "D-Pad Up", "dPadUp", SDL_CONTROLLER_BUTTON_DPAD_UP);
    button(20, "D-Pad Right", "dPadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    button(21, "D-Pad Down", "dPadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    button(22, "D-Pad Left", "dPadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    return v;
}
}  // namespace

const std::vector<TemplateElement>& GamepadTemplate::Elements() {
    static const std::vector<TemplateElement> e = Make();
    return e;
}

const TemplateElement* GamepadTemplate::GetElement(int id) {
    auto& e = Elements();
    // The sign test guards the cast: -1 as a size_t would be a huge index. Id 22 is the last valid
    // one, 23 gives null.
    return id >= 0 && id < int(e.size()) ? &e[size_t(id)] : nullptr;
}

int GamepadTemplate::GetElementTargets(const ActionElementMap& map, std::vector<TemplateElementTarget>& out) {
    out.clear();
    if (map.controllerType != ControllerType::Joystick) return 0;
    const TemplateElement* e = GetElement(map.elementIdentifierId);
    if (!e) return 0;
    // A button has no halves, so its range is forced to Full whatever the map holds. With
    // axisRange Positive, element 0 gives {0, Positive, Axis}, while element 4 gives {4, Full,
    // Button}.
    out.push_back({e->id, e->type == ElementType::Axis ? map.axisRange : AxisRange::Full, e->type});
    return int(out.size());
}

}  // namespace engine
