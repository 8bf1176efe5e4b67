#pragma once
// One thing a source is playing: its clip or one of its one-shots. Audio gives voices to playbacks, not sources.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

// Which of the player's volumes a source follows.
enum class AudioMix { Effects, Music };

struct AudioPlayback {
    enum class State { Stopped, Playing, Paused };

    AudioSource* owner = nullptr;
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // in frames of the clip; advances with real time whether or not it has a voice
    State state = State::Stopped;
    bool oneShot = false;
    float volumeScale = 1.0f;
    uint64_t serial = 0;  // start order: among equal priorities the most recent start wins
    int voice = -1;       // -1: virtual (or stopped)
    bool listed = false;  // in Audio's list of playbacks to advance
};

}  // namespace engine
