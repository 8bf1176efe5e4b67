// The gamepads: real ones opened and closed as SDL reports them, virtual ones for automation and tests, their rumble,
// and the platform events the module reads itself (hot-plugging, extra mouse buttons, the horizontal wheel).
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/GamepadTemplate.h"
#include "engine/input/HardwareTypes.h"
#include "engine/input/InputManager.h"

namespace engine {

namespace {
constexpr const char* kLog = "InputManager";

// The user pointer leads to a slot holding the controller's address, not to the controller itself.
// The slot can thus be handed to SDL before the controller exists and emptied before it goes; an
// empty slot drops the rumble.
int RumbleCallback(void* user, Uint16 low, Uint16 high) {
    if (Controller* c = *static_cast<Controller**>(user)) {
        c->deviceRumble[0] = float(low) / 65535.0f;
        c->deviceRumble[1] = float(high) / 65535.0f;
    }
    return 0;
}
}  // namespace

// Reached from Init, from device-added events and from AttachVirtualPad. Device indices shift as
// devices come and go, so the instance id decides whether a pad is already open, which makes
// repeated calls for one pad harmless. On failure nothing is added to joysticks_.
void InputManager::OpenGamepad(int deviceIndex) {
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (auto& j : joysticks_)
        if (j->sdlInstanceId == instance) return;
    if (!SDL_IsGameController(deviceIndex)) {
        const char* n = SDL_JoystickNameForIndex(deviceIndex);
        LogOnce(std::string("joystick \"") + (n ? n : "?") + "\" has no gamepad mapping; ignored");
        return;
    }
    SDL_GameController* g = SDL_GameControllerOpen(deviceIndex);
    if (!g) {
        Log::Warning(kLog, std::string("cannot open a gamepad: ") + SDL_GetError());
        return;
    }
    SDL_Joystick* js = SDL_GameControllerGetJoystick(g);
    const char* n = SDL_GameControllerName(g);
    // Ids only count up, so a pad plugged in again gets a new one.
    auto c = std::make_unique<Controller>(ControllerType::Joystick, nextJoystickId_++, n ? n : "Gamepad",
                                          GamepadTemplate::kElementCount);
    c->hardwareName = c->name;
    c->sdlController = g;
    c->sdlInstanceId = SDL_JoystickInstanceID(js);
    c->hardwareTypeGuid =
        HardwareTypes::Identify(SDL_GameControllerGetType(g), SDL_JoystickGetVendor(js), SDL_JoystickGetProduct(js));
    // 32 hexadecimal digits and the terminating zero.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(js), guid, sizeof guid);
    c->deviceGuid = guid;
    c->isVirtual = SDL_JoystickIsVirtual(deviceIndex);
    // The address stays good after the move, and when the vector grows, because only the owning
    // pointer moves.
    Controller* raw = c.get();
    joysticks_.push_back(std::move(c));
    for (auto& p : players_) {
        p->joysticks_.push_back(raw);
        p->vibrationDirty_ = true;  // the new pad takes up a vibration under way
    }
    Log::Info(kLog, std::string("gamepad connected: ") + raw->name + " (" + raw->hardwareTypeGuid + ")");
    // Listeners are told last, when the pad is already in joysticks_ and linked to every player.
    controllerConnected.Invoke({raw, raw->type, raw->id, raw->name});
}

// The controller is destroyed by the erase at the end, so the caller's pointer is dead afterwards.
// Until then it stays alive for UpdatePlayers, the listeners and the log line. Listeners must not
// open or close pads, because the iterator found here is used again after they run.
void InputManager::CloseGamepad(Controller* c) {
    auto it = std::find_if(joysticks_.begin(), joysticks_.end(), [&](auto& j) { return j.get() == c; });
    if (it == joysticks_.end()) return;
    c->ReleaseAll();
    c->isConnected = false;
    // Unlinking comes before UpdatePlayers, which would otherwise still read this pad's bindings.
    for (auto& p : players_) {
        std::erase(p->joysticks_, c);
        if (p->lastActive_ == c) p->lastActive_ = nullptr;
    }
    // The actions it drove let go now, not when the next frame is read.
    UpdatePlayers();
    controllerDisconnected.Invoke({c, c->type, c->id, c->name});
    if (c->sdlController) SDL_GameControllerClose(static_cast<SDL_GameController*>(c->sdlController));
    Log::Info(kLog, "gamepad disconnected: " + c->name);
    joysticks_.erase(it);
}

// Returns null for an unknown model or when SDL refuses the device. The pad goes through
// OpenGamepad like a real one, so players and listeners see no difference; a later device-added
// event for it finds the instance already open.
Controller* InputManager::AttachVirtualPad(const std::string& model) {
    const HardwareTypes::PadModel* m = HardwareTypes::FindModel(model);
    if (!m) return nullptr;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) Init();
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.nhats = 1;  // models whose mapping puts the d-pad on a hat
    d.vendor_id = m->vendor;
    d.product_id = m->product;
    d.name = m->name.c_str();
    // SDL keeps this address from the moment the device is attached, before there is a controller
    // to point to. Being on the heap, the slot stays in place when its owner moves into
    // virtualPads_.
    auto sink = std::make_unique<Controller*>(nullptr);
    d.userdata = sink.get();
    d.Rumble = RumbleCallback;
    int index = SDL_JoystickAttachVirtualEx(&d);
    if (index < 0) {
        Log::Error(kLog, std::string("cannot plug a virtual ") + model + ": " + SDL_GetError());
        return nullptr;
    }
    size_t before = joysticks_.size();
    OpenGamepad(index);
    // OpenGamepad returns nothing, so an unchanged count is the sign of failure; the device is
    // then unplugged again.
    if (joysticks_.size() == before) {
        SDL_JoystickDetachVirtual(index);
        return nullptr;
    }
    Controller* c = joysticks_.back().get();
    // The rumble SDL forwards to the device lands on the controller, where tests can read it.
    *sink = c;
    virtualPads_.push_back({c, model, std::move(sink)});
    // SDL rests a virtual pad's axes 4 and 5 as triggers; under a model's own mapping they may be a stick.
    SDL_Joystick* js = SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(c->sdlController));
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) SDL_JoystickSetVirtualAxis(js, a, 0);
    // For a trigger mapped to an axis, raw 0 is half pulled, so release has to be written through
    // the mapping as -32768.
    SetVirtualPadElement(c, 11, 0);  // triggers start released
    SetVirtualPadElement(c, 13, 0);
    // Brings SDL's state up to date at once, so the pad can be read without waiting for the next
    // event pump.
    SDL_GameControllerUpdate();
    return c;
}

