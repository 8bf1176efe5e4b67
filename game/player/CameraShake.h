#pragma once
// Shakes the camera for one second at one of four strengths; a weaker request never cuts a stronger one short.
#include <mutex>
#include <random>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/base/Singleton.h"

namespace Korvane::Tessalon {

class CameraShake : public Singleton<CameraShake> {
public:
    static inline std::recursive_mutex syncLock;

    // Left empty, the component shakes its own object (the camera) around where it stood at creation.
    engine::Ref<engine::SceneObject> camTransform;
    float shakeDuration = 0;  // seconds left
    static constexpr float SHAKE_DURATION = 1.0f;
    float shakeAmount = 0.1f;  // world units
    static constexpr float SHAKE_AMOUNT = 0.05f;
    static constexpr float SHAKE_MEDIUM_AMOUNT = 0.1f;
    static constexpr float SHAKE_HARD_AMOUNT = 0.15f;
    static constexpr float SHAKE_HARDER_AMOUNT = 0.3f;
    float decreaseFactor = 1;  // run-down per second of game time
    bool isShaking = false;
    engine::Vector3 originalPos{};

    void Awake() override;
    void Update() override;

    void Shake() { Request(SHAKE_AMOUNT); }
    void ShakeMedium() { Request(SHAKE_MEDIUM_AMOUNT); }
    void ShakeHard() { Request(SHAKE_HARD_AMOUNT); }
    void ShakeHarder() { Request(SHAKE_HARDER_AMOUNT); }

private:
    void Request(float radius);
    static std::mt19937& Random();
};

}  // namespace Korvane::Tessalon
