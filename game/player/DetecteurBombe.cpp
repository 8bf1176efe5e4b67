#include "game/player/DetecteurBombe.h"

#include "engine/assets/AssetRequest.h"
#include "engine/core/SceneObject.h"
#include "game/core/base/LoadingState.h"
#include "game/resources/AssetsLoadingHelper.h"

namespace Korvane::Tessalon {

void DetecteurBombe::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine DetecteurBombe::StartUp() {
    while (!AssetsLoadingHelper::Instance() || !AssetsLoadingHelper::Instance()->isInitialized ||
           !LoadingState::Instance() || !LoadingState::Instance()->isInitialized)
        co_await engine::NextFrame();
    if (!audiosrcBomb) audiosrcBomb = sceneObject()->AddComponent<engine::AudioSource>();
    if (!audiosrcDodge) audiosrcDodge = sceneObject()->AddComponent<engine::AudioSource>();
    for (auto* source : {audiosrcBomb.get(), audiosrcDodge.get()}) {
        source->playOnAwake = false;
        source->loop = false;
    }
    std::shared_ptr<engine::AssetBundle> sounds =
        AssetsLoadingHelper::Instance()->GetLoadedAssetBundle(AssetsBundlesEnum::sounds);
    std::shared_ptr<engine::AudioClip>* targets[] = {&bombApproaching, &bombIncoming, &bombAvoided};
    const char* names[] = {BOMB_APPROACHING, BOMB_INCOMING, BOMB_AVOIDED};
    for (int i = 0; i < 3 && sounds; ++i) {
        std::shared_ptr<engine::AssetRequest> request = sounds->LoadAssetAsync<engine::AudioClip>(names[i]);
        while (!request->isDone()) co_await engine::NextFrame();
        *targets[i] = request->asset<engine::AudioClip>();
        LoadingState::Instance()->ProgressOnLoad(1);
    }
    if (audiosrcDodge) audiosrcDodge->clip = bombAvoided;
    LoadingState::Instance()->ProgressOnLoad(2);
    isInitialized = true;
}

void DetecteurBombe::PlayOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
    if (!source) return;
    source->Stop();
    source->clip = clip;
    if (clip) source->Play();
}

void DetecteurBombe::PlaySoundApproaching() {
    ++approachingPlayed;
    PlayOn(audiosrcBomb.get(), bombApproaching);
}

void DetecteurBombe::PlaySoundIncoming() {
    ++incomingPlayed;
    PlayOn(audiosrcBomb.get(), bombIncoming);
}

void DetecteurBombe::PlaySoundAvoided() {
    if (!audiosrcDodge) return;
    audiosrcDodge->Stop();
    audiosrcDodge->Play();
}

}  // namespace Korvane::Tessalon
