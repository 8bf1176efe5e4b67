/*
 * Steers a pickup by setting its rigid body's velocity. SetScreenBounds works out the limits,
 * Start sends the pickup off, and FixedUpdate handles the bounce first and then measures the
 * velocity from the distance covered, so a bounce reflects the course measured one step earlier.
 * LateUpdate sends it off again if the body has stopped. Start and the two update callbacks hold
 * the class lock while they run.
 */
#include "game/level/PickupMover.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/MenuState.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"

namespace Korvane::Tessalon {

using engine::Vector2;
using engine::Vector3;

template <class Derived>
std::mt19937& PickupMover<Derived>::_randomizer() {
    static std::mt19937 generator(uint32_t(engine::Application::SeedFor({.multiplier = 40503u, .offset = 17u})));
    return generator;
}

template <class Derived>
void PickupMover<Derived>::SetScreenBounds(engine::SceneObject*, engine::SceneObject*, engine::SceneObject*, bool) {
    if (MenuState* ui = MenuState::Instance()) ui->SetUiLimitsForSprites();
    if (!camera) camera = Helpers::MainCamera();
    auto* renderer = this->template GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    const Vector2 s = renderer->bounds().size();
    const engine::Rect safe = engine::Screen::safeArea();
    engine::Camera* cam = camera.get();
    auto world = [cam](float sx, float sy) { return cam ? cam->ScreenToWorldPoint({sx, sy, 0}) : Vector3{sx, sy, 0}; };
    // The limits hold for the sprite's centre, so half its size comes off each side: a world edge
    // at -5 and a sprite 2 wide give minX = -4.
    minX = world(safe.xMin(), 0).x + s.x / 2;
    maxX = world(safe.xMax(), 0).x - s.x / 2;
    minY = world(0, safe.yMin()).y + s.y / 2;
    maxY = world(0, safe.yMax()).y - s.y / 2;
}

template <class Derived>
void PickupMover<Derived>::SetInitialVelocity() {
    engine::Rigidbody2D* body = rigidbody.get();
    if (!body) return;
    // The draw gives -1 or 0 and a 0 becomes 1, so both components are 1 or -1 and the course is
    // never along one axis.
    std::uniform_int_distribution<int> draw(-1, 0);
    float a = float(draw(_randomizer()));
    float b = float(draw(_randomizer()));
    if (a == 0) a = 1;
    if (b == 0) b = 1;
    body->SetVelocity(Vector2{a, b} * (float(Vitesse) * engine::Time::deltaTime * speedMultiplicator));
}

template <class Derived>
bool PickupMover<Derived>::BounceStep(float stepLength) {
    engine::Rigidbody2D* body = rigidbody.get();
    if (!body) return false;
    const Vector2 v = body->velocity();
    Vector3 p = this->transform().position();
    Vector2 normal;
    // Being past an edge is not enough: the body must still be heading outward, or a pickup
    // already on its way back would be turned round again. One edge is handled per call, x before
    // y, so in a corner the other waits for a later step.
    if (p.x <= minX && v.x < 0)
        normal = {1, 0};
    else if (p.x >= maxX && v.x > 0)
        normal = {-1, 0};
    else if (p.y <= minY && v.y < 0)
        normal = {0, 1};
    else if (p.y >= maxY && v.y > 0)
        normal = {0, -1};
    else
        return false;
    if (normal.x != 0)
        p.x = engine::Mathf::Clamp(p.x, minX, maxX);
    else
        p.y = engine::Mathf::Clamp(p.y, minY, maxY);
    this->transform().SetPosition(p);
    // Reflect the measured velocity: r = d - 2 (d . n) n.
    const Vector2 d = velocity.xy();
    // With d = (-3, -4) and n = (1, 0) this gives (3, -4), normalized to (0.6, -0.8). Only the
    // direction is kept; the speed comes from Vitesse again.
    const Vector2 r = (d - normal * (2 * Vector2::Dot(d, normal))).Normalized();
    body->SetVelocity(r * (float(Vitesse) * stepLength * speedMultiplicator));
    return true;
}

template <class Derived>
void PickupMover<Derived>::Start() {
    std::lock_guard lock(syncObj());
    if (!camera) camera = Helpers::MainCamera();
    rigidbody = this->template GetComponent<engine::Rigidbody2D>();
    lastPosition = this->transform().position();
    SetInitialVelocity();
}

template <class Derived>
void PickupMover<Derived>::FixedUpdate() {
    std::lock_guard lock(syncObj());
    const float step = engine::Time::fixedDeltaTime;
    // An eaten pickup no longer bounces, but its velocity is still measured.
    if (!isEaten) BounceStep(step);
    const Vector3 p = this->transform().position();
    velocity = (p - lastPosition) / step;
    lastPosition = p;
    if (engine::Rigidbody2D* body = rigidbody.get()) {
        const Vector2 v = body->velocity();
        // Never a purely horizontal course.
        if (v.x != 0 && v.y == 0) body->SetVelocity({v.x, v.x});
    }
}

template <class Derived>
void PickupMover<Derived>::LateUpdate() {
    std::lock_guard lock(syncObj());
    engine::Rigidbody2D* body = rigidbody.get();
    if (!isEaten && body && body->velocity() == Vector2{}) SetInitialVelocity();
}

template <class Derived>
void PickupMover<Derived>::OnCloned(const engine::CloneMap& map) {
    camera = camera.Remapped(map);
    rigidbody = rigidbody.Remapped(map);
}

// The template bodies live in this source file, so another pickup class needs its own line here to
// link.
template class PickupMover<Bonus>;
template class PickupMover<ArmeLoad>;

}  // namespace Korvane::Tessalon
