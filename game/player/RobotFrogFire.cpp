// The frog's shot: one start of Fire is one shot of the current gun.
#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/base/FlowState.h"
#include "game/level/AutoDestroy.h"
#include "game/player/CameraShake.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

namespace {
// Fires one shot per run: it picks the gun, spawns or reuses its object, charges the fury
// counters, sets the velocity, gives the shake and sound, then takes the ammunition. Lasers and
// bullets are new copies of a template, while the flame is the frog's own object switched on. An
// empty gun ends the routine before any of this. Slash feeds the same bar, and
// uiBtnBarreFureur_onClick empties it.
constexpr float kMuzzleHeight = 0.9f;  // world units above the frog's centre
constexpr float kShotLifetime = 5;     // seconds of game time

// The cap of 33 holds the three guns' counters to 99 of the 100 that fill the bar, so
// fureurbonusCounter must supply the rest.
float Gain(float& counter, float gain) { return counter = std::clamp(counter + gain, 0.0f, 33.0f); }
}  // namespace

engine::Routine RobotFrog::Fire() {
    MunitionsManager* arsenal = MunitionsManager::Instance();
    FlowState* flow = FlowState::Instance();
    const bool training = flow && flow->trainingMode;
    const bool free = flow && (flow->tutorialMode || flow->trainingMode);
    const ArmeEnum weapon = arsenal ? arsenal->CurrentType() : ArmeEnum::Arme_001;
    const engine::Vector3 at = transform().position();
    const engine::Vector3 muzzle{at.x, at.y + kMuzzleHeight, 0};

    // An empty gun hands over to the basic one and fires nothing this time.
    auto empty = [&](int32_t count) { return count <= 0 && !free; };
    engine::SceneObject* shot = nullptr;
    switch (weapon) {
        case ArmeEnum::Arme_004:
            if (arsenal && empty(arsenal->nbMunitions004)) {
                arsenal->uiBtnArme001_onClick();
                co_return;
            }
            if (laser) shot = engine::Scene::Instantiate(laser.get(), muzzle, nullptr);
            break;
        case ArmeEnum::Arme_003:
            if (arsenal && empty(arsenal->nbMunitions003)) {
                arsenal->uiBtnArme001_onClick();
                co_return;
            }
            shot = flame.get();
            break;
        case ArmeEnum::Arme_002:
            if (arsenal && empty(arsenal->nbMunitions002)) {
                arsenal->uiBtnArme001_onClick();
                co_return;
            }
            // Arme_002 fires the same bullet as the basic gun; it differs in ammunition, fury gain
            // and feedback.
            [[fallthrough]];
        default:
            if (bullet) shot = engine::Scene::Instantiate(bullet.get(), muzzle, nullptr);
            break;
    }

    if (!training) {
        if (weapon == ArmeEnum::Arme_002) Gain(fureurArme2Counter, 0.1f);
        if (weapon == ArmeEnum::Arme_003) Gain(fureurArme3Counter, 0.15f);
        if (weapon == ArmeEnum::Arme_004) Gain(fureurArme4Counter, 1.0f);
        // Added for every gun and not capped here: an Arme_004 shot adds 1.0 + 0.1 = 1.1, or 0.011
        // of the bar, until its own counter reaches 33.
        fureurbonusCounter += 0.1f;
        const float fury = fureurArme2Counter + fureurArme3Counter + fureurArme4Counter + fureurbonusCounter;
        if (BarreDeFureur) BarreDeFureur->fillAmount = std::clamp(fury / 100.0f, 0.0f, 1.0f);
    }

    const bool isFlame = shot && shot == flame.get();
    if (shot) {
        if (!shot->activeSelf()) shot->SetActive(true);
        // At a timeScale of 0.5 the velocity is doubled, so the shot covers the same distance in a
        // real second; a timeScale of 0 counts as 1 to avoid dividing by zero.
        if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) {
            // Shots keep their real speed at every game speed.
            const float scale = engine::Time::timeScale > 0 ? engine::Time::timeScale : 1.0f;
            if (isFlame)
                body->SetVelocity({0, 0});
            else if (weapon == ArmeEnum::Arme_004)
                body->SetVelocity(munitionLaserVelocity * (1.0f / scale));
            else
                body->SetVelocity(munitionVelocity * (1.0f / scale));
        }
    }

    CameraShake* shake = CameraShake::Instance();
    switch (weapon) {
        case ArmeEnum::Arme_002:
            if (shake) shake->ShakeMedium();
            Vibrate(ArmeEnum::Arme_002);
            break;
        case ArmeEnum::Arme_003:
            if (shake) shake->Shake();
            Vibrate(ArmeEnum::Arme_003);
            break;
        case ArmeEnum::Arme_004:
            if (shake) shake->ShakeMedium();
            Vibrate(ArmeEnum::Arme_004);
            break;
        default:
            break;
    }
    PlayWeaponSound();

    // The tutorial is charged too, though the empty test above lets its guns fire at zero; only
    // training keeps its counts.
    if (arsenal && weapon != ArmeEnum::Arme_001 && !training) arsenal->RemoveMunitions(weapon, 1);

    // The flame stays out: a timer would be put on the frog's one shared flame instead of on a
    // copy.
    if (shot && !isFlame && weapon != ArmeEnum::Arme_003) {
        auto* timer = shot->GetComponent<AutoDestroy>();
        if (!timer) timer = shot->AddComponent<AutoDestroy>();
        timer->seconds = kShotLifetime;
    }
    co_await engine::NextFrame();
}

}  // namespace Korvane::Tessalon
