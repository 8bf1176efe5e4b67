#include "engine/input/InputManager.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ElementIdentifiers.h"
#include "engine/input/GamepadTemplate.h"
#include "engine/input/HardwareTypes.h"
#include "engine/platform/App.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"

namespace engine {
using nlohmann::json;

namespace {
constexpr const char* kLog = "Korvane.Tessalon input: ";

// Face buttons by position, not by the letters printed on them, so "bottom button" is the same place on every
// pad. SDL reads this when it adds its mappings, so it has to be set before SDL starts.
const bool kFaceButtonsByPosition = [] {
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    return true;
}();

const char* kControllerKeys[3] = {"keyboard", "mouse", "joystick"};

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

bool ParseBinding(const json& j, ControllerType type, const std::map<std::string, int>& actionIds,
                  ActionElementMap& out, std::string& why) {
    if (!j.is_object() || !j.contains("action") || !j["action"].is_string() || !j.contains("element") ||
        !j["element"].is_string()) {
        why = "a binding needs \"action\" and \"element\" strings";
        return false;
    }
    std::string action = j["action"], element = j["element"];
    auto a = actionIds.find(action);
    if (a == actionIds.end()) {
        why = "unknown action \"" + Printable(action) + "\"";
        return false;
    }
    const ElementIdentifier* e = ElementIdentifiers::FindByName(type, element);
    if (!e) {
        why = std::string("unknown ") + kControllerKeys[int(type)] + " element \"" + Printable(element) + "\"";
        return false;
    }
    out = {};
    out.actionId = a->second;
    out.actionName = action;
    out.controllerType = type;
    out.elementType = e->type;
    out.elementIdentifierId = e->id;
    out.elementIdentifierName = e->name;
    out.keyCode = e->keyCode;
    // Optional fields are checked for their type before they are read: a stored file may hold anything.
    auto text = [&](const char* key, const char* fallback) -> std::optional<std::string> {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    std::optional<std::string> pole = text("pole", "+");
    if (!pole || (*pole != "+" && *pole != "-")) {
        why = "\"pole\" is + or -";
        return false;
    }
    out.axisContribution = *pole == "-" ? Pole::Negative : Pole::Positive;
    std::optional<std::string> range = text("range", "full");
    if (!range || (*range != "full" && *range != "positive" && *range != "negative")) {
        why = "\"range\" is full, positive or negative";
        return false;
    }
    if (e->type == ElementType::Axis)
        out.axisRange = *range == "positive"   ? AxisRange::Positive
                        : *range == "negative" ? AxisRange::Negative
                                               : AxisRange::Full;
    if (j.contains("invert") && !j["invert"].is_boolean()) {
        why = "\"invert\" is true or false";
        return false;
    }
    out.invert = j.value("invert", false);
    if (j.contains("modifiers")) {
        if (!j["modifiers"].is_array()) {
            why = "\"modifiers\" is a list";
            return false;
        }
        for (auto& m : j["modifiers"]) {
            std::string s = m.is_string() ? m.get<std::string>() : "";
            if (s == "Shift") out.modifierKeys |= ModifierKeys::Shift;
            else if (s == "Control") out.modifierKeys |= ModifierKeys::Control;
            else if (s == "Alt") out.modifierKeys |= ModifierKeys::Alt;
            else {
                why = "unknown modifier \"" + Printable(s) + "\"";
                return false;
            }
        }
    }
    return true;
}

json WriteBinding(const ActionElementMap& m) {
    json j{{"action", m.actionName}, {"element", m.elementIdentifierName}};
    if (m.axisContribution == Pole::Negative) j["pole"] = "-";
    if (m.elementType == ElementType::Axis && m.axisRange != AxisRange::Full)
        j["range"] = m.axisRange == AxisRange::Positive ? "positive" : "negative";
    if (m.invert) j["invert"] = true;
    if (m.modifierKeys) {
        json mods = json::array();
        if (m.modifierKeys & ModifierKeys::Shift) mods.push_back("Shift");
        if (m.modifierKeys & ModifierKeys::Control) mods.push_back("Control");
        if (m.modifierKeys & ModifierKeys::Alt) mods.push_back("Alt");
        j["modifiers"] = mods;
    }
    return j;
}

float ReadSdlElement(SDL_GameController* g, const TemplateElement& t) {
    if (!g) return 0;
    if (t.sdlButton >= 0) return SDL_GameControllerGetButton(g, SDL_GameControllerButton(t.sdlButton)) ? 1.0f : 0.0f;
    if (t.sdlAxis < 0) return 0;
    float v = Clamp1(float(SDL_GameControllerGetAxis(g, SDL_GameControllerAxis(t.sdlAxis))) / 32767.0f);
    return t.invert ? -v : v;
}

int RumbleCallback(void* user, Uint16 low, Uint16 high) {
    if (Controller* c = *static_cast<Controller**>(user)) {
        c->deviceRumble[0] = float(low) / 65535.0f;
        c->deviceRumble[1] = float(high) / 65535.0f;
    }
    return 0;
}
}  // namespace

InputManager& InputManager::Get() {
    static InputManager m;
    return m;
}

Player* InputManager::GetPlayer(int id) {
    InputManager& m = Get();
    if (!m.ready_) m.Init();
    for (auto& p : m.players_)
        if (p->id == id) return p.get();
    m.LogOnce(std::string(kLog) + "no input player " + std::to_string(id));
    return nullptr;
}

std::string InputManager::DefaultBindingsPath() {
    const std::string& data = Application::dataPath();
    return data.empty() ? std::string() : data + "/input/bindings.json";
}

bool InputManager::ParseConfiguration(const std::string& text, InputConfiguration& out, std::string& why) {
    out = {};
    json doc = ParseJson(text, &why, {.maxBytes = kMaxBindingsBytes, .maxDepth = 8});
    if (doc.is_discarded()) return false;
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    auto list = [&](const char* key) -> const json* {
        auto it = doc.find(key);
        return it != doc.end() && it->is_array() ? &*it : nullptr;
    };
    const json *players = list("players"), *cats = list("categories"), *layouts = list("layouts"),
               *actions = list("actions");
    if (!players || !cats || !layouts || !actions || !doc.contains("maps") || !doc["maps"].is_object()) {
        why = "needs the lists \"players\", \"categories\", \"layouts\", \"actions\" and the object \"maps\"";
        return false;
    }
    // Ids are checked for their range before they become ints.
    auto id = [](const json& j) {
        std::optional<int> v = JsonInt(j.at("id"), 0, 1 << 20);
        if (!v) throw std::runtime_error("an id is a whole number from 0 to 1048576");
        return *v;
    };
    try {
        for (auto& p : *players) out.players.push_back({id(p), p.at("name"), p.value("descriptiveName", "")});
        for (auto& c : *cats) out.categories.push_back({id(c), c.at("name"), c.value("descriptiveName", "")});
        for (auto& l : *layouts) out.layouts.push_back({id(l), l.at("name"), l.value("descriptiveName", "")});
        std::map<std::string, int> ids;
        for (auto& a : *actions) {
            InputAction act;
            act.id = int(out.actions.size());
            act.name = a.at("name");
            act.descriptiveName = a.value("descriptiveName", act.name);
            act.positiveDescriptiveName = a.value("positiveName", "");
            act.negativeDescriptiveName = a.value("negativeName", "");
            std::string type = a.value("type", "button");
            if (type != "axis" && type != "button") throw std::runtime_error("action type is axis or button");
            act.type = type == "axis" ? InputActionType::Axis : InputActionType::Button;
            std::string cat = a.value("category", "Default");
            auto c = std::find_if(out.categories.begin(), out.categories.end(), [&](auto& x) { return x.name == cat; });
            if (c == out.categories.end())
                throw std::runtime_error("action \"" + Printable(act.name) + "\" has an unknown category");
            act.categoryId = c->id;
            if (ids.count(act.name)) throw std::runtime_error("action \"" + Printable(act.name) + "\" is listed twice");
            ids[act.name] = act.id;
            out.actions.push_back(act);
        }
        if (out.players.empty() || out.categories.empty() || out.layouts.empty())
            throw std::runtime_error("no player, category or layout");
        int mapId = 1;
        for (int t = 0; t < 3; ++t) {
            auto it = doc["maps"].find(kControllerKeys[t]);
            if (it == doc["maps"].end()) continue;
            for (auto& [catName, bindings] : it->items()) {
                auto c = std::find_if(out.categories.begin(), out.categories.end(),
                                      [&, &name = catName](auto& x) { return x.name == name; });
                if (c == out.categories.end())
                    throw std::runtime_error("unknown map category \"" + Printable(catName) + "\"");
                ControllerMap map;
                map.id = mapId++;
                map.controllerType = ControllerType(t);
                map.categoryId = c->id;
                map.categoryName = c->name;
                map.layoutId = out.layouts.front().id;
                map.layoutName = out.layouts.front().name;
                for (auto& b : bindings) {
                    ActionElementMap em;
                    if (!ParseBinding(b, ControllerType(t), ids, em, why)) throw std::runtime_error(why);
                    map.ReplaceOrCreateElementMap(em);
                }
                out.defaultMaps[size_t(t)].push_back(std::move(map));
            }
        }
    } catch (const std::exception& e) {
        why = e.what();
        out = {};
        return false;
    }
    return true;
}

void InputManager::Init(const std::string& bindingsPath) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string(kLog) + "no gamepads: " + SDL_GetError());
    std::string path = bindingsPath.empty() ? DefaultBindingsPath() : bindingsPath;
    std::string why;
    bool loaded = false;
    const FileText file = path.empty() ? FileText{} : Files::ReadRegularFile(path, kMaxBindingsBytes);
    if (!path.empty() && file) {
        loaded = ParseConfiguration(file.text, config_, why);
        if (!loaded) Log::Error(std::string(kLog) + "bindings file " + path + " is malformed (" + why + "); using the built-in bindings");
    } else if (!path.empty() && file.failure != FileFailure::Missing) {
        Log::Error(std::string(kLog) + "bindings file unreadable (" + file.error + "); using the built-in bindings");
    }
    if (!loaded && !ParseConfiguration(BuiltInBindings(), config_, why))
        Log::Error(std::string(kLog) + "built-in bindings are malformed: " + why);
    if (!Application::dataPath().empty()) {
        std::string db = Application::dataPath() + "/input/gamecontrollerdb.txt";  // optional extra pad mappings
        if (Files::Exists(db) && SDL_GameControllerAddMappingsFromFile(db.c_str()) < 0)
            Log::Warning(std::string(kLog) + "cannot read " + db + ": " + SDL_GetError());
    }

