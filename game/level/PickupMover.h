#pragma once
// The bounce shared by the two pickups: a diagonal start, reflection off the safe area's edges, never a purely
// horizontal course, and a fresh start when a pickup comes to rest. Each pickup class gets its own generator and
// lock (Derived is the pickup).
#include <mutex>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/level/ISpriteMoveLimited.h"

namespace Korvane::Tessalon {

template <class Derived>
class PickupMover : public engine::Cloneable<Derived>, public ISpriteMoveLimited {
public:
    engine::Ref<engine::Camera> camera;
    int Vitesse = 0;
    float speedMultiplicator = 100;
    engine::Vector3 velocity{};      // measured over the last fixed step, world units per second
    engine::Vector3 lastPosition{};  // at the previous fixed step
    engine::Ref<engine::Rigidbody2D> rigidbody;

    static std::mt19937& _randomizer();
    static std::recursive_mutex& syncObj() {
        static std::recursive_mutex lock;
        return lock;
    }

    void SetScreenBounds(engine::SceneObject* uiBarPanel, engine::SceneObject* bonusBarPanel,
                         engine::SceneObject* glidyFrog, bool isDegagezLesMouchesStage) override;
    // One of the four diagonals at the pickup's speed; nothing without a rigid body.
    void SetInitialVelocity();
    // Reflects off the edge the pickup has crossed, if any; true when it bounced.
    bool BounceStep(float stepLength);

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Korvane::Tessalon
