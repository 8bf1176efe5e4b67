/*
 * Plays the blast shown when a bomb hits: camera shake, vibration, sound and three effect objects.
 * Other code only sets mustExplode; Update compares it with isExploding and starts or stops the
 * Explode routine to match. When the routine runs to its end it clears both flags itself, which
 * readies the component for the next hit.
 */
#include "game/player/Explosion.h"

#include "engine/assets/AssetRequest.h"
#include "engine/core/SceneObject.h"
#include "game/core/base/FlowState.h"
#include "game/player/CameraShake.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"

namespace Korvane::Tessalon {

void Explosion::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine Explosion::StartUp() {
    std::unique_lock lock(synclock);
    while (!AssetsLoadingHelper::Instance() || !AssetsLoadingHelper::Instance()->isInitialized)
        co_await engine::NextFrame();
    sr = GetComponent<engine::SpriteRenderer>();
    if (sr) sr->SetEnabled(false);
    audiosrc = sceneObject()->AddComponent<engine::AudioSource>();
    // Each early exit here leaves the explosion without sound; Explode checks the source and its
    // clip before playing.
    if (!audiosrc) co_return;
    audiosrc->priority = 1;
    audiosrc->loop = false;
    audiosrc->playOnAwake = false;
    std::shared_ptr<engine::AssetBundle> sounds =
        AssetsLoadingHelper::Instance()->GetLoadedAssetBundle(AssetsBundlesEnum::sounds);
    if (!sounds) co_return;
    std::shared_ptr<engine::AssetRequest> request = sounds->LoadAssetAsync<engine::AudioClip>(BOMB_EXPLODING);
    if (!request) co_return;
    while (!request->isDone()) co_await engine::NextFrame();
    // The source is checked again because it may have gone during the frames spent loading.
    if (audiosrc) audiosrc->clip = request->asset<engine::AudioClip>();
}

void Explosion::Update() {
    std::lock_guard lock(synclock);
    if (mustExplode && !isExploding) {
        StartRoutine("Explode", Explode());
        isExploding = true;
    } else if (!mustExplode && isExploding) {
        StopRoutine("Explode");
        if (sr) sr->SetEnabled(false);
        isExploding = false;
        ShowEffects(false);
    }
}

engine::Routine Explosion::Explode() {
    isExploding = true;
    if (CameraShake* shake = CameraShake::Instance()) shake->ShakeHarder();
    if (RobotFrog* frog = RobotFrog::Instance()) frog->VibrateHard(1);
    if (audiosrc && audiosrc->clip) audiosrc->Play();
    ShowEffects(true);
    // Twelve rounds of two frames, 24 in all or about 0.4 s at 60 frames a second. The pause is
    // tested before each round, so the effects stay up while the game is paused.
    for (int i = 0; i < 12; ++i) {
        while (FlowState::Instance() && FlowState::Instance()->jeuEnPause) co_await engine::NextFrame();
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
    }
    mustExplode = false;
    isExploding = false;
    if (sr) sr->SetEnabled(false);
    ShowEffects(false);
}

void Explosion::ShowEffects(bool shown) {
    for (auto* effect : {&explosion1, &explosion2, &explosion3})
        if (*effect && (*effect)->activeSelf() != shown) (*effect)->SetActive(shown);
}

// Points the copy at its own renderer, source and effects, so that its explosion does not switch
// those of the original.
void Explosion::OnCloned(const engine::CloneMap& map) {
    sr = sr.Remapped(map);
    audiosrc = audiosrc.Remapped(map);
    explosion1 = explosion1.Remapped(map);
    explosion2 = explosion2.Remapped(map);
    explosion3 = explosion3.Remapped(map);
}

}  // namespace Korvane::Tessalon
