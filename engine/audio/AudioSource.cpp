/*
 * Turns calls on a source into playbacks that Audio starts, pauses and halts. The clip plays
 * through main_ and one-shots through the entries of oneShots_; Audio is handed plain pointers to
 * both, so they must keep their addresses and be withdrawn before they are destroyed. Play and
 * PlayOneShot need an enabled source, while Pause, UnPause and Stop work on a disabled one too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

using State = AudioPlayback::State;

AudioSource::AudioSource() { main_.owner = this; }

// The playback must point back at the new object, not at o. The one-shots and the start time stay
// at their defaults.
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      priority(o.priority),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      mix(o.mix) {
    main_.owner = this;
}

AudioSource::~AudioSource() {
    if (Audio* audio = Audio::Live()) {
        audio->Forget(&main_);
        for (auto& p : oneShots_) audio->Forget(p.get());
    }
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("AudioSource", std::string(what) + " on \"" + (sceneObject() ? sceneObject()->name() : "") +
                                    "\": the source is disabled or its object inactive");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    Audio& audio = Audio::Instance();
    audio.Halt(&main_);
    // The start time is used up even when the clip turns out not to be playable, so it serves one
    // Play only.
    float from = startTime_;
    startTime_ = 0;
    if (!clip || !clip->playable()) return;
    main_.clip = clip;
    // A start time of 2 s at 48000 Hz gives frame 96000. playable() ensures at least one sample,
    // so the upper bound is never below 0.
    main_.position = std::clamp(double(from) * clip->frequency(), 0.0, double(clip->samples() - 1));
    audio.Start(&main_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShotClip || !oneShotClip->playable()) return;
    AudioPlayback* slot = nullptr;
    for (auto& p : oneShots_)
        if (p->state == State::Stopped) slot = p.get();
    // Each playback is allocated on its own, so growing the vector does not move those Audio
    // already points to.
    if (!slot) {
        oneShots_.push_back(std::make_unique<AudioPlayback>());
        slot = oneShots_.back().get();
        slot->owner = this;
        slot->oneShot = true;
    }
    slot->clip = std::move(oneShotClip);
    slot->position = 0;
    slot->volumeScale = std::max(0.0f, volumeScale);
    Audio::Instance().Start(slot);
}

void AudioSource::Pause() {
    Audio* audio = Audio::Live();
    if (!audio) return;
    audio->Pause(&main_);
    for (auto& p : oneShots_) audio->Pause(p.get());
}

void AudioSource::UnPause() {
    Audio* audio = Audio::Live();
    if (!audio) return;
    audio->UnPause(&main_);
    for (auto& p : oneShots_) audio->UnPause(p.get());
}

void AudioSource::Stop() {
    // Forgets a time set while stopped. OnDisable comes through here, so disabling the source
    // forgets it too.
    startTime_ = 0;
    Audio* audio = Audio::Live();
    if (!audio) return;
    audio->Halt(&main_);
    for (auto& p : oneShots_) audio->Halt(p.get());
}

bool AudioSource::isPlaying() const {
    if (main_.state == State::Playing) return true;
    for (auto& p : oneShots_)
        if (p->state == State::Playing) return true;
    return false;
}

float AudioSource::time() const {
    if (main_.state == State::Stopped || !main_.clip) return startTime_;
    return float(main_.position / main_.clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (main_.state == State::Stopped || !main_.clip) {
        startTime_ = std::max(0.0f, seconds);
        return;
    }
    // A time past the end lands on the last frame; it does not wrap, even when loop is set.
    main_.position = std::clamp(double(seconds) * main_.clip->frequency(), 0.0, double(main_.clip->samples() - 1));
    if (Audio* audio = Audio::Live()) audio->Reseek(&main_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
