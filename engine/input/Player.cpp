/*
 * Answers questions about a player's actions from states_, a table indexed by action id, so
 * answers change only when that table is written. Maps sit in one list per controller type, and
 * the lookups hand out pointers into those lists, which stay good only until SetMaps replaces the
 * list. Vibration calls do not touch a device here: they record levels, times and a dirty flag.
 */
#include "engine/input/Player.h"

#include <algorithm>

#include "engine/input/Controller.h"
#include "engine/input/InputManager.h"

namespace engine {

Player::Player(int id, std::string name, std::string descriptiveName)
    : id(id), name(std::move(name)), descriptiveName(std::move(descriptiveName)) {}

// An id that is negative or past the end of the table gives null, which the readers turn into
// their idle value.
const Player::ActionState* Player::State(int actionId) const {
    return actionId >= 0 && actionId < int(states_.size()) ? &states_[size_t(actionId)] : nullptr;
}

// Looks the name up in the input manager on each call, then reads by id, so callers holding an id
// skip the lookup.
const Player::ActionState* Player::State(const std::string& action) const {
    const InputAction* a = InputManager::Get().GetAction(action);
    return a ? State(a->id) : nullptr;
}

// Each use defines two overloads, by name and by id. EXPR may use s freely, since it is evaluated
// only when s is not null.
#define ENGINE_INPUT_READ(NAME, EXPR, TYPE, IDLE)        \
    TYPE Player::NAME(const std::string& action) const { \
        const ActionState* s = State(action);            \
        return s ? (EXPR) : IDLE;                        \
    }                                                    \
    TYPE Player::NAME(int actionId) const {              \
        const ActionState* s = State(actionId);          \
        return s ? (EXPR) : IDLE;                        \
    }
ENGINE_INPUT_READ(GetButton, s->held, bool, false)
ENGINE_INPUT_READ(GetButtonDown, s->held && !s->prevHeld, bool, false)
ENGINE_INPUT_READ(GetButtonUp, !s->held && s->prevHeld, bool, false)
ENGINE_INPUT_READ(GetNegativeButton, s->negHeld, bool, false)
ENGINE_INPUT_READ(GetButtonOrNegativeButton, s->held || s->negHeld, bool, false)
ENGINE_INPUT_READ(GetAxis, s->value, float, 0.0f)
ENGINE_INPUT_READ(GetAxisRaw, s->raw, float, 0.0f)
#undef ENGINE_INPUT_READ

bool Player::GetNegativeButtonDown(const std::string& action) const {
    const ActionState* s = State(action);
    return s && s->negHeld && !s->prevNegHeld;
}
bool Player::GetNegativeButtonUp(const std::string& action) const {
    const ActionState* s = State(action);
    return s && !s->negHeld && s->prevNegHeld;
}
float Player::GetAxisPrev(const std::string& action) const {
    const ActionState* s = State(action);
    return s ? s->prev : 0.0f;
}

Controller* Player::keyboard() const { return InputManager::Get().keyboard(); }
Controller* Player::mouse() const { return InputManager::Get().mouse(); }

ControllerMap* Player::GetMap(ControllerType type, const std::string& category, const std::string& layout) {
    for (auto& m : maps_[size_t(type)]) {
        // The alias works one way: a keyboard map stored as "Default" is found by "Player1", but
        // one stored as "Player1" is not found by "Default". The first match in list order wins.
        bool layoutMatches = m.layoutName == layout ||
                             (type == ControllerType::Keyboard && m.layoutName == "Default" && layout == "Player1");
        if (m.categoryName == category && layoutMatches) return &m;
    }
    return nullptr;
}

const ControllerMap* Player::GetMap(ControllerType type, const std::string& category, const std::string& layout) const {
    // Casting const away is sound because the other overload changes nothing, and the result is
    // const again.
    return const_cast<Player*>(this)->GetMap(type, category, layout);
}

ControllerMap* Player::GetMap(const Controller& c, const std::string& category, const std::string& layout) {
    return GetMap(c.type, category, layout);
}

std::vector<ControllerMap*> Player::GetMaps(ControllerType type) {
    std::vector<ControllerMap*> out;
    for (auto& m : maps_[size_t(type)]) out.push_back(&m);
    return out;
}

std::vector<const ControllerMap*> Player::GetMaps(ControllerType type) const {
    std::vector<const ControllerMap*> out;
    for (auto& m : maps_[size_t(type)]) out.push_back(&m);
    return out;
}

// The old maps are destroyed here, so pointers from GetMap, GetMaps or GetCurrentInputSources must
// not be kept across this call.
void Player::SetMaps(ControllerType type, std::vector<ControllerMap> maps) {
    maps_[size_t(type)] = std::move(maps);
    ControllerMap::CountEdit();
}

// Sources come out in a fixed order: keyboard, mouse, then joysticks in list order. One binding
// gives one entry, so an action held on two keys appears twice.
std::vector<InputActionSource> Player::GetCurrentInputSources(int actionId) const {
    std::vector<InputActionSource> out;
    auto scan = [&](Controller* c) {
        if (!c || !c->isConnected) return;
        for (auto& m : maps_[size_t(c->type)]) {
            if (!m.enabled) continue;
            for (auto& em : m.AllMaps()) {
                if (em.actionId != actionId) continue;
                // A binding counts as driving the action when its contribution is not zero,
                // whichever sign it has.
                float v = InputManager::Contribution(*c, em, true);
                if (v != 0) out.push_back({c, &m, &em});
            }
        }
    };
    scan(keyboard());
    scan(mouse());
    for (Controller* j : joysticks_) scan(j);
    return out;
}

void Player::SetVibration(int motor, float level, float duration, bool stopOtherMotors) {
    // A bad motor index is rejected before anything else, so it does not stop the other motors
    // either.
    if (motor < 0 || motor >= kMotorCount) return;
    if (stopOtherMotors) motorLevel_.fill(0), motorTime_.fill(0);
    motorLevel_[size_t(motor)] = std::clamp(level, 0.0f, 1.0f);
    // A duration of 0 or less is stored as -1, which keeps an endless level apart from a timer of
    // 0.
    motorTime_[size_t(motor)] = duration > 0 ? duration : -1.0f;  // negative: until changed
    vibrationDirty_ = true;
}

float Player::GetVibration(int motor) const {
    return motor >= 0 && motor < kMotorCount ? motorLevel_[size_t(motor)] : 0.0f;
}

void Player::StopVibration() {
    motorLevel_.fill(0);
    motorTime_.fill(0);
    vibrationDirty_ = true;
}

}  // namespace engine