    actionIds_.clear();
    for (auto& a : config_.actions) actionIds_[a.name] = a.id;
    // Players survive a second Init, so references the components took stay valid.
    for (auto& info : config_.players) {
        auto it = std::find_if(players_.begin(), players_.end(), [&](auto& p) { return p->id == info.id; });
        Player* p = it != players_.end() ? it->get() : players_.emplace_back(std::make_unique<Player>(info.id, info.name, info.descriptiveName)).get();
        p->states_.assign(config_.actions.size(), {});
        RestoreDefaultMaps(*p);
    }
    if (!keyboard_) keyboard_ = std::make_unique<Controller>(ControllerType::Keyboard, 0, "Keyboard", 128);
    if (!mouse_) mouse_ = std::make_unique<Controller>(ControllerType::Mouse, 0, "Mouse", 11);
    RestoreUserMaps();

    if (!hooked_) {
        App::AddEventHook([](const SDL_Event& e) { InputManager::Get().HandleEvent(e); });
        hooked_ = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenGamepad(i);
    System::Add(this);
    ready_ = true;
}

void InputManager::Shutdown() {
    while (!virtualPads_.empty()) DetachVirtualPad(virtualPads_.back().pad);
    while (!joysticks_.empty()) CloseGamepad(joysticks_.back().get());
    ClearOverrides();
    System::Remove(this);
    ready_ = false;
}

const InputAction* InputManager::GetAction(const std::string& name) const {
    auto it = actionIds_.find(name);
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

Controller* InputManager::GetController(ControllerType type, int id) const {
    if (type == ControllerType::Keyboard) return keyboard_.get();
    if (type == ControllerType::Mouse) return mouse_.get();
    for (auto& j : joysticks_)
        if (j->id == id) return j.get();
    return nullptr;
}

void InputManager::LogOnce(const std::string& message) {
    if (logged_.insert(message).second) Log::Warning(message);
}

// ---- maps and their storage ----

void InputManager::RestoreDefaultMaps(Player& player) {
    for (int t = 0; t < 4; ++t) RestoreDefaultMaps(player, ControllerType(t));
}

void InputManager::RestoreDefaultMaps(Player& player, ControllerType type) {
    player.SetMaps(type, config_.defaultMaps[size_t(type)]);
}

void InputManager::SaveUserMaps() {
    json doc{{"version", 1}, {"players", json::array()}};
    for (auto& p : players_) {
        json maps = json::object();
        for (int t = 0; t < 3; ++t) {
            json cats = json::object();
            for (const ControllerMap* m : std::as_const(*p).GetMaps(ControllerType(t))) {
                json list = json::array();
                for (auto& em : m->AllMaps()) list.push_back(WriteBinding(em));
                cats[m->categoryName] = list;
            }
            maps[kControllerKeys[t]] = cats;
        }
        doc["players"].push_back({{"id", p->id}, {"maps", maps}});
    }
    Prefs::SetString(kPrefsKey, doc.dump());
    if (!Prefs::Save()) Log::Error(std::string(kLog) + "cannot store the controls");
}

void InputManager::RestoreUserMaps() {
    if (!Prefs::HasKey(kPrefsKey)) return;
    json doc = ParseJson(Prefs::GetString(kPrefsKey), nullptr, {.maxBytes = kMaxBindingsBytes, .maxDepth = 8});
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("players") || !doc["players"].is_array()) {
        LogOnce(std::string(kLog) + "stored controls are unreadable; using the defaults");
        // Dropped so that the next start does not meet it again; the file as it was is kept aside.
        Prefs::KeepFileAside("unreadable stored controls");
        Prefs::DeleteKey(kPrefsKey);
        Prefs::Save();
        return;
    }
    int dropped = 0;
    std::string droppedWhy;  // the first few reasons
    for (auto& pj : doc["players"]) {
        const std::optional<int> id = pj.is_object() && pj.contains("id") ? JsonInt(pj["id"]) : std::nullopt;
        if (!id || !pj.contains("maps") || !pj["maps"].is_object()) continue;
        auto it = std::find_if(players_.begin(), players_.end(), [&](auto& p) { return p->id == *id; });
        if (it == players_.end()) continue;
        Player& player = **it;
        for (int t = 0; t < 3; ++t) {
            auto cj = pj["maps"].find(kControllerKeys[t]);
            if (cj == pj["maps"].end() || !cj->is_object()) continue;
            // The stored maps replace the defaults whole, so a removed binding stays removed; a category the
            // store does not mention keeps its defaults.
            std::vector<ControllerMap> maps = config_.defaultMaps[size_t(t)];
            for (auto& [catName, list] : cj->items()) {
                auto m = std::find_if(maps.begin(), maps.end(),
                                      [&, &name = catName](auto& x) { return x.categoryName == name; });
                if (m == maps.end()) {
                    LogOnce(std::string(kLog) + "ignored stored controls of unknown category \"" + Printable(catName) +
                            "\"");
                    continue;
                }
                if (!list.is_array()) continue;
                m->ClearElementMaps();
                json kept = json::array();
                for (auto& b : list) {
                    ActionElementMap em;
                    std::string why;
                    if (ParseBinding(b, ControllerType(t), actionIds_, em, why)) {
                        m->ReplaceOrCreateElementMap(em);
                        kept.push_back(b);
                    } else {
                        if (dropped++ < 5) droppedWhy += (droppedWhy.empty() ? "" : "; ") + why;
                    }
                }
                list = std::move(kept);
            }
            player.SetMaps(ControllerType(t), std::move(maps));
        }
    }
    if (dropped > 0) {
        Log::Warning(std::string(kLog) + (dropped == 1 ? "dropped a stored binding: " : "dropped " +
                     std::to_string(dropped) + " stored bindings: ") + droppedWhy + (dropped > 5 ? "; ..." : ""));
        // The rest stays stored as it loaded; the file as it was is kept for whoever wants to look.
        Prefs::KeepFileAside(std::to_string(dropped) + " stored binding(s) dropped");
        Prefs::SetString(kPrefsKey, doc.dump());
        Prefs::Save();
    }
}

// ---- gamepads ----

void InputManager::OpenGamepad(int deviceIndex) {
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (auto& j : joysticks_)
        if (j->sdlInstanceId == instance) return;
    if (!SDL_IsGameController(deviceIndex)) {
        const char* n = SDL_JoystickNameForIndex(deviceIndex);
        LogOnce(std::string(kLog) + "joystick \"" + (n ? n : "?") + "\" has no gamepad mapping; ignored");
        return;
    }
    SDL_GameController* g = SDL_GameControllerOpen(deviceIndex);
    if (!g) {
        Log::Warning(std::string(kLog) + "cannot open a gamepad: " + SDL_GetError());
        return;
    }
    SDL_Joystick* js = SDL_GameControllerGetJoystick(g);
    const char* n = SDL_GameControllerName(g);
    auto c = std::make_unique<Controller>(ControllerType::Joystick, nextJoystickId_++, n ? n : "Gamepad",
                                          GamepadTemplate::kElementCount);
    c->hardwareName = c->name;
    c->sdlController = g;
    c->sdlInstanceId = SDL_JoystickInstanceID(js);
    c->hardwareTypeGuid =
        HardwareTypes::Identify(SDL_GameControllerGetType(g), SDL_JoystickGetVendor(js), SDL_JoystickGetProduct(js));
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(js), guid, sizeof guid);
    c->deviceGuid = guid;
    c->isVirtual = SDL_JoystickIsVirtual(deviceIndex);
    Controller* raw = c.get();
    joysticks_.push_back(std::move(c));
    for (auto& p : players_) {
        p->joysticks_.push_back(raw);
        p->vibrationDirty_ = true;  // the new pad takes up a vibration under way
    }
    Log::Info(std::string("input: gamepad connected: ") + raw->name + " (" + raw->hardwareTypeGuid + ")");
    controllerConnected.Invoke({raw, raw->type, raw->id, raw->name});
}

