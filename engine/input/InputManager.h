#pragma once
// The input module: actions, players, controllers and their maps, read once a frame after the platform's events.
//
//   engine::InputManager::Get().Init();              // after App::Init; loads <data>/input/bindings.json
//   engine::Player* p = engine::InputManager::GetPlayer(0);
//   if (p->GetButtonDown("Fire")) ...; float x = p->GetAxis("Move Horizontal");
//
// Axis actions combine their bindings side by side: the strongest push to the positive side minus the strongest
// push to the negative side, clamped to -1..1 (so a key and a stick held the same way never go past 1, and two
// opposite keys cancel). A button action is held when its value reaches 0.5.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/Controller.h"
#include "engine/input/InputAction.h"
#include "engine/input/Player.h"

union SDL_Event;

namespace engine {

struct ControllerStatusChangedEventArgs {
    Controller* controller = nullptr;  // still valid while the listeners run, even on disconnection
    ControllerType controllerType = ControllerType::Joystick;
    int controllerId = -1;
    std::string name;
};

// Bindings, actions and categories as read from a bindings file.
struct InputConfiguration {
    struct PlayerInfo {
        int id = 0;
        std::string name, descriptiveName;
    };
    std::vector<PlayerInfo> players;
    std::vector<InputAction> actions;
    std::vector<InputMapCategory> categories;
    std::vector<InputLayout> layouts;
    std::array<std::vector<ControllerMap>, 4> defaultMaps;  // by ControllerType
};

class InputManager : public System {
public:
    static InputManager& Get();
    // Player by id; null (and one log line) for an id that does not exist. The game has player 0.
    static Player* GetPlayer(int id);

    // Reads the bindings (built-in ones when the file is missing or malformed), restores the player's stored
    // bindings, opens the gamepads already plugged in and joins the frame loop. Safe to call again.
    void Init(const std::string& bindingsPath = {});
    void Shutdown();
    bool isReady() const { return ready_; }
    static std::string DefaultBindingsPath();  // <data folder>/input/bindings.json

    const std::vector<InputAction>& actions() const { return config_.actions; }
    const InputAction* GetAction(const std::string& name) const;
    const InputAction* GetAction(int id) const;
    const std::vector<InputMapCategory>& mapCategories() const { return config_.categories; }
    const InputMapCategory* GetMapCategory(int id) const;
    const InputMapCategory* GetMapCategory(const std::string& name) const;
    const std::vector<InputLayout>& layouts() const { return config_.layouts; }
    const InputLayout* GetLayout(ControllerType type, int id) const;
    const std::vector<std::unique_ptr<Player>>& players() const { return players_; }

    Controller* keyboard() const { return keyboard_.get(); }
    Controller* mouse() const { return mouse_.get(); }
    const std::vector<std::unique_ptr<Controller>>& joysticks() const { return joysticks_; }
    Controller* GetController(ControllerType type, int id) const;

    InputEvent<ControllerStatusChangedEventArgs> controllerConnected, controllerDisconnected;

    // Maps: the player's changes go to the stored preferences; defaults come from the bindings file.
    void SaveUserMaps();
    void RestoreDefaultMaps(Player& player);
    void RestoreDefaultMaps(Player& player, ControllerType type);
    const std::vector<ControllerMap>& DefaultMaps(ControllerType type) const {
        return config_.defaultMaps[size_t(type)];
    }
    static constexpr const char* kPrefsKey = "engine.input.maps";

    // Binding by pressing: the first element of a controller of this type that went down this frame.
    bool PollForFirstElementDown(ControllerType type, ActionElementMap& out) const;

    // Automation and tests: an action forced down (until released), an axis held at a value (until changed).
    void SetActionOverride(const std::string& action, bool held);
    void SetAxisOverride(const std::string& action, float value);
    void ClearOverrides();
    // Virtual gamepads of a model ("ps4", "xbox360", ...; HardwareTypes::Models): plugged and unplugged at once.
    Controller* AttachVirtualPad(const std::string& model);
    bool DetachVirtualPad(Controller* pad);
    bool DetachVirtualPad(const std::string& model);  // the newest pad of that model
    bool SetVirtualPadElement(Controller* pad, int templateElementId, float value);

    void HandleEvent(const SDL_Event& e);  // hot-plugging, pad button edges, extra mouse buttons, horizontal wheel
    void FrameStart() override;
    int renderOrder() const override { return -100; }  // before the interface reads its navigation

    // How much one binding pushes its action's side now (0..1).
    static float Contribution(const Controller& c, const ActionElementMap& em, bool raw);
    // Far above the shipped file; the stored controls are held to the same.
    static constexpr size_t kMaxBindingsBytes = 256 * 1024;
    // The built-in bindings file (InputBindings reads it).
    static const char* BuiltInBindings();

private:
    InputManager() = default;
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(Controller* c);
    void UpdateControllers();
    void UpdatePlayers();
    void UpdateVibration();
    void RestoreUserMaps();
    void LogOnce(const std::string& message);

    bool ready_ = false, hooked_ = false;
    InputConfiguration config_;
    std::map<std::string, int> actionIds_;
    std::vector<std::unique_ptr<Player>> players_;
    std::unique_ptr<Controller> keyboard_, mouse_;
    std::vector<std::unique_ptr<Controller>> joysticks_;
    int nextJoystickId_ = 0;
    std::map<int, bool> actionOverride_;
    std::map<int, float> axisOverride_;
    std::set<std::string> logged_;
    bool extraMouse_[4] = {}, extraMouseDown_[4] = {}, extraMouseUp_[4] = {};
    // The pads' button events since the last frame: a press released before the frame polls still counts.
    struct PadButtonEvent {
        int32_t instanceId;
        int button;
        bool down;
    };
    std::vector<PadButtonEvent> padButtonEvents_;
    float wheelX_ = 0;
    struct VirtualPad {
        Controller* pad;
        std::string model;
        std::unique_ptr<Controller*> rumbleSink;  // where SDL's rumble callback writes
    };
    std::vector<VirtualPad> virtualPads_;
};

}  // namespace engine
