// The frame's reading: every controller's elements, then each player's actions from its maps, the vibration, and the
// polling and overrides used to bind by pressing and by automation.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/ElementIdentifiers.h"
#include "engine/input/GamepadTemplate.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Input.h"

namespace engine {

namespace {
float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

// A button mapping wins over an axis, and an element with neither reads 0. The clamp is needed
// because SDL's lowest value, -32768, divided by 32767 falls just below -1.
float ReadSdlElement(SDL_GameController* g, const TemplateElement& t) {
    if (!g) return 0;
    if (t.sdlButton >= 0) return SDL_GameControllerGetButton(g, SDL_GameControllerButton(t.sdlButton)) ? 1.0f : 0.0f;
    if (t.sdlAxis < 0) return 0;
    float v = Clamp1(float(SDL_GameControllerGetAxis(g, SDL_GameControllerAxis(t.sdlAxis))) / 32767.0f);
    return t.invert ? -v : v;
}
}  // namespace

// The result is signed: the pole sets the direction and the axis range picks the part of the
// element that counts. With a positive pole and the negative range, a stick at -0.8 gives 0.8 and
// one at 0.8 gives 0.
float InputManager::Contribution(const Controller& c, const ActionElementMap& em, bool raw) {
    float sign = em.axisContribution == Pole::Positive ? 1.0f : -1.0f;
    if (em.elementType == ElementType::Button) {
        if (em.modifierKeys && c.type == ControllerType::Keyboard) {
            // Either key of a pair will do, and each modifier asked for must be held. Extra
            // modifiers do not block, so a plain binding still works while Shift is down.
            auto held = [&](int a, int b) { return c.GetButton(a) || c.GetButton(b); };
            if ((em.modifierKeys & ModifierKeys::Shift) && !held(116, 117)) return 0;
            if ((em.modifierKeys & ModifierKeys::Control) && !held(118, 119)) return 0;
            if ((em.modifierKeys & ModifierKeys::Alt) && !held(120, 121)) return 0;
        }
        float v = raw ? c.GetAxisRaw(em.elementIdentifierId) : c.GetAxis(em.elementIdentifierId);
        // A button binding is all or nothing. The absolute value lets an axis bound as a button
        // fire in both directions.
        return std::fabs(v) >= 0.5f ? sign : 0.0f;
    }
    float s = raw ? c.GetAxisRaw(em.elementIdentifierId) : c.GetAxis(em.elementIdentifierId);
    // Inverting comes before the range is applied, so it swaps which half of the axis a half-range
    // binding listens to.
    if (em.invert) s = -s;
    switch (em.axisRange) {
        case AxisRange::Full:
            return sign * s;
        case AxisRange::Positive:
            return sign * std::max(0.0f, s);
        case AxisRange::Negative:
            return sign * std::max(0.0f, -s);
    }
    return 0;
}

// BeginFrame comes before the new values on every controller. Keyboard and mouse buttons pass
// their own down and up edges, while pad elements pass a value and a dead zone.
void InputManager::UpdateControllers() {
    Controller& k = *keyboard_;
    k.BeginFrame();
    for (auto& e : ElementIdentifiers::Of(ControllerType::Keyboard))
        k.SetElement(e.id, Input::GetKey(e.keyCode) ? 1.0f : 0.0f, 0, Input::GetKeyDown(e.keyCode),
                     Input::GetKeyUp(e.keyCode));

    Controller& m = *mouse_;
    m.BeginFrame();
    Vector2 d = Input::mouseDelta();
    // Ten pixels read as 0.5, already enough for a button binding; forty are clamped to 1.
    m.SetElement(0, Clamp1(d.x / 20.0f));  // 20 pixels of movement in a frame is a full push
    m.SetElement(1, Clamp1(d.y / 20.0f));
    m.SetElement(2, Clamp1(Input::mouseWheel()));
    for (int b = 0; b < 3; ++b)
        m.SetElement(3 + b, Input::GetMouseButton(b) ? 1.0f : 0.0f, 0, Input::GetMouseButtonDown(b),
                     Input::GetMouseButtonUp(b));
    for (int b = 0; b < 4; ++b) {
        m.SetElement(6 + b, extraMouse_[b] ? 1.0f : 0.0f, 0, extraMouseDown_[b], extraMouseUp_[b]);
        // HandleEvent sets these flags between frames and they are cleared only once handed over,
        // so a click pressed and released within one frame still gives both edges.
        extraMouseDown_[b] = extraMouseUp_[b] = false;
    }
    m.SetElement(10, Clamp1(wheelX_));
    // Movement and wheel turns count as use, which lets UpdatePlayers make the mouse the last
    // active controller. The test must come before wheelX_ is reset.
    if (d != Vector2{} || Input::mouseWheel() != 0 || wheelX_ != 0) m.MarkActive();
    wheelX_ = 0;

    for (auto& j : joysticks_) {
        j->BeginFrame();
        auto* g = static_cast<SDL_GameController*>(j->sdlController);
        for (auto& t : GamepadTemplate::Elements()) j->SetElement(t.id, ReadSdlElement(g, t), t.deadZone);
    }
}

// Every player reads the shared keyboard and mouse plus its own pads. Each side keeps its
// strongest push and the two are subtracted: a stick at 0.7 to the right against a left key at 1
// gives -0.3, which counts as held on neither side. Smoothed and raw values are gathered
// separately in the same pass.
void InputManager::UpdatePlayers() {
    for (auto& p : players_) {
        // Later checks overwrite earlier ones: when several controllers are used in one frame, a
        // pad wins over the mouse and the mouse over the keyboard.
        for (Controller* c : {keyboard_.get(), mouse_.get()})
            if (c->WasActiveThisFrame()) p->lastActive_ = c;
        for (Controller* j : p->joysticks_)
            if (j->WasActiveThisFrame()) p->lastActive_ = j;

        for (auto& a : config_.actions) {
            float pos = 0, neg = 0, posRaw = 0, negRaw = 0;
            auto take = [](float v, float& pos, float& neg) {
                if (v > 0)
                    pos = std::max(pos, v);
                else
                    neg = std::max(neg, -v);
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
            // A forced action joins as a full positive push, so a full opposite push still cancels
            // it. An entry set to false has no effect.
            if (auto o = actionOverride_.find(a.id); o != actionOverride_.end() && o->second) pos = posRaw = 1;
            // An axis override competes with the real bindings: 0.3 does not lower a stick already
            // at 0.8 on the same side.
            if (auto o = axisOverride_.find(a.id); o != axisOverride_.end()) {
                take(o->second, pos, neg);
                take(o->second, posRaw, negRaw);
            }
            Player::ActionState& s = p->states_[size_t(a.id)];
            // The old values must be saved before the new ones are written. Every call moves this
            // history one step, including the extra one from CloseGamepad.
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

// A positive motor time counts down in unscaled time, so slowing or pausing the game's clock does
// not stretch it; a negative time runs until changed. SDL is called only when something changed.
// With 0.2 s and 0.5 s left, the pads get 500 ms; when the first motor ends, the rest is sent
// again with about 300 ms.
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
        // Levels must stay within 0..1, since a larger one would not fit in 16 bits; 0.5 becomes
        // 32768.
        Uint16 low = Uint16(std::lround(p->motorLevel_[0] * 65535.0f));
        Uint16 high = Uint16(std::lround(p->motorLevel_[1] * 65535.0f));
        Uint32 ms = forever ? 0 : Uint32(std::ceil(longest * 1000.0f));  // 0: until changed
        for (Controller* j : p->joysticks_) {
            auto* g = static_cast<SDL_GameController*>(j->sdlController);
            if (g) SDL_GameControllerRumble(g, low, high, ms);
        }
    }
}

// UpdatePlayers reads the elements and activity that UpdateControllers has just set, so swapping
// them would delay actions by a frame.
void InputManager::FrameStart() {
    UpdateControllers();
    UpdatePlayers();
    UpdateVibration();
}

// Polling and automation.

bool InputManager::PollForFirstElementDown(ControllerType type, ActionElementMap& out) const {
    auto fill = [&](const Controller& c, const ElementIdentifier& e, AxisRange range) {
        // Clearing first leaves the action and pole at their defaults for the caller to fill in.
        // When nothing went down, out is not touched.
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
            // The side is read from the axis as it stands: a stick at -0.7 binds the negative
            // half. Buttons keep the full range.
            if (e.type == ElementType::Axis) r = c.GetAxis(e.id) >= 0 ? AxisRange::Positive : AxisRange::Negative;
            return fill(c, e, r);
        }
        return false;
    };
    if (type == ControllerType::Keyboard) return scan(*keyboard_);
    if (type == ControllerType::Mouse) return scan(*mouse_);
    // All connected pads are searched, whichever player holds them; if two are pressed together,
    // the one connected earlier wins.
    for (auto& j : joysticks_)
        if (scan(*j)) return true;
    return false;
}

// An unknown action name is ignored without a message.
void InputManager::SetActionOverride(const std::string& action, bool held) {
    if (const InputAction* a = GetAction(action)) actionOverride_[a->id] = held;
}

void InputManager::SetAxisOverride(const std::string& action, float value) {
    const InputAction* a = GetAction(action);
    if (!a) return;
    // Zero lifts the override and gives the axis back to its bindings; it does not hold the axis
    // at 0.
    if (value == 0)
        axisOverride_.erase(a->id);
    else
        axisOverride_[a->id] = Clamp1(value);
}

void InputManager::ClearOverrides() {
    actionOverride_.clear();
    axisOverride_.clear();
}

}  // namespace engine
