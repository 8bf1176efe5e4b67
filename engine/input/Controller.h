#pragma once
// A connected controller: the keyboard, the mouse or a gamepad, with the state of each element this frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputTypes.h"

namespace engine {

class Controller {
public:
    Controller(ControllerType type, int id, std::string name, int elementCount);

    ControllerType type;
    int id;  // unique among controllers of its type for the run
    std::string name;
    std::string hardwareName;
    // Gamepads: the model's hardware-type identifier (36 lower-case characters), all zeros when the model is
    // not one we know. Empty for the keyboard and the mouse.
    std::string hardwareTypeGuid;
    std::string deviceGuid;  // SDL's identifier of the device, for logs
    bool isConnected = true;
    bool isVirtual = false;

    // Gamepads carry the standard template; their element ids are the template's.
    bool hasTemplate() const { return type == ControllerType::Joystick; }

    // Element states; axes -1..1 (dead zone applied for GetAxis), buttons 0 or 1.
    float GetAxis(int elementId) const;
    float GetAxisRaw(int elementId) const;
    float GetAxisPrev(int elementId) const;
    bool GetButton(int elementId) const;
    bool GetButtonDown(int elementId) const;
    bool GetButtonUp(int elementId) const;
    int elementCount() const { return int(elements_.size()); }

    // Fed once a frame by the input manager.
    void BeginFrame();
    void SetElement(int elementId, float value, float deadZone = 0, bool downEvent = false, bool upEvent = false);
    void ReleaseAll();
    void MarkActive();  // used without a press: the mouse moved
    // Whether something on it was used this frame: a button went down or an axis was pushed past half.
    bool WasActiveThisFrame() const { return activeThisFrame_; }

    // Platform handles (gamepads).
    void* sdlController = nullptr;
    int32_t sdlInstanceId = -1;
    // Virtual pads: the rumble SDL last passed on to the device (low, high), 0..1.
    float deviceRumble[2] = {0, 0};

private:
    struct Element {
        float value = 0, raw = 0, prev = 0;
        bool down = false, up = false;
    };
    std::vector<Element> elements_;
    bool activeThisFrame_ = false;
};

}  // namespace engine
