#pragma once
// One of the two allied mini frogs of bonus 4: keeps its place beside the robot frog (or stays behind as a turret),
// slides under the nearest fly it can reach and fires a bullet straight up every 0.2 s of real time.
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Korvane::Tessalon {

class Mouche;

class MiniFrog : public engine::Cloneable<MiniFrog> {
public:
    static inline std::recursive_mutex syncLock;
    // Decides which extra sound layers play.
    static std::mt19937& _randomizer();

    int16_t miniFrogNumber = 1;  // selects the offset
    engine::Ref<engine::SceneObject> bullet;
    engine::Vector2 munitionVelocity{0, 50};
    float munitionTimer = 0;  // real time since the last shot

    static constexpr const char* MUNITION_BULLET_AUDIO_FILE = "sfb-gunshot2";
    static constexpr const char* MUNITION_BULLET_RICOCHET_AUDIO_FILE = "sf-ricochet-4";
    engine::Ref<engine::AudioSource> munitionDingAudioSource, munitionBisDingAudioSource, munitionTerDingAudioSource;
    std::shared_ptr<engine::AudioClip> bulletDing_clip, bulletRicochetDing_clip;

    bool isTourelle = false;  // turret: no longer follows the robot frog
    engine::Vector3 tourellePositionWithOffsetFromFrog;
    static constexpr float minifrog1xOffset = -3;
    static constexpr float minifrog2xOffset = 3;
    static constexpr float minifrog3xOffset = -6;
    static constexpr float minifrog4xOffset = 6;
    static constexpr float maxDistance = 3.0f;  // reach sideways from the base, world units

    void Start() override;
    void Update() override;

    void InitializePosition(engine::Vector3 position, bool ignoreOffset);
    bool isAccessible(engine::Vector3 mouchePosition) const;
    engine::Routine Fire();
    void PlayWeaponSound();

    // The horizontal offset from the robot frog that miniFrogNumber gives.
    float Offset() const;
    // The fly this mini frog slides under: the nearest sideways among those it can reach, the later in the list
    // on a tie; null when none.
    Mouche* ChooseTarget(const std::vector<engine::Ref<Mouche>>& flies) const;
    // A fly still worth a shot: released and neither eaten, falling nor lost.
    static bool CanBeTargeted(const Mouche& fly);

private:
    engine::Routine StartUp();
};

}  // namespace Korvane::Tessalon