void InputManager::CloseGamepad(Controller* c) {
    auto it = std::find_if(joysticks_.begin(), joysticks_.end(), [&](auto& j) { return j.get() == c; });
    if (it == joysticks_.end()) return;
    c->ReleaseAll();
    c->isConnected = false;
    for (auto& p : players_) {
        std::erase(p->joysticks_, c);
        if (p->lastActive_ == c) p->lastActive_ = nullptr;
    }
    // The actions it drove let go now, not when the next frame is read.
    UpdatePlayers();
    controllerDisconnected.Invoke({c, c->type, c->id, c->name});
    if (c->sdlController) SDL_GameControllerClose(static_cast<SDL_GameController*>(c->sdlController));
    Log::Info("input: gamepad disconnected: " + c->name);
    joysticks_.erase(it);
}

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
    auto sink = std::make_unique<Controller*>(nullptr);
    d.userdata = sink.get();
    d.Rumble = RumbleCallback;
    int index = SDL_JoystickAttachVirtualEx(&d);
    if (index < 0) {
        Log::Error(std::string(kLog) + "cannot plug a virtual " + model + ": " + SDL_GetError());
        return nullptr;
    }
    size_t before = joysticks_.size();
    OpenGamepad(index);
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
    SetVirtualPadElement(c, 11, 0);  // triggers start released
    SetVirtualPadElement(c, 13, 0);
    SDL_GameControllerUpdate();
    return c;
}

