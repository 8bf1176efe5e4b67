/*
 * Installs callbacks on an event system, which then pulls submit, cancel and navigation from the
 * player when it calls them. Hooking is tried on enable and again in Update until an event system
 * is found; disabling removes the callbacks. NavigateDirection keeps the repeat timing and changes
 * it as it answers, so a second call in the same frame can return zero where the first returned a
 * move.
 */
#include "engine/input/StandaloneInputModule.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void StandaloneInputModule::OnEnable() { Hook(); }

void StandaloneInputModule::Update() {
    if (!hooked_) Hook();
}

void StandaloneInputModule::Hook() {
    // An event system on the same object comes before the current one; with neither, hooked_ stays
    // empty and Update tries again.
    EventSystem* es = GetComponent<EventSystem>();
    if (!es) es = EventSystem::current();
    if (!es) return;
    hooked_ = es;
    Ref<StandaloneInputModule> self(this);  // the event system may outlive this module
    es->submitPressed = [self] {
        Player* p = self ? InputManager::GetPlayer(self->playerId) : nullptr;
        return p && p->GetButtonDown(self->submitButton);
    };
    es->cancelPressed = [self] {
        Player* p = self ? InputManager::GetPlayer(self->playerId) : nullptr;
        return p && p->GetButtonDown(self->cancelButton);
    };
    es->navigateDirection = [self] { return self ? self->NavigateDirection() : Vector2{}; };
}

void StandaloneInputModule::OnDisable() {
    if (EventSystem* es = hooked_.get()) {
        es->submitPressed = nullptr;
        es->cancelPressed = nullptr;
        es->navigateDirection = nullptr;
    }
    hooked_.reset();
}

Vector2 StandaloneInputModule::NavigateDirection() {
    Player* p = InputManager::GetPlayer(playerId);
    if (!p) return {};
    float x = p->GetAxis(horizontalAxis), y = p->GetAxis(verticalAxis);
    // The d-pad always navigates menus, whatever it is bound to in play.
    if (dpadNavigates)
        for (Controller* j : p->joysticks()) {
            // Opposite buttons cancel out. The sum may pass 1, which does no harm, as only its
            // size against the threshold and its sign are used below.
            x += float(j->GetButton(20)) - float(j->GetButton(22));
            y += float(j->GetButton(19)) - float(j->GetButton(21));
        }
    Vector2 dir;
    if (std::fabs(x) >= 0.5f || std::fabs(y) >= 0.5f)
        dir = std::fabs(x) >= std::fabs(y) ? Vector2{x > 0 ? 1.0f : -1.0f, 0} : Vector2{0, y > 0 ? 1.0f : -1.0f};
    // A key or button pressed this frame moves once, even when released before the frame read it, or pressed
    // again while the frame still saw it held.
    Vector2 tapped;
    // Later checks overwrite earlier ones: vertical wins over horizontal, and the d-pad over the
    // actions.
    if (p->GetButtonDown(horizontalAxis)) tapped = {1, 0};
    if (p->GetNegativeButtonDown(horizontalAxis)) tapped = {-1, 0};
    if (p->GetButtonDown(verticalAxis)) tapped = {0, 1};
    if (p->GetNegativeButtonDown(verticalAxis)) tapped = {0, -1};
    if (dpadNavigates)
        for (Controller* j : p->joysticks()) {
            if (j->GetButtonDown(20)) tapped = {1, 0};
            if (j->GetButtonDown(22)) tapped = {-1, 0};
            if (j->GetButtonDown(19)) tapped = {0, 1};
            if (j->GetButtonDown(21)) tapped = {0, -1};
        }
    if (tapped != Vector2{}) {
        // If the tap is also the held direction, it is remembered so that the next frame waits for
        // the repeat. Otherwise the zero makes a still held direction count as new next frame.
        lastDirection_ = dir == tapped ? dir : Vector2{};
        nextMoveAt_ = Time::realtimeSinceStartup + repeatDelay +
                      (inputActionsPerSecond > 0 ? 1.0f / inputActionsPerSecond : 1e9f);
        return tapped;
    }
    double now = Time::realtimeSinceStartup;
    float period = inputActionsPerSecond > 0 ? 1.0f / inputActionsPerSecond : 1e9f;
    if (dir == Vector2{}) {
        lastDirection_ = {};
        return {};
    }
    if (dir != lastDirection_) {
        lastDirection_ = dir;
        // With 10 moves a second and no delay, the first repeat is due 0.1 s from now. A rate of 0
        // or less puts it 1e9 s away, which in practice means no repeats.
        nextMoveAt_ = now + repeatDelay + period;
        return dir;
    }
    // A frame's worth of slack, so a rate matching the frame rate repeats every frame.
    if (now + 1e-4 >= nextMoveAt_) {
        // Counting from the due time, not from now, keeps the average rate: due at 1.0 and called
        // at 1.03, the next is due at 1.1. After a long stall the schedule restarts from now, so
        // missed moves are not made up in a burst.
        nextMoveAt_ += period;
        if (nextMoveAt_ < now) nextMoveAt_ = now + period;
        return dir;
    }
    return {};
}

}  // namespace engine
