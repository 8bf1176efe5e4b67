/*
 * Drives a small helper that stands at an offset from the robot frog, slides sideways under a fly
 * and shoots at a steady pace. Update first puts it back on its base, then picks a target from the
 * flow state's list, and last checks the shot timer. The base stored by InitializePosition is what
 * limits the reach, while the choice among reachable flies goes by the current position. Shooting
 * needs no target: the bullet leaves from wherever the slide ended.
 */
#include "game/player/MiniFrog.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/MenuState.h"
#include "game/level/AutoDestroy.h"
#include "game/level/Mouche.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"

namespace Korvane::Tessalon {

namespace {
constexpr float kMuzzleHeight = 0.9f;  // world units above the mini frog's centre
constexpr float kShotLifetime = 5;     // seconds of game time
constexpr float kFireInterval = 0.2f;  // seconds of real time
}  // namespace

// One generator serves all mini frogs, so their draws come from a single sequence.
std::mt19937& MiniFrog::_randomizer() {
    static std::mt19937 generator(engine::Application::SeedFor(0x3F406u));
    return generator;
}

void MiniFrog::Start() { StartRoutine("StartUp", StartUp()); }

// The sounds bundle is open by the time bonus 4 first shows the mini frogs: no wait for the loader here.
engine::Routine MiniFrog::StartUp() {
    std::unique_lock lock(syncLock);
    munitionDingAudioSource = sceneObject()->AddComponent<engine::AudioSource>();
    munitionBisDingAudioSource = sceneObject()->AddComponent<engine::AudioSource>();
    munitionTerDingAudioSource = sceneObject()->AddComponent<engine::AudioSource>();
    if (munitionDingAudioSource) {
        const float volumes[] = {0.1f, 0.25f, 0.25f};
        int i = 0;
        for (auto* source :
             {munitionDingAudioSource.get(), munitionBisDingAudioSource.get(), munitionTerDingAudioSource.get()}) {
            source->priority = 10;
            source->volume = volumes[i++];
            source->loop = false;
            source->playOnAwake = false;
        }
        co_await AssetsLoadingHelper::LoadInto(AssetsBundlesEnum::sounds, MUNITION_BULLET_AUDIO_FILE, bulletDing_clip);
        co_await AssetsLoadingHelper::LoadInto(AssetsBundlesEnum::sounds, MUNITION_BULLET_RICOCHET_AUDIO_FILE,
                                               bulletRicochetDing_clip);
        // The sources are tested again because they may have gone while the routine waited for the
        // clips.
        if (munitionDingAudioSource) munitionDingAudioSource->clip = bulletDing_clip;
        if (munitionBisDingAudioSource) munitionBisDingAudioSource->clip = bulletRicochetDing_clip;
    }
    if (bullet) bullet->DontDestroyOnLoad();
    // Until this runs, shots use the velocity the field was declared with.
    munitionVelocity = {0, Constantes::munitionSpeed};
}

float MiniFrog::Offset() const {
    switch (miniFrogNumber) {
        case 2:
            return minifrog2xOffset;
        case 3:
            return minifrog3xOffset;
        case 4:
            return minifrog4xOffset;
        // A number outside 2 to 4 falls back to the first offset, 3 units to the left.
        default:
            return minifrog1xOffset;
    }
}

void MiniFrog::InitializePosition(engine::Vector3 position, bool ignoreOffset) {
    if (!ignoreOffset) position.x += Offset();
    transform().SetPosition(position);
    // Stored after the move, so the base includes the offset. Sliding changes the transform but
    // not this point.
    tourellePositionWithOffsetFromFrog = transform().position();
}

bool MiniFrog::isAccessible(engine::Vector3 mouchePosition) const {
    const engine::Vector3 self = transform().position();
    // Taking the mini frog's own y and z leaves a purely sideways distance from the base. With the
    // base at x = -3 and a reach of 3, flies from x = -6 to x = 0 qualify, provided they are not
    // below the mini frog.
    const engine::Vector3 level{mouchePosition.x, self.y, self.z};
    return engine::Vector3::Distance(tourellePositionWithOffsetFromFrog, level) <= maxDistance &&
           mouchePosition.y >= self.y;
}

bool MiniFrog::CanBeTargeted(const Mouche& fly) {
    return fly.isActiveAndEnabled() && fly.isActivated && !fly.isEaten && !fly.isFalling && !fly.isLost;
}

Mouche* MiniFrog::ChooseTarget(const std::vector<engine::Ref<Mouche>>& flies) const {
    const float x = transform().position().x;
    Mouche* target = nullptr;
    float best = 0;
    for (auto it = flies.rbegin(); it != flies.rend(); ++it) {
        Mouche* fly = it->get();
        if (!fly || !CanBeTargeted(*fly)) continue;
        const engine::Vector3 at = fly->transform().position();
        if (!isAccessible(at)) continue;
        const float distance = std::fabs(at.x - x);
        // The list is walked from its end and the comparison is strict, so at equal distance the
        // fly met first, the later one in the list, is kept.
        if (!target || distance < best) {
            target = fly;
            best = distance;
        }
    }
    return target;
}

void MiniFrog::Update() {
    std::lock_guard lock(syncLock);
    // Leaving here also stops the shot timer, so time spent in the menu does not count towards the
    // next shot.
    if (MenuState* menu = MenuState::Instance(); menu && menu->isMenuOpen) return;
    RobotFrog* frog = RobotFrog::Instance();
    // Undoes the previous frame's slide, so without a target the mini frog is back at its base. A
    // turret skips this and stays where its last slide took it.
    if (!isTourelle && frog) InitializePosition(frog->transform().position(), false);
    FlowState* flow = FlowState::Instance();
    if (flow && flow->bonus4ActiveMiniFrogs) {
        if (Mouche* target = ChooseTarget(flow->Opponents)) {
            engine::Vector3 at = transform().position();
            at.x = target->transform().position().x;
            transform().SetPosition(at);
        }
    }
    // At time scale 0 the timer goes on growing and the shot waits until time runs again. The
    // reset to 0 drops the excess, so a long wait yields one shot and no burst.
    if (munitionTimer >= kFireInterval && engine::Time::timeScale > 0) {
        StartRoutine("Fire", Fire());
        munitionTimer = 0;
    }
    munitionTimer += engine::Time::unscaledDeltaTime;
}

engine::Routine MiniFrog::Fire() {
    const engine::Vector3 at = transform().position();
    if (engine::SceneObject* shot =
            bullet ? engine::Scene::Instantiate(bullet.get(), {at.x, at.y + kMuzzleHeight, 0}, nullptr) : nullptr) {
        if (!shot->activeSelf()) shot->SetActive(true);
        if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) {
            // Shots keep their real speed at every game speed.
            const float scale = engine::Time::timeScale > 0 ? engine::Time::timeScale : 1.0f;
            // Physics runs in scaled time, so the velocity is divided by the scale: at half speed
            // it is doubled. A scale of 0 counts as 1 to avoid dividing by zero.
            body->SetVelocity(munitionVelocity * (1.0f / scale));
        }
        auto* timer = shot->GetComponent<AutoDestroy>();
        // Reuses the timer a bullet may already carry, so that it does not end up with two.
        if (!timer) timer = shot->AddComponent<AutoDestroy>();
        timer->seconds = kShotLifetime;
    }
    PlayWeaponSound();
    co_await engine::NextFrame();
}

void MiniFrog::PlayWeaponSound() {
    RobotFrog::PlaySoundLayers(munitionDingAudioSource.get(), munitionBisDingAudioSource.get(),
                               munitionTerDingAudioSource.get(), _randomizer());
}

}  // namespace Korvane::Tessalon