bool InputManager::DetachVirtualPad(Controller* pad) {
    auto it = std::find_if(virtualPads_.begin(), virtualPads_.end(), [&](auto& v) { return v.pad == pad; });
    if (it == virtualPads_.end()) return false;
    SDL_JoystickID instance = pad->sdlInstanceId;
    virtualPads_.erase(it);
    CloseGamepad(pad);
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

bool InputManager::SetVirtualPadElement(Controller* pad, int templateElementId, float value) {
    auto it = std::find_if(virtualPads_.begin(), virtualPads_.end(), [&](auto& v) { return v.pad == pad; });
    const TemplateElement* t = GamepadTemplate::GetElement(templateElementId);
    if (it == virtualPads_.end() || !t) return false;
    auto* g = static_cast<SDL_GameController*>(pad->sdlController);
    SDL_Joystick* js = SDL_GameControllerGetJoystick(g);
    // SDL gives a virtual pad of a known model that model's mapping, so go through it to the raw input.
    SDL_GameControllerButtonBind bind = t->sdlButton >= 0 ? SDL_GameControllerGetBindForButton(g, SDL_GameControllerButton(t->sdlButton))
                                                          : SDL_GameControllerGetBindForAxis(g, SDL_GameControllerAxis(t->sdlAxis));
    bool pressed = value >= 0.5f;
    switch (bind.bindType) {
        case SDL_CONTROLLER_BINDTYPE_BUTTON: return SDL_JoystickSetVirtualButton(js, bind.value.button, pressed ? 1 : 0) == 0;
        case SDL_CONTROLLER_BINDTYPE_HAT: {
            Uint8 hat = SDL_JoystickGetHat(js, bind.value.hat.hat);
            hat = pressed ? Uint8(hat | bind.value.hat.hat_mask) : Uint8(hat & ~bind.value.hat.hat_mask);
            return SDL_JoystickSetVirtualHat(js, bind.value.hat.hat, hat) == 0;
        }
        case SDL_CONTROLLER_BINDTYPE_AXIS: {
            if (t->sdlButton >= 0) return SDL_JoystickSetVirtualAxis(js, bind.value.axis, pressed ? 32767 : 0) == 0;
            float v = Clamp1(t->invert ? -value : value);
            // A trigger's whole raw axis range spreads over its 0..1.
            bool trigger = t->sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || t->sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            long raw = trigger ? std::lround(std::max(v, 0.0f) * 65535.0f) - 32768 : std::lround(v * 32767.0f);
            return SDL_JoystickSetVirtualAxis(js, bind.value.axis, Sint16(std::clamp(raw, -32768L, 32767L))) == 0;
        }
        default: return false;
    }
}

void InputManager::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (ready_) OpenGamepad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto& j : joysticks_)
                if (j->sdlInstanceId == e.cdevice.which) {
                    Controller* c = j.get();
                    std::erase_if(virtualPads_, [&](auto& v) { return v.pad == c; });
                    CloseGamepad(c);
                    break;
                }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button >= SDL_BUTTON_X1 && e.button.button < SDL_BUTTON_X1 + 4) {
                int i = e.button.button - SDL_BUTTON_X1;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                extraMouse_[i] = down;
                (down ? extraMouseDown_ : extraMouseUp_)[i] = true;
            }
            break;
        case SDL_MOUSEWHEEL: wheelX_ += e.wheel.preciseX; break;
        default: break;
    }
}

