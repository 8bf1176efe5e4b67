// The frog's sounds: the weapons' three sources and their clips, and the berserk jingles.
#include "engine/assets/AssetRequest.h"
#include "engine/audio/AudioSource.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"

namespace Korvane::Tessalon {

// The first source stands for the whole set: when it could not be added, nothing below is set up,
// neither the clips nor the berserk source. The clips are awaited one after another, so a later
// field is still null while an earlier one is already in use.
engine::Routine RobotFrog::LoadSounds() {
    munitionDingAudioSource = sceneObject()->AddComponent<engine::AudioSource>();
    munitionBisDingAudioSource = sceneObject()->AddComponent<engine::AudioSource>();
    munitionTerDingAudioSource = sceneObject()->AddComponent<engine::AudioSource>();
    if (munitionDingAudioSource) {
        for (auto* source :
             {munitionDingAudioSource.get(), munitionBisDingAudioSource.get(), munitionTerDingAudioSource.get()}) {
            source->priority = 2;
            source->playOnAwake = false;
            source->loop = false;
        }
        munitionDingAudioSource->volume = 0.2f;
        // Without a loader or an open sounds bundle this stays null, and LoadClip then leaves each
        // clip null.
        std::shared_ptr<engine::AssetBundle> sounds;
        if (AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance())
            sounds = loader->GetLoadedAssetBundle(AssetsBundlesEnum::sounds);
        co_await LoadClip(sounds, MUNITION_BULLET_AUDIO_FILE, bulletDing_clip);
        // Assigned before the other clips are awaited, so the first source can already play its
        // bullet sound while they load. The volume of 0.2 set above is the one
        // SetWeaponSoundEffect gives to Arme_001 and Arme_002.
        if (bulletDing_clip) munitionDingAudioSource->clip = bulletDing_clip;
        co_await LoadClip(sounds, MUNITION_FLAME_AUDIO_FILE, flameDing_clip);
        co_await LoadClip(sounds, MUNITION_DESINTEGRATION_AUDIO_FILE, desintegrationDing_clip);
        co_await LoadClip(sounds, MUNITION_LASER_AUDIO_FILE, laserDing_clip);
        co_await LoadClip(sounds, MUNITION_LASER2_AUDIO_FILE, laser2Ding_clip);
        co_await LoadClip(sounds, MUNITION_LASER3_AUDIO_FILE, laser3Ding_clip);
        co_await LoadClip(sounds, MUNITION_BULLET_RICOCHET_AUDIO_FILE, bulletRicochetDing_clip);

        toOrFromBerserkAudioSource = sceneObject()->AddComponent<engine::AudioSource>();
        toOrFromBerserkAudioSource->priority = 3;
        toOrFromBerserkAudioSource->loop = false;
        toOrFromBerserkAudioSource->playOnAwake = false;
        co_await LoadClip(sounds, TO_BERSERK_SOUND, toberserkAudioClip);
        co_await LoadClip(sounds, FROM_BERSERK_SOUND, fromberserkAudioClip);
    }
}

// The bundle is taken by value, so the routine keeps it alive across its waits. The clip is
// written through a reference after those waits, so the field behind it must outlive the routine.
engine::Routine RobotFrog::LoadClip(std::shared_ptr<engine::AssetBundle> bundle, const char* name,
                                    std::shared_ptr<engine::AudioClip>& into) {
    // Cleared first, so that each early return leaves null and not the clip of an earlier load.
    into = nullptr;
    if (!bundle) co_return;
    std::shared_ptr<engine::AssetRequest> request = bundle->LoadAssetAsync<engine::AudioClip>(name);
    if (!request) co_return;
    while (!request->isDone()) co_await engine::NextFrame();
    into = request->asset<engine::AudioClip>();
}

void RobotFrog::SetWeaponSoundEffect(ArmeEnum arme) {
    // Null clips are stored too: going from Arme_004 to Arme_001 takes laser3Ding_clip off the
    // third source, which PlaySoundLayers then skips. The second and third sources share
    // volumeBis.
    auto set = [&](std::shared_ptr<engine::AudioClip> a, float volume, std::shared_ptr<engine::AudioClip> b,
                   std::shared_ptr<engine::AudioClip> c, float volumeBis) {
        if (auto* s = munitionDingAudioSource.get()) s->clip = std::move(a), s->volume = volume;
        if (auto* s = munitionBisDingAudioSource.get()) s->clip = std::move(b), s->volume = volumeBis;
        if (auto* s = munitionTerDingAudioSource.get()) s->clip = std::move(c), s->volume = volumeBis;
    };
    switch (arme) {
        case ArmeEnum::Arme_001:
        case ArmeEnum::Arme_002:
            set(bulletDing_clip, 0.2f, bulletRicochetDing_clip, nullptr, 0.5f);
            break;
        case ArmeEnum::Arme_003:
            set(flameDing_clip, 0.7f, desintegrationDing_clip, nullptr, 0.7f);
            break;
        case ArmeEnum::Arme_004:
            set(laserDing_clip, 0.5f, laser2Ding_clip, laser3Ding_clip, 0.5f);
            break;
        default:
            break;  // bombs keep the gun's sounds
    }
}

void RobotFrog::PlayWeaponSound() {
    PlaySoundLayers(munitionDingAudioSource.get(), munitionBisDingAudioSource.get(), munitionTerDingAudioSource.get(),
                    _randomizer());
}

void RobotFrog::PlaySoundLayers(engine::AudioSource* first, engine::AudioSource* second, engine::AudioSource* third,
                                std::mt19937& generator) {
    if (first) first->Play();
    // Four equally likely values, -2 to 1, of which one plays the layer: each extra layer sounds
    // one time in four. With both clips set, the two sound together 1 time in 16 and neither does
    // 9 times in 16. The clip is tested before the draw, so a source without one uses up no random
    // number.
    std::uniform_int_distribution<int> draw(-2, 1);
    for (auto* s : {second, third})
        if (s && s->clip && draw(generator) == 1) s->Play();
}

}  // namespace Korvane::Tessalon