bool InputManager::DetachVirtualPad(Controller* pad) {
    auto it = std::find_if(virtualPads_.begin(), virtualPads_.end(), [&](auto& v) { return v.pad == pad; });
    if (it == virtualPads_.end()) return false;
    // Copied now because CloseGamepad destroys the pad, and the id is still needed to find the
    // device.
    SDL_JoystickID instance = pad->sdlInstanceId;
    // Closing a rumbling pad makes SDL stop the rumble through the callback: its sink must outlive the close.
    std::unique_ptr<Controller*> sink = std::move(it->rumbleSink);
    *sink = nullptr;
    virtualPads_.erase(it);
    CloseGamepad(pad);
    // The device index is looked up afresh, since it may have changed since the pad was attached.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    return true;
}

bool InputManager::DetachVirtualPad(const std::string& model) {
    for (auto it = virtualPads_.rbegin(); it != virtualPads_.rend(); ++it)
        if (it->model == model) return DetachVirtualPad(it->pad);
    return false;
}

// Writes to the virtual device's raw input, so the value reaches the actions by the same path as a
// real press. False means the pad is not virtual, the element is unknown or unmapped, or SDL
// refused.
bool InputManager::SetVirtualPadElement(Controller* pad, int templateElementId, float value) {
    auto it = std::find_if(virtualPads_.begin(), virtualPads_.end(), [&](auto& v) { return v.pad == pad; });
    const TemplateElement* t = GamepadTemplate::GetElement(templateElementId);
    if (it == virtualPads_.end() || !t) return false;
    auto* g = static_cast<SDL_GameController*>(pad->sdlController);
    SDL_Joystick* js = SDL_GameControllerGetJoystick(g);
    // SDL gives a virtual pad of a known model that model's mapping, so go through it to the raw input.
    SDL_GameControllerButtonBind bind =
        t->sdlButton >= 0 ? SDL_GameControllerGetBindForButton(g, SDL_GameControllerButton(t->sdlButton))
                          : SDL_GameControllerGetBindForAxis(g, SDL_GameControllerAxis(t->sdlAxis));
    bool pressed = value >= 0.5f;
    switch (bind.bindType) {
        case SDL_CONTROLLER_BINDTYPE_BUTTON:
            return SDL_JoystickSetVirtualButton(js, bind.value.button, pressed ? 1 : 0) == 0;
        case SDL_CONTROLLER_BINDTYPE_HAT: {
            // All directions share one hat value, so only this element's bit changes: up (1) with
            // right (2) gives 3, and releasing up leaves 2.
            Uint8 hat = SDL_JoystickGetHat(js, bind.value.hat.hat);
            hat = pressed ? Uint8(hat | bind.value.hat.hat_mask) : Uint8(hat & ~bind.value.hat.hat_mask);
            return SDL_JoystickSetVirtualHat(js, bind.value.hat.hat, hat) == 0;
        }
        case SDL_CONTROLLER_BINDTYPE_AXIS: {
            // A button mapped to an axis is pushed to the positive end or returned to the centre.
            if (t->sdlButton >= 0) return SDL_JoystickSetVirtualAxis(js, bind.value.axis, pressed ? 32767 : 0) == 0;
            float v = std::clamp(t->invert ? -value : value, -1.0f, 1.0f);
            // A trigger's whole raw axis range spreads over its 0..1.
            bool trigger =
                t->sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || t->sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            // For a trigger, 0 becomes -32768, 0.5 becomes 0 and 1 becomes 32767; a stick at 0.5
            // becomes 16384.
            long raw = trigger ? std::lround(std::max(v, 0.0f) * 65535.0f) - 32768 : std::lround(v * 32767.0f);
            return SDL_JoystickSetVirtualAxis(js, bind.value.axis, Sint16(std::clamp(raw, -32768L, 32767L))) == 0;
        }
        default:
            return false;
    }
}