// ---- per frame ----

float InputManager::Contribution(const Controller& c, const ActionElementMap& em, bool raw) {
    float sign = em.axisContribution == Pole::Positive ? 1.0f : -1.0f;
    if (em.elementType == ElementType::Button) {
        if (em.modifierKeys && c.type == ControllerType::Keyboard) {
            auto held = [&](int a, int b) { return c.GetButton(a) || c.GetButton(b); };
            if ((em.modifierKeys & ModifierKeys::Shift) && !held(116, 117)) return 0;
            if ((em.modifierKeys & ModifierKeys::Control) && !held(118, 119)) return 0;
            if ((em.modifierKeys & ModifierKeys::Alt) && !held(120, 121)) return 0;
        }
        float v = raw ? c.GetAxisRaw(em.elementIdentifierId) : c.GetAxis(em.elementIdentifierId);
        return std::fabs(v) >= 0.5f ? sign : 0.0f;
    }
    float s = raw ? c.GetAxisRaw(em.elementIdentifierId) : c.GetAxis(em.elementIdentifierId);
    if (em.invert) s = -s;
    switch (em.axisRange) {
        case AxisRange::Full: return sign * s;
        case AxisRange::Positive: return sign * std::max(0.0f, s);
        case AxisRange::Negative: return sign * std::max(0.0f, -s);
    }
    return 0;
}

