#pragma once
// The frog's bomb detector: plays the two warning sounds whose timing the level decides, and tells a falling
// bomb reaching the frog.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Korvane::Tessalon {

class DetecteurBombe : public engine::Cloneable<DetecteurBombe> {
public:
    static constexpr const char* BOMB_APPROACHING = "sf-alarmradar";
    static constexpr const char* BOMB_INCOMING = "vol";
    static constexpr const char* BOMB_AVOIDED = "sf-crowd8";
    static constexpr const char* bombStartsWith = "bomb";

    bool isJumping = false;
    engine::Ref<engine::AudioSource> audiosrcBomb;
    engine::Ref<engine::AudioSource> audiosrcDodge;
    std::shared_ptr<engine::AudioClip> bombApproaching, bombIncoming, bombAvoided;
    bool isInitialized = false;

    // How many of each warning have been played this run (the level tests count them).
    int approachingPlayed = 0;
    int incomingPlayed = 0;

    void PlaySoundApproaching();
    void PlaySoundIncoming();
    void PlaySoundAvoided();

    void Start() override;

private:
    engine::Routine StartUp();
    void PlayOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Korvane::Tessalon