// Mouse events are only noted here and turned into elements by the next UpdateControllers, while
// pads are opened and closed at once.
void InputManager::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here SDL gives a device index, but on removal an instance id. Devices reported
            // before Init has finished are skipped because Init opens those present itself.
            if (ready_) OpenGamepad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto& j : joysticks_)
                if (j->sdlInstanceId == e.cdevice.which) {
                    Controller* c = j.get();
                    std::erase_if(virtualPads_, [&](auto& v) { return v.pad == c; });
                    CloseGamepad(c);
                    // CloseGamepad has erased an entry from the vector being walked, so the loop
                    // must end here.
                    break;
                }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button >= SDL_BUTTON_X1 &&
                e.button.button < SDL_BUTTON_X1 + 4) {
                // The four extra buttons become 0 to 3, which UpdateControllers maps to elements 6
                // to 9.
                int i = e.button.button - SDL_BUTTON_X1;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                extraMouse_[i] = down;
                (down ? extraMouseDown_ : extraMouseUp_)[i] = true;
            }
            break;
        case SDL_MOUSEWHEEL:
            // Several wheel events in one frame add up; the sum is clamped and reset when the
            // frame is read.
            wheelX_ += e.wheel.preciseX;
            break;
        default:
            break;
    }
}

}  // namespace engine
