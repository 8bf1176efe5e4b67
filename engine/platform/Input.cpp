/*
 * Turns device events into per-frame state that the game polls. BeginFrame clears the one-frame
 * edges and deltas, the setters then feed the events of that frame, and the getters read the
 * result; events fed before BeginFrame would lose their edges. The state is static, so the whole
 * program shares one set of devices.
 */
#include "engine/platform/Input.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

Input::KeyState* Input::Find(KeyCode k) {
    for (auto& s : keys_)
        if (s.key == k) return &s;
    return nullptr;
}

bool Input::GetKey(KeyCode k) {
    auto* s = Find(k);
    return s && s->held;
}
bool Input::GetKeyDown(KeyCode k) {
    auto* s = Find(k);
    return s && s->down;
}
bool Input::GetKeyUp(KeyCode k) {
    auto* s = Find(k);
    return s && s->up;
}
bool Input::anyKeyDown() {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& s) { return s.down; }) || mouseDown_[0] ||
           mouseDown_[1] || mouseDown_[2];
}

KeyCode Input::KeyFromName(std::string_view name) {
    // SDL needs a terminated string, which a string_view does not promise.
    std::string n(name);
    SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
    return k == SDLK_UNKNOWN ? 0 : KeyCode(k);
}

std::string Input::KeyName(KeyCode k) { return SDL_GetKeyName(SDL_Keycode(k)); }

void Input::BeginFrame() {
    for (auto& s : keys_) s.down = s.up = false;
    mouseDown_ = {};
    mouseUp_ = {};
    mouseDelta_ = {};
    wheel_ = 0;
    // Ended touches are reported for one frame, then forgotten.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // A touch that goes on counts as still until SetTouch moves it in this frame.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::SetKey(KeyCode k, bool down) {
    // 0 is what KeyFromName gives for an unknown name, so it is never stored as a key.
    if (!k) return;
    KeyState* s = Find(k);
    if (!s) {
        keys_.push_back({k, false, false, false});
        s = &keys_.back();
    }
    // Edges come from a change of held, so key repeat sets no second down. A press and a release
    // in one frame leave down and up both set, with held false.
    if (down && !s->held) s->down = true;
    if (!down && s->held) s->up = true;
    s->held = down;
}

void Input::SetMousePosition(Vector2 p) {
    // Adds up over the frame's events: x going from 10 to 14 and back to 11 gives a delta of 1.
    mouseDelta_ += p - mousePosition_;
    mousePosition_ = p;
}

void Input::SetMouseButton(int b, bool down) {
    if (b < 0 || b >= 3) return;
    if (down && !mouseHeld_[size_t(b)]) mouseDown_[size_t(b)] = true;
    if (!down && mouseHeld_[size_t(b)]) mouseUp_[size_t(b)] = true;
    mouseHeld_[size_t(b)] = down;
}

void Input::SetTouch(int fingerId, Vector2 position, TouchPhase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) {
        if (phase != TouchPhase::Began) phase = TouchPhase::Began;
        touches_.push_back({fingerId, position, {}, phase});
        return;
    }
    it->deltaPosition += position - it->position;
    it->position = position;
    it->phase = phase;
}

void Input::ReleaseAll() {
    // Going through SetKey gives each held key its up edge. The key is already in keys_, so the
    // vector does not grow under this loop.
    for (auto& s : keys_)
        if (s.held) SetKey(s.key, false);
    for (int b = 0; b < 3; ++b) SetMouseButton(b, false);
    // Canceled touches stay readable until the next BeginFrame removes them.
    for (auto& t : touches_) t.phase = TouchPhase::Canceled;
}

}  // namespace engine
