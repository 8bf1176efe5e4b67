#pragma once
// Plays clips on a scene object. Settings are plain fields read once a frame; playback follows real time, so a
// paused game pauses its sources explicitly.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource();
    // A copy takes the settings, never the playback: with playOnAwake it starts when it is enabled.
    AudioSource(const AudioSource& o);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;  // changing it while playing stops the source
    float volume = 1.0f;              // 0..1
    float pitch = 1.0f;               // playback speed; 0 holds still
    bool loop = false;
    int priority = 128;       // 0 highest .. 256 lowest
    bool mute = false;        // keeps playing, silently
    bool playOnAwake = true;  // plays whenever the source is enabled
    AudioMix mix = AudioMix::Effects;

    // Starts the clip from the beginning (or from the time set while stopped). Needs an enabled source.
    void Play();
    // Plays a clip over whatever the source plays, with the source's settings times volumeScale, without looping.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    bool isPlaying() const;  // playing and not paused, the clip or a one-shot
    bool isPaused() const { return main_.state == AudioPlayback::State::Paused; }
    // Position in the clip, in seconds; setting it while stopped chooses where the next Play starts.
    float time() const;
    void SetTime(float seconds);
    // The real voice of the clip's playback, -1 when stopped or virtual (playing without being heard).
    int voice() const { return main_.voice; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Audio;
    bool CanPlay(const char* what) const;

    AudioPlayback main_;
    std::vector<std::unique_ptr<AudioPlayback>> oneShots_;  // finished ones are reused
    float startTime_ = 0;
};

}  // namespace engine
