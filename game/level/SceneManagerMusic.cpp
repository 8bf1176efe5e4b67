// The level builder's music and backgrounds: an area's music and pictures, loaded when the area changes, with their
// fades.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/base/FlowState.h"
#include "game/level/SceneManager.h"

namespace Korvane::Tessalon {

using engine::Ref;
using engine::Routine;

namespace {

// Skips a null renderer, so FadeBackground can pass renderer.get() after each wait without a test
// of its own.
void Fade(engine::SpriteRenderer* sr, engine::Color c) {
    if (sr) sr->color = c;
}

}  // namespace

// Ten levels share an index: levels 1 to 10 give 0, 11 gives 1 and 71 gives 7. The clamp keeps
// later levels on 7, so the music doesn't cycle after level 80 as the backgrounds do.
int SceneManager::MusicIndexOf(int levelNumber) { return engine::Mathf::Clamp((levelNumber - 1) / 10, 0, 7); }

// The result counts from 1, unlike that of MusicIndexOf. Level 95 becomes (95 - 81) % 80 + 1 = 15,
// which gives 14 / 10 + 1 = 2; level 161 wraps round to 1 again.
int SceneManager::BackgroundNumberOf(int levelNumber) {
    // Replayed areas cycle through the eight backgrounds again.
    const int l = levelNumber > 80 ? (levelNumber - 81) % 80 + 1 : levelNumber;
    return engine::Mathf::Clamp((l - 1) / 10 + 1, 1, 8);
}

// MUSIC_001 has no case of its own: it shares the default with any unlisted value, so such a value
// still gets a file name.
const char* SceneManager::MusicFileName(MusicEnum music) {
    switch (music) {
        case MusicEnum::MUSIC_002:
            return MUSIC_002_FILE;
        case MusicEnum::MUSIC_003:
            return MUSIC_003_FILE;
        case MusicEnum::MUSIC_004:
            return MUSIC_004_FILE;
        case MusicEnum::MUSIC_005:
            return MUSIC_005_FILE;
        case MusicEnum::MUSIC_006:
            return MUSIC_006_FILE;
        case MusicEnum::MUSIC_007:
            return MUSIC_007_FILE;
        case MusicEnum::MUSIC_008:
            return MUSIC_008_FILE;
        default:
            return MUSIC_001_FILE;
    }
}

const char* SceneManager::BackgroundInfName(LevelEnum level) {
    switch (level) {
        case LevelEnum::Level02:
            return BACKGROUND_INF_LEVEL002;
        case LevelEnum::Level03:
            return BACKGROUND_INF_LEVEL003;
        case LevelEnum::Level04:
            return BACKGROUND_INF_LEVEL004;
        case LevelEnum::Level05:
            return BACKGROUND_INF_LEVEL005;
        case LevelEnum::Level06:
            return BACKGROUND_INF_LEVEL006;
        case LevelEnum::Level07:
            return BACKGROUND_INF_LEVEL007;
        case LevelEnum::Level08:
            return BACKGROUND_INF_LEVEL008;
        default:
            return BACKGROUND_INF_LEVEL001;
    }
}

const char* SceneManager::BackgroundSupName(LevelEnum level) {
    switch (level) {
        case LevelEnum::Level02:
            return BACKGROUND_SUP_LEVEL002;
        case LevelEnum::Level03:
            return BACKGROUND_SUP_LEVEL003;
        case LevelEnum::Level04:
            return BACKGROUND_SUP_LEVEL004;
        case LevelEnum::Level05:
            return BACKGROUND_SUP_LEVEL005;
        case LevelEnum::Level06:
            return BACKGROUND_SUP_LEVEL006;
        case LevelEnum::Level07:
            return BACKGROUND_SUP_LEVEL007;
        case LevelEnum::Level08:
            return BACKGROUND_SUP_LEVEL008;
        default:
            return BACKGROUND_SUP_LEVEL001;
    }
}

Routine SceneManager::InitializeMusic() {
    if (!musicAudioSource) co_return;
    musicAudioSource->priority = 0;
    musicAudioSource->volume = MUSIC_VOLUME;
    musicAudioSource->loop = true;
    musicAudioSource->playOnAwake = true;
    co_await LoadMusic(MusicEnum::MUSIC_001);
    // The source is tested again after the load, since it may have gone while the routine was
    // waiting.
    if (musicAudioSource) musicAudioSource->Play();
    currentMusic = MusicEnum::MUSIC_001;
}

// Puts the clip on the source but doesn't start it; the callers do that afterwards. Without a
// bundle the former clip stays in place, while a request that yields null clears it.
Routine SceneManager::LoadMusic(MusicEnum wantedClip) {
    const std::string name = MusicFileName(wantedClip);
    if (!musicBundle) {
        engine::Log::Error("SceneManager", "the music bundle is not open; no clip \"" + name + "\"");
        co_return;
    }
    std::shared_ptr<engine::AssetRequest> request = musicBundle->LoadAssetAsync<engine::AudioClip>(name);
    while (!request->isDone()) co_await engine::NextFrame();
    music_clip = request->asset<engine::AudioClip>();
    if (musicAudioSource) musicAudioSource->clip = music_clip;
}

// Calls take turns: a later call waits until isMusicLoading drops, then raises it before its own
// next wait, so two calls can't fade and load at once. isMusicLoaded may turn true while the
// fade-in is still running.
Routine SceneManager::SetMusic(int levelNumber) {
    while (isMusicLoading) co_await engine::NextFrame();
    isMusicLoaded = false;
    isMusicLoading = true;
    // Ties the flag to this routine's scope, as no statement below lowers it by hand. If it stayed
    // up, later calls would wait for ever.
    FlagGuard loading{isMusicLoading};
    currentMusic = static_cast<MusicEnum>(MusicIndexOf(levelNumber));

    // The same area's music goes on without a break.
    const bool sameClip =
        musicAudioSource && musicAudioSource->clip && musicAudioSource->clip->name() == MusicFileName(currentMusic);
    if (musicAudioSource && !sameClip) {
        co_await FadeMusicToBlack();
        if (musicAudioSource) musicAudioSource->Stop();
        co_await LoadMusic(currentMusic);
        if (musicAudioSource) {
            musicAudioSource->Play();
            // Started on its own rather than awaited, so isMusicLoaded doesn't wait for the
            // fade-in.
            StartRoutine("FadeMusicFromBlack", FadeMusicFromBlack());
        }
    }
    isMusicLoaded = true;
}

Routine SceneManager::FadeMusicToBlack() { co_await FadeMusic(0, std::nullopt); }
Routine SceneManager::FadeMusicFromBlack() { co_await FadeMusic(MUSIC_VOLUME, std::nullopt); }
Routine SceneManager::FadeMusicToBlackOnTime(float time) { co_await FadeMusic(0, time); }
Routine SceneManager::FadeMusicFromBlackOnTime(float time) { co_await FadeMusic(MUSIC_VOLUME, time); }

Routine SceneManager::FadeMusic(float to, std::optional<float> seconds) {
    const bool down = to < MUSIC_VOLUME;
    if (seconds) {
        // An equal share every second of unpaused real time.
        if (!musicAudioSource || *seconds <= 0) {
            // There is no time to spread the change over, and zero would be a divisor below, so
            // the volume jumps to its target.
            if (musicAudioSource) musicAudioSource->volume = to;
            co_return;
        }
        // For 4 seconds each step is a quarter of MUSIC_VOLUME. For 2.5 seconds a step is 0.4 of
        // it, and three steps would overshoot; the last line of the method then sets the exact
        // target.
        const float step = MUSIC_VOLUME / *seconds;
        float counted = 0;
        while (musicAudioSource && counted < *seconds && musicAudioSource->volume >= 0.0f &&
               musicAudioSource->volume <= MUSIC_VOLUME) {
            musicAudioSource->volume += down ? -step : step;
            while (FlowState::Instance() && FlowState::Instance()->jeuEnPause) co_await engine::NextFrame();
            // The pause is checked before this wait and not during it. One that begins meanwhile
            // lets the next volume step through and then holds the following wait.
            co_await engine::WaitRealtime(1.0f);
            counted += 1.0f;
        }
    } else {
        // A tenth every frame for a second of game time: a volume stops at 0 (or 1), so the fade lasts its whole
        // second.
        float counter = 0;
        while (musicAudioSource && counter < 1.0f &&
               (down ? musicAudioSource->volume >= 0.0f : musicAudioSource->volume <= MUSIC_VOLUME)) {
            co_await engine::EndOfFrame();
            if (!musicAudioSource) co_return;
            // Game time drives the counter, so a deltaTime of 0 holds the fade, and with it a
            // SetMusic that is awaiting it.
            counter += engine::Time::deltaTime;
            musicAudioSource->volume = down ? std::max(0.0f, musicAudioSource->volume - 0.1f)
                                            : std::min(1.0f, musicAudioSource->volume + 0.1f);
        }
    }
    // Both loops can stop short of the target or past it, so the exact value is set here.
    if (musicAudioSource) musicAudioSource->volume = to;
}

// Only fills background_inf and background_sup, one load after the other; SetBackground hands them
// to the renderers. Without the bundle both keep their former pictures.
Routine SceneManager::LoadBackground(LevelEnum level) {
    if (!backgroundsBundle) {
        engine::Log::Error("SceneManager",
                           std::string("the backgrounds bundle is not open; no ") + BackgroundInfName(level));
        co_return;
    }
    std::shared_ptr<engine::AssetRequest> inf =
        backgroundsBundle->LoadAssetAsync<engine::Sprite>(BackgroundInfName(level));
    while (!inf->isDone()) co_await engine::NextFrame();
    background_inf = inf->asset<engine::Sprite>();
    std::shared_ptr<engine::AssetRequest> sup =
        backgroundsBundle->LoadAssetAsync<engine::Sprite>(BackgroundSupName(level));
    while (!sup->isDone()) co_await engine::NextFrame();
    background_sup = sup->asset<engine::Sprite>();
}

Routine SceneManager::SetBackground(int levelNumber) {
    while (isBackgroundLoading) co_await engine::NextFrame();
    isBackgroundLoaded = false;
    isBackgroundLoading = true;
    FlagGuard loading{isBackgroundLoading};
    const int number = BackgroundNumberOf(levelNumber);
    // Levels 12 and 13 both give 2, so moving between them loads nothing and starts no fade.
    if (number != currentBackgroundNumber) {
        currentBackgroundNumber = number;
        const Ref<engine::SpriteRenderer> renderers[] = {background_inf_SR, background_inf_repeat_SR, background_sup_SR,
                                                         background_sup_repeat_SR};
        for (const auto& sr : renderers)
            if (sr) StartRoutine("FadeBackgroundToBlack", FadeBackgroundToBlack(sr));
        // Gives the fades, started side by side above, the half second they need at normal game
        // speed before the pictures are swapped.
        co_await engine::WaitRealtime(0.5f);
        co_await LoadBackground(static_cast<LevelEnum>(number - 1));
        // A picture that failed to load leaves the old one rather than an empty layer.
        for (const auto& sr : {background_inf_SR, background_inf_repeat_SR})
            if (sr && background_inf) sr->sprite = background_inf;
        for (const auto& sr : {background_sup_SR, background_sup_repeat_SR})
            if (sr && background_sup) sr->sprite = background_sup;
        // With game time slower than real time the fade-out may still run: it must not end after the fade-in.
        StopRoutine("FadeBackgroundToBlack");
        for (const auto& sr : renderers)
            if (sr) StartRoutine("FadeBackgroundFromBlack", FadeBackgroundFromBlack(sr));
    }
    isBackgroundLoaded = true;
}

Routine SceneManager::FadeBackgroundToBlack(Ref<engine::SpriteRenderer> renderer) {
    co_await FadeBackground(renderer, 1.0f, 0.0f);
}

Routine SceneManager::FadeBackgroundFromBlack(Ref<engine::SpriteRenderer> renderer) {
    co_await FadeBackground(renderer, 0.0f, 1.0f);
}

Routine SceneManager::FadeBackground(Ref<engine::SpriteRenderer> renderer, float fromAlpha, float toAlpha) {
    if (!renderer) co_return;
    // The colour is read once and only its alpha is replaced, so a tint survives. The fade begins
    // at fromAlpha whatever alpha the renderer had.
    engine::Color c = renderer->color;
    const engine::Color start{c.r, c.g, c.b, fromAlpha};
    const engine::Color end{c.r, c.g, c.b, toAlpha};
    Fade(renderer.get(), start);
    float counter = 0;
    // Half a second, interpolated by the counter itself: it gets half-way before the end colour is set.
    while (true) {
        co_await engine::EndOfFrame();
        counter += engine::Time::deltaTime;
        if (counter >= 0.5f) break;
        // In a fade-out a counter of 0.25 gives alpha 0.75; alpha is still above 0.5 when the loop
        // ends and the end colour takes over.
        Fade(renderer.get(), engine::Color::Lerp(start, end, engine::Mathf::Clamp01(counter)));
    }
    Fade(renderer.get(), end);
}

}  // namespace Korvane::Tessalon
