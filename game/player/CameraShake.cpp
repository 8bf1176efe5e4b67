/*
 * Turns a shake request into a run of random camera offsets. Request stores the strength and the
 * time, then enables the component; Update displaces the camera from its rest position until the
 * time is spent or the game pauses, then puts it back and disables itself. Each offset starts from
 * originalPos, so offsets never add up.
 */
#include "game/player/CameraShake.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/base/FlowState.h"
#include "game/persistence/PlayerOptions.h"

namespace Korvane::Tessalon {

namespace {
// Draws from the enclosing cube and rejects points outside the sphere, about half of them, so that
// directions do not lean towards the corners.
engine::Vector3 InsideUnitSphere(std::mt19937& random) {
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (;;) {
        engine::Vector3 p{u(random), u(random), u(random)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}
}  // namespace

std::mt19937& CameraShake::Random() {
    static std::mt19937 generator(engine::Application::SeedFor(0x5AC3u));
    return generator;
}

void CameraShake::Awake() {
    std::lock_guard lock(syncLock);
    if (!camTransform) {
        camTransform = sceneObject();
        originalPos = transform().localPosition();
    }
    SetEnabled(false);  // idle until asked
}

void CameraShake::Update() {
    std::lock_guard lock(syncLock);
    engine::SceneObject* cam = camTransform.get();
    FlowState* flow = FlowState::Instance();
    const bool paused = flow && flow->jeuEnPause;
    if (shakeDuration > 0 && !paused) {
        if (cam) cam->transform().SetLocalPosition(originalPos + InsideUnitSphere(Random()) * shakeAmount);
        shakeDuration -= engine::Time::deltaTime * decreaseFactor;
    } else {
        shakeDuration = 0;
        if (cam) cam->transform().SetLocalPosition(originalPos);
        isShaking = false;
        SetEnabled(false);
    }
}

void CameraShake::Request(float radius) {
    std::lock_guard lock(syncLock);
    if (!PlayerOptions::Current().isScreenShakeAllowed) return;
    // An equal request passes and restarts the full second; 0.1 during a 0.3 shake is dropped.
    if (isShaking && shakeAmount > radius) return;
    isShaking = true;
    shakeDuration = SHAKE_DURATION;
    shakeAmount = radius;
    SetEnabled(true);
}

}  // namespace Korvane::Tessalon