void InputManager::UpdateControllers() {
    Controller& k = *keyboard_;
    k.BeginFrame();
    for (auto& e : ElementIdentifiers::Of(ControllerType::Keyboard))
        k.SetElement(e.id, Input::GetKey(e.keyCode) ? 1.0f : 0.0f, 0, Input::GetKeyDown(e.keyCode), Input::GetKeyUp(e.keyCode));

    Controller& m = *mouse_;
    m.BeginFrame();
    Vector2 d = Input::mouseDelta();
    m.SetElement(0, Clamp1(d.x / 20.0f));  // 20 pixels of movement in a frame is a full push
    m.SetElement(1, Clamp1(d.y / 20.0f));
    m.SetElement(2, Clamp1(Input::mouseWheel()));
    for (int b = 0; b < 3; ++b)
        m.SetElement(3 + b, Input::GetMouseButton(b) ? 1.0f : 0.0f, 0, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b));
    for (int b = 0; b < 4; ++b) {
        m.SetElement(6 + b, extraMouse_[b] ? 1.0f : 0.0f, 0, extraMouseDown_[b], extraMouseUp_[b]);
        extraMouseDown_[b] = extraMouseUp_[b] = false;
    }
    m.SetElement(10, Clamp1(wheelX_));
    if (d != Vector2{} || Input::mouseWheel() != 0 || wheelX_ != 0) m.MarkActive();
    wheelX_ = 0;

    for (auto& j : joysticks_) {
        j->BeginFrame();
        auto* g = static_cast<SDL_GameController*>(j->sdlController);
        for (auto& t : GamepadTemplate::Elements()) j->SetElement(t.id, ReadSdlElement(g, t), t.deadZone);
    }
}

