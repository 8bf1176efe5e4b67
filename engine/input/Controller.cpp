/*
 * Holds the element states of one device and answers button and axis queries from them. Each frame
 * BeginFrame must come before SetElement, because presses and releases are found by comparing
 * value with prev. Queries outside the element range read as 0 or false.
 */
#include "engine/input/Controller.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPressed = 0.5f;  // an axis read as a button is down past half
}

Controller::Controller(ControllerType type, int id, std::string name, int elementCount)
    : type(type), id(id), name(std::move(name)), elements_(size_t(elementCount)) {}

float Controller::GetAxis(int i) const { return i >= 0 && i < elementCount() ? elements_[size_t(i)].value : 0.0f; }
float Controller::GetAxisRaw(int i) const { return i >= 0 && i < elementCount() ? elements_[size_t(i)].raw : 0.0f; }
float Controller::GetAxisPrev(int i) const { return i >= 0 && i < elementCount() ? elements_[size_t(i)].prev : 0.0f; }
bool Controller::GetButton(int i) const { return std::fabs(GetAxis(i)) >= kPressed; }

bool Controller::GetButtonDown(int i) const {
    if (i < 0 || i >= elementCount()) return false;
    auto& e = elements_[size_t(i)];
    // The event flag catches a press that was released again within the same frame, which the
    // values alone would miss.
    return e.down || (std::fabs(e.value) >= kPressed && std::fabs(e.prev) < kPressed);
}

bool Controller::GetButtonUp(int i) const {
    if (i < 0 || i >= elementCount()) return false;
    auto& e = elements_[size_t(i)];
    return e.up || (std::fabs(e.value) < kPressed && std::fabs(e.prev) >= kPressed);
}

void Controller::BeginFrame() {
    for (auto& e : elements_) {
        // Saved before new values arrive; saving it afterwards would make both equal and hide each
        // crossing of the threshold.
        e.prev = e.value;
        e.down = e.up = false;
    }
    activeThisFrame_ = false;
}

void Controller::SetElement(int i, float value, float deadZone, bool downEvent, bool upEvent) {
    if (i < 0 || i >= elementCount()) return;
    auto& e = elements_[size_t(i)];
    e.raw = value;
    // With a dead zone of 0.2, a raw -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5, which just counts as
    // pressed.
    float a = std::fabs(value);
    // Rescaled past the dead zone so a stick still reaches 1 at full deflection.
    e.value = a <= deadZone ? 0.0f : std::copysign((a - deadZone) / (1.0f - deadZone), value);
    e.down = downEvent;
    e.up = upEvent;
    // An element merely held does not count as new activity.
    if (downEvent || (std::fabs(e.value) >= kPressed && std::fabs(e.prev) < kPressed)) activeThisFrame_ = true;
}

void Controller::ReleaseAll() {
    for (auto& e : elements_) {
        // Taken from the old value, so this must come before the value is zeroed.
        e.up = std::fabs(e.value) >= kPressed;
        e.value = e.raw = 0;
        e.down = false;
    }
}

void Controller::MarkActive() { activeThisFrame_ = true; }

}  // namespace engine
