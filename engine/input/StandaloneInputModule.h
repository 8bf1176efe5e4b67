#pragma once
// Drives the interface's event system from input actions: submit, cancel, and navigation from the movement axes
// with a repeat rate while a direction is held. Put it on the event system's object (or anywhere: it then serves
// the current event system).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class EventSystem;

class StandaloneInputModule : public Cloneable<StandaloneInputModule> {
public:
    int playerId = 0;
    std::string submitButton = "UISubmit";
    std::string cancelButton = "UICancel";
    std::string horizontalAxis = "Move Horizontal";
    std::string verticalAxis = "Move Vertical";
    float inputActionsPerSecond = 10;  // repeats of a held direction
    float repeatDelay = 0;             // extra wait before the first repeat, in seconds
    bool dpadNavigates = true;         // gamepads' d-pads move the selection too

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;  // hooks an event system that appeared later

    // The direction to move the selection this frame (one axis, unit length), or zero. Real time, so menus
    // navigate while the game is paused.
    Vector2 NavigateDirection();

private:
    void Hook();
    Ref<EventSystem> hooked_;
    Vector2 lastDirection_;
    double nextMoveAt_ = 0;
};

}  // namespace engine