void InputManager::UpdatePlayers() {
    for (auto& p : players_) {
        for (Controller* c : {keyboard_.get(), mouse_.get()})
            if (c->WasActiveThisFrame()) p->lastActive_ = c;
        for (Controller* j : p->joysticks_)
            if (j->WasActiveThisFrame()) p->lastActive_ = j;

        for (auto& a : config_.actions) {
            float pos = 0, neg = 0, posRaw = 0, negRaw = 0;
            auto take = [](float v, float& pos, float& neg) {
                if (v > 0) pos = std::max(pos, v);
                else neg = std::max(neg, -v);
            };
            auto scan = [&](Controller* c) {
                for (auto& map : p->maps_[size_t(c->type)]) {
                    if (!map.enabled) continue;
                    for (auto& em : map.AllMaps()) {
                        if (em.actionId != a.id) continue;
                        take(Contribution(*c, em, false), pos, neg);
                        take(Contribution(*c, em, true), posRaw, negRaw);
                    }
                }
            };
            scan(keyboard_.get());
            scan(mouse_.get());
            for (Controller* j : p->joysticks_) scan(j);
            if (auto o = actionOverride_.find(a.id); o != actionOverride_.end() && o->second) pos = posRaw = 1;
            if (auto o = axisOverride_.find(a.id); o != axisOverride_.end()) {
                take(o->second, pos, neg);
                take(o->second, posRaw, negRaw);
            }
            Player::ActionState& s = p->states_[size_t(a.id)];
            s.prev = s.value;
            s.prevHeld = s.held;
            s.prevNegHeld = s.negHeld;
            s.value = Clamp1(pos - neg);
            s.raw = Clamp1(posRaw - negRaw);
            s.held = s.value >= 0.5f;
            s.negHeld = s.value <= -0.5f;
        }
    }
}

