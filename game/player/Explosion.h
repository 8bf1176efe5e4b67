#pragma once
// The blast of an explosive bomb, on a child of the bomb: the launcher asks for it with mustExplode and deals the
// damage while isExploding; this shakes the camera, plays the sound and shows the three effects for 24 frames.
#include <mutex>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvane::Tessalon {

class Explosion : public engine::Cloneable<Explosion> {
public:
    static inline std::recursive_mutex synclock;
    static constexpr const char* BOMB_EXPLODING = "sfb-explosion2";

    bool mustExplode = false;
    bool isExploding = false;
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::AudioSource> audiosrc;
    engine::Ref<engine::SceneObject> explosion1, explosion2, explosion3;

    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
    engine::Routine Explode();

private:
    engine::Routine StartUp();
    void ShowEffects(bool shown);
};

}  // namespace Korvane::Tessalon
