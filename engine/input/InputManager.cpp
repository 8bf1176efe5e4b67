// The input module's set-up and lookups; the bindings' text is read and written by InputBindings, the stored maps
// in InputManagerMaps.cpp, the gamepads in InputManagerGamepads.cpp, the frame's reading in InputManagerFrame.cpp.
#include "engine/input/InputManager.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/App.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {
constexpr const char* kLog = "InputManager";

// Face buttons by position, not by the letters printed on them, so "bottom button" is the same place on every
// pad. SDL reads this when it adds its mappings, so it has to be set before SDL starts.
const bool kFaceButtonsByPosition = [] {
    // The constant exists to run this call while the file's globals are initialised.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    return true;
}();
}  // namespace

InputManager& InputManager::Get() {
    static InputManager m;
    return m;
}

// The first call initialises the module with the default path, so a caller with its own bindings
// file must call Init before any lookup. After Shutdown the next lookup initialises it again.
Player* InputManager::GetPlayer(int id) {
    InputManager& m = Get();
    if (!m.ready_) m.Init();
    for (auto& p : m.players_)
        if (p->id == id) return p.get();
    m.LogOnce(std::string("no input player ") + std::to_string(id));
    return nullptr;
}

std::string InputManager::DefaultBindingsPath() {
    const std::string& data = Application::dataPath();
    return data.empty() ? std::string() : data + "/input/bindings.json";
}

// The order matters. The configuration comes first, because players size their states by its
// actions; the pads are opened after the players exist, because OpenGamepad links each pad to
// them; ready_ is set last, and until then HandleEvent ignores added devices. A repeated call
// reloads the bindings but keeps players, keyboard, mouse and open pads.
void InputManager::Init(const std::string& bindingsPath) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(kLog, std::string("no gamepads: ") + SDL_GetError());
    std::string path = bindingsPath.empty() ? DefaultBindingsPath() : bindingsPath;
    std::string why;
    bool loaded = false;
    // No data folder and no file both lead silently to the built-in bindings; only a file that
    // exists but cannot be read or parsed is logged as an error.
    const FileText file = path.empty() ? FileText{} : Files::ReadRegularFile(path, kMaxBindingsBytes);
    if (!path.empty() && file) {
        loaded = InputBindings::ParseConfiguration(file.text, config_, why);
        if (!loaded)
            Log::Error(kLog, std::string("bindings file ") + path + " is malformed (" + why +
                                 "); using the built-in bindings");
    } else if (!path.empty() && file.failure != FileFailure::Missing) {
        Log::Error(kLog, "bindings file unreadable (" + file.error + "); using the built-in bindings");
    }
    if (!loaded && !InputBindings::ParseConfiguration(BuiltInBindings(), config_, why))
        Log::Error(kLog, std::string("built-in bindings are malformed: ") + why);
    if (!Application::dataPath().empty()) {
        // Mappings must be added before the pads are opened below, since OpenGamepad turns away a
        // joystick SDL has no mapping for.
        std::string db = Application::dataPath() + "/input/gamecontrollerdb.txt";  // optional extra pad mappings
        if (Files::Exists(db) && SDL_GameControllerAddMappingsFromFile(db.c_str()) < 0)
            Log::Warning(kLog, std::string("cannot read ") + db + ": " + SDL_GetError());
    }

    actionIds_.clear();
    for (auto& a : config_.actions) actionIds_[a.name] = a.id;
    // Players survive a second Init, so references the components took stay valid.
    for (auto& info : config_.players) {
        auto it = std::find_if(players_.begin(), players_.end(), [&](auto& p) { return p->id == info.id; });
        Player* p =
            it != players_.end()
                ? it->get()
                : players_.emplace_back(std::make_unique<Player>(info.id, info.name, info.descriptiveName)).get();
        // One state per action, indexed by action id in UpdatePlayers. Assigning also clears
        // whatever was held before.
        p->states_.assign(config_.actions.size(), {});
        RestoreDefaultMaps(*p);
    }
    if (!keyboard_) keyboard_ = std::make_unique<Controller>(ControllerType::Keyboard, 0, "Keyboard", 128);
    // Elements 0 to 10, as UpdateControllers fills them: two movement axes, the wheel, three
    // buttons, four extra buttons and the horizontal wheel.
    if (!mouse_) mouse_ = std::make_unique<Controller>(ControllerType::Mouse, 0, "Mouse", 11);
    RestoreUserMaps();

    // Shutdown leaves hooked_ set, so a later Init does not add a second handler that would count
    // each event twice.
    if (!hooked_) {
        App::AddEventHook([](const SDL_Event& e) { InputManager::Get().HandleEvent(e); });
        hooked_ = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenGamepad(i);
    System::Add(this);
    ready_ = true;
}

// Virtual pads go first because they also have to be unplugged from SDL, which CloseGamepad alone
// does not do. Each pass removes the last entry, which ends the loops. Listeners hear a
// disconnection for every pad; players, keyboard and mouse stay for a later Init.
void InputManager::Shutdown() {
    while (!virtualPads_.empty()) DetachVirtualPad(virtualPads_.back().pad);
    while (!joysticks_.empty()) CloseGamepad(joysticks_.back().get());
    ClearOverrides();
    System::Remove(this);
    ready_ = false;
}

const InputAction* InputManager::GetAction(const std::string& name) const {
    auto it = actionIds_.find(name);
    // The id doubles as an index, so action ids must match their positions in config_.actions.
    return it == actionIds_.end() ? nullptr : &config_.actions[size_t(it->second)];
}

const InputAction* InputManager::GetAction(int id) const {
    return id >= 0 && id < int(config_.actions.size()) ? &config_.actions[size_t(id)] : nullptr;
}

const InputMapCategory* InputManager::GetMapCategory(int id) const {
    for (auto& c : config_.categories)
        if (c.id == id) return &c;
    return nullptr;
}

const InputMapCategory* InputManager::GetMapCategory(const std::string& name) const {
    for (auto& c : config_.categories)
        if (c.name == name) return &c;
    return nullptr;
}

const InputLayout* InputManager::GetLayout(ControllerType, int id) const {
    for (auto& l : config_.layouts)
        if (l.id == id) return &l;
    return nullptr;
}

// There is one keyboard and one mouse, so their id is ignored; both are null until Init has made
// them.
Controller* InputManager::GetController(ControllerType type, int id) const {
    if (type == ControllerType::Keyboard) return keyboard_.get();
    if (type == ControllerType::Mouse) return mouse_.get();
    for (auto& j : joysticks_)
        if (j->id == id) return j.get();
    return nullptr;
}

// Repeats are judged by the full text, so messages naming different ids are each logged once.
void InputManager::LogOnce(const std::string& message) {
    if (logged_.insert(message).second) Log::Warning(kLog, message);
}

}  // namespace engine