void InputManager::UpdateVibration() {
    float dt = Time::unscaledDeltaTime;
    for (auto& p : players_) {
        float longest = 0;
        bool forever = false;
        for (int m = 0; m < Player::kMotorCount; ++m) {
            float& t = p->motorTime_[size_t(m)];
            if (t > 0) {
                t -= dt;
                if (t <= 0) {
                    t = 0;
                    p->motorLevel_[size_t(m)] = 0;
                    p->vibrationDirty_ = true;
                }
            }
            if (p->motorLevel_[size_t(m)] > 0) {
                if (t < 0) forever = true;
                longest = std::max(longest, t);
            }
        }
        if (!p->vibrationDirty_) continue;
        p->vibrationDirty_ = false;
        Uint16 low = Uint16(std::lround(p->motorLevel_[0] * 65535.0f));
        Uint16 high = Uint16(std::lround(p->motorLevel_[1] * 65535.0f));
        Uint32 ms = forever ? 0 : Uint32(std::ceil(longest * 1000.0f));  // 0: until changed
        for (Controller* j : p->joysticks_) {
            auto* g = static_cast<SDL_GameController*>(j->sdlController);
            if (g) SDL_GameControllerRumble(g, low, high, ms);
        }
    }
}

void InputManager::FrameStart() {
    UpdateControllers();
    UpdatePlayers();
    UpdateVibration();
}

// ---- polling and automation ----

bool InputManager::PollForFirstElementDown(ControllerType type, ActionElementMap& out) const {
    auto fill = [&](const Controller& c, const ElementIdentifier& e, AxisRange range) {
        out = {};
        out.controllerType = c.type;
        out.elementType = e.type;
        out.elementIdentifierId = e.id;
        out.elementIdentifierName = e.name;
        out.keyCode = e.keyCode;
        out.axisRange = range;
        return true;
    };
    auto scan = [&](const Controller& c) {
        for (auto& e : ElementIdentifiers::Of(c.type)) {
            if (!c.GetButtonDown(e.id)) continue;
            AxisRange r = AxisRange::Full;
            if (e.type == ElementType::Axis) r = c.GetAxis(e.id) >= 0 ? AxisRange::Positive : AxisRange::Negative;
            return fill(c, e, r);
        }
        return false;
    };
    if (type == ControllerType::Keyboard) return scan(*keyboard_);
    if (type == ControllerType::Mouse) return scan(*mouse_);
    for (auto& j : joysticks_)
        if (scan(*j)) return true;
    return false;
}

void InputManager::SetActionOverride(const std::string& action, bool held) {
    if (const InputAction* a = GetAction(action)) actionOverride_[a->id] = held;
}

void InputManager::SetAxisOverride(const std::string& action, float value) {
    const InputAction* a = GetAction(action);
    if (!a) return;
    if (value == 0) axisOverride_.erase(a->id);
    else axisOverride_[a->id] = Clamp1(value);
}

void InputManager::ClearOverrides() {
    actionOverride_.clear();
    axisOverride_.clear();
}

}  // namespace engine
