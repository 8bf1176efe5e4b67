#pragma once
// An input player: its controllers, its maps, and its actions read once a frame.
// Fetch one with InputManager::GetPlayer(id); players live for the whole run.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ControllerMap.h"
#include "engine/input/InputAction.h"

namespace engine {

class Controller;

// A binding that drives an action right now.
struct InputActionSource {
    Controller* controller = nullptr;
    const ControllerMap* map = nullptr;
    const ActionElementMap* elementMap = nullptr;
};

class Player {
public:
    Player(int id, std::string name, std::string descriptiveName);

    int id;
    std::string name;             // "Player0"
    std::string descriptiveName;  // shown to the player

    // Actions by name or id. Down = went down this frame, Up = went up this frame. Negative* read the negative
    // side of an axis action. Unknown names read as idle.
    bool GetButton(const std::string& action) const;
    bool GetButtonDown(const std::string& action) const;
    bool GetButtonUp(const std::string& action) const;
    bool GetNegativeButton(const std::string& action) const;
    bool GetNegativeButtonDown(const std::string& action) const;
    bool GetNegativeButtonUp(const std::string& action) const;
    bool GetButtonOrNegativeButton(const std::string& action) const;
    float GetAxis(const std::string& action) const;     // -1..1, dead zones applied
    float GetAxisRaw(const std::string& action) const;  // -1..1, before dead zones
    float GetAxisPrev(const std::string& action) const;
    bool GetButton(int actionId) const;
    bool GetButtonDown(int actionId) const;
    bool GetButtonUp(int actionId) const;
    bool GetNegativeButton(int actionId) const;
    bool GetButtonOrNegativeButton(int actionId) const;
    float GetAxis(int actionId) const;
    float GetAxisRaw(int actionId) const;

    // Controllers.
    Controller* keyboard() const;
    Controller* mouse() const;
    const std::vector<Controller*>& joysticks() const { return joysticks_; }
    int joystickCount() const { return int(joysticks_.size()); }
    Controller* GetLastActiveController() const { return lastActive_; }
    Controller* GetFirstControllerWithTemplate() const { return joysticks_.empty() ? nullptr : joysticks_.front(); }

    // Maps. Every gamepad of a player shares the joystick maps (they all have the template). The keyboard's
    // "Default" layout also answers to "Player1".
    ControllerMap* GetMap(ControllerType type, const std::string& categoryName,
                          const std::string& layoutName = "Default");
    const ControllerMap* GetMap(ControllerType type, const std::string& categoryName,
                                const std::string& layoutName = "Default") const;
    ControllerMap* GetMap(const Controller& controller, const std::string& categoryName,
                          const std::string& layoutName = "Default");
    std::vector<ControllerMap*> GetMaps(ControllerType type);
    std::vector<const ControllerMap*> GetMaps(ControllerType type) const;
    // The bindings of every controller, replaced as a whole (restore defaults, stored maps).
    void SetMaps(ControllerType type, std::vector<ControllerMap> maps);

    // The bindings that drive the action this frame, on connected controllers.
    std::vector<InputActionSource> GetCurrentInputSources(int actionId) const;

    // Vibration: motor 0 is the low-frequency (left) motor, 1 the high-frequency one. Levels 0..1; a motor falls
    // back to 0 when its duration (seconds of real time) runs out; duration 0 means until changed.
    void SetVibration(int motorIndex, float level, float duration = 0, bool stopOtherMotors = false);
    float GetVibration(int motorIndex) const;
    void StopVibration();
    static constexpr int kMotorCount = 2;

private:
    friend class InputManager;
    struct ActionState {
        float value = 0, raw = 0, prev = 0;
        bool held = false, prevHeld = false, negHeld = false, prevNegHeld = false;
    };
    const ActionState* State(const std::string& action) const;
    const ActionState* State(int actionId) const;

    std::vector<ActionState> states_;
    std::array<std::vector<ControllerMap>, 4> maps_;  // by ControllerType
    std::vector<Controller*> joysticks_;
    Controller* lastActive_ = nullptr;
    std::array<float, kMotorCount> motorLevel_{}, motorTime_{};
    bool vibrationDirty_ = false;
};

}  // namespace engine
