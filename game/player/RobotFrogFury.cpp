// Fury and berserk: the full bar's release, the anger-destruction sequence with its free fire, the frog's king
// size, white coat and saw wheel, and the main menu's demonstration of it all.
#include <algorithm>
#include <array>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/MenuState.h"
#include "game/core/base/SpeechBubble.h"
#include "game/core/base/Ui.h"
#include "game/level/AutoDestroy.h"
#include "game/player/CameraShake.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

namespace {
using engine::Color;
using engine::Vector3;

constexpr float kMuzzleHeight = 0.9f;  // world units above the frog's centre
constexpr float kShotLifetime = 5;
// The colour ReverseColorProgressive treats as the frog's true one; white is berserk's.
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// What keeps firing through a phase; the flame phases run nothing else, so lasers and bombs wait meanwhile.
enum class Gun { Bullet, MachineGun, Flame };
// What a phase fires the moment it starts. Laser and Bomb are openers only: they open phases whose
// steady gun is Bullet.
enum class Opener { Bullet, MachineGun, Laser, Bomb, Flame };

struct Phase {
    float length;                   // seconds of unpaused real time
    std::optional<ArmeEnum> sound;  // the weapon sound set it takes; none keeps the last one
    Gun gun;
    Opener opener;
};

// One run lasts 4+2+4+2+4+4+4+2 = 26 unpaused seconds after the opening, and slightly more in
// practice, since a phase ends on a whole frame.
constexpr std::array<Phase, 8> kPhases{{
    {4, ArmeEnum::Arme_001, Gun::Bullet, Opener::Bullet},
    {2, ArmeEnum::Arme_003, Gun::Flame, Opener::Flame},
    {4, ArmeEnum::Arme_002, Gun::MachineGun, Opener::MachineGun},
    {2, ArmeEnum::Arme_003, Gun::Flame, Opener::Flame},
    {4, ArmeEnum::Arme_004, Gun::Bullet, Opener::Laser},
    {4, ArmeEnum::Arme_002, Gun::MachineGun, Opener::MachineGun},
    {4, std::nullopt, Gun::Bullet, Opener::Bomb},
    {2, ArmeEnum::Arme_003, Gun::Flame, Opener::Flame},
}};

// Seconds between two shots of each kind.
constexpr float kBulletRate = 0.4f;
// The timers restart from 0 and drop the overshoot, so a rate is a minimum: with frames of 0.03 s
// the machine gun fires every fourth frame, 0.12 s apart.
constexpr float kMachineGunRate = 0.1f;
constexpr float kFlameRate = 0.15f;
constexpr float kLaserRate = 1;
constexpr float kBombRate = 1.5f;

bool Paused() {
    FlowState* flow = FlowState::Instance();
    return flow && flow->jeuEnPause;
}

bool Training() {
    FlowState* flow = FlowState::Instance();
    return flow && flow->trainingMode;
}

bool MenuOpen() {
    MenuState* ui = MenuState::Instance();
    return ui && ui->isMenuOpen;
}

void SelectBasicGun() {
    if (MunitionsManager* weapons = MunitionsManager::Instance()) weapons->uiBtnArme001_onClick();
}

void Shake(bool medium) {
    if (CameraShake* shake = CameraShake::Instance()) medium ? shake->ShakeMedium() : shake->Shake();
}
}  // namespace

// Update's Fury input calls this too. isBerserk must be set before the routine starts, because the
// sequence's loop tests it.
void RobotFrog::uiBtnBarreFureur_onClick() {
    isBerserk = true;
    StopRoutine("DemoAngerDestruction");
    StartRoutine("DemoAngerDestruction", DemoAngerDestruction());
    if (Training()) return;  // the training's bar stays full
    // All four are emptied with the bar, because the next shot recomputes the fill from their sum.
    fureurArme2Counter = fureurArme3Counter = fureurArme4Counter = fureurbonusCounter = 0;
    if (BarreDeFureur) BarreDeFureur->fillAmount = 0;
}

// A stopped routine leaves angerPhase at its last value, so the running test is what brings this
// back to 0. While the sequence runs it is 0 during the opening, then 1 to 8.
int RobotFrog::AngerDestructionPhase() const { return IsRoutineRunning("DemoAngerDestruction") ? angerPhase : 0; }

void RobotFrog::ShowMouth(bool shown) {
    Ui::Show(bouche, shown);
    Ui::Show(dessusBouche, shown);
}

// Shoots a copy of the template without touching ammunition or fury. The velocity is used as
// given, not corrected for timeScale as in Fire.
void RobotFrog::AngerShot(const engine::Ref<engine::SceneObject>& shot, engine::Vector2 velocity) {
    if (!shot) return;
    const Vector3 at = transform().position();
    engine::SceneObject* copy = engine::Scene::Instantiate(shot.get(), Vector3{at.x, at.y + kMuzzleHeight, 0}, nullptr);
    if (!copy) return;
    if (!copy->activeSelf()) copy->SetActive(true);
    if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) body->SetVelocity(velocity);
    auto* timer = copy->GetComponent<AutoDestroy>();
    if (!timer) timer = copy->AddComponent<AutoDestroy>();
    timer->seconds = kShotLifetime;
}

// Runs in three parts: the opening starts the growth, the whitening and the wheel and waits for
// all three; the loop plays the phase table; the end restores the frog through EndBerserk. A stop
// midway skips that ending, so Update and MenuDemonstration call EndBerserk themselves.
engine::Routine RobotFrog::DemoAngerDestruction() {
    angerPhase = 0;
    VibrateHard(VIBRATION_DURATION_FURY);
    if (FlowState* flow = FlowState::Instance()) flow->StopBonus3Immediate();  // the wheel is the sequence's now
    SpeechBubble::Say(Constantes::BULLE_BD_ANGER_DESTRUCTION);
    // Growing and shrinking both write the scale, so the opposite routine is stopped first.
    StopRoutine("ResizeProgressive");
    StopRoutine("KingSizeProgressive");
    StartRoutine("KingSizeProgressive", KingSizeProgressive());
    StopRoutine("ReverseColorProgressive");
    StartRoutine("ReverseColorProgressive", ReverseColorProgressive(false));
    PopSawWheel();
    // Each flag is set on the last step of its routine, so no shot of the sequence leaves before
    // the change is complete.
    co_await engine::WaitUntil([this] { return isKingSize && isReversedColored && isRoueDenteeVisible; });
    SelectBasicGun();

    // Seconds of real time since each kind last fired.
    float bulletTime = 0, machineGunTime = 0, flameTime = 0, laserTime = 0, bombTime = 0;
    auto fireBullet = [&] {
        AngerShot(bullet, munitionVelocity);
        PlayWeaponSound();
        bulletTime = 0;
    };
    auto fireMachineGun = [&] {
        AngerShot(bullet, munitionVelocity);
        PlayWeaponSound();
        Shake(true);
        Vibrate(ArmeEnum::Arme_002);
        machineGunTime = 0;
    };
    auto fireLaser = [&] {
        AngerShot(laser, munitionLaserVelocity);
        Shake(true);
        Vibrate(ArmeEnum::Arme_004);
        PlayWeaponSound();
        laserTime = 0;
    };
    auto pulseFlame = [&] {
        Shake(false);
        Vibrate(ArmeEnum::Arme_003);
        PlayWeaponSound();
        flameTime = 0;
    };
    auto launchBomb = [&] {
        if (MunitionsManager* weapons = MunitionsManager::Instance())
            weapons->StartRoutine("AnimateBombe005Launch", weapons->AnimateBombe005Launch());
        bombTime = 0;
    };
    auto placeFlame = [&] {
        const Vector3 at = transform().position();
        if (flame) flame->transform().SetPosition({at.x, at.y + kMuzzleHeight, 0});
    };

    // Tested only between full runs of the table, so closing the menu has to stop the routine
    // rather than wait for this.
    while (mustDemoAngerDestruction || isBerserk) {
        for (size_t i = 0; i < kPhases.size(); ++i) {
            const Phase& phase = kPhases[i];
            angerPhase = int(i) + 1;
            if (phase.sound) SetWeaponSoundEffect(*phase.sound);
            float elapsed = 0;
            ShowMouth(true);
            switch (phase.opener) {
                case Opener::Bullet:
                    fireBullet();
                    break;
                case Opener::MachineGun:
                    fireMachineGun();
                    break;
                case Opener::Laser:
                    fireLaser();
                    break;
                case Opener::Bomb:
                    launchBomb();
                    break;
                case Opener::Flame:
                    // The flame shows at once, but its first pulse of shake and sound comes only
                    // after kFlameRate.
                    flameTime = 0;
                    placeFlame();
                    Ui::Show(flame, true);
                    break;
            }
            while (elapsed <= phase.length) {
                // A pause is waited out before the frame is measured, so its duration is not added
                // to elapsed or to the gun timers.
                co_await engine::WaitUntil([] { return !Paused(); });
                co_await engine::EndOfFrame();
                const float dt = engine::Time::unscaledDeltaTime;
                elapsed += dt;
                if (phase.gun == Gun::Flame) {
                    flameTime += dt;
                    placeFlame();
                    if (flameTime >= kFlameRate) pulseFlame();
                    continue;
                }
                // Both timers carry over between phases. Bombs leave at about 1.5 and 3 s of phase
                // 1, so its end finds bombTime near 1; the flame phase adds nothing, and the next
                // bomb comes about 0.5 s into phase 3.
                laserTime += dt;
                bombTime += dt;
                if (phase.gun == Gun::Bullet) {
                    bulletTime += dt;
                    if (bulletTime >= kBulletRate) fireBullet();
                } else {
                    machineGunTime += dt;
                    if (machineGunTime >= kMachineGunRate) fireMachineGun();
                }
                if (laserTime >= kLaserRate) fireLaser();
                if (bombTime >= kBombRate) launchBomb();
            }
            if (phase.gun == Gun::Flame) Ui::Show(flame, false);
            ShowMouth(false);
        }
        isBerserk = false;  // one run for a berserk frog; the menu's demonstration goes round again
    }
    angerPhase = 0;
    ShowMouth(false);
    SelectBasicGun();
    EndBerserk();
    co_await engine::NextFrame();
}

// Only starts the way back: the routines finish later and clear the three flags that the opening
// waits for. It does not stop DemoAngerDestruction, so whoever cuts that short stops it first.
void RobotFrog::EndBerserk() {
    isBerserk = false;
    // An opening cut short must not fight the way back.
    StopRoutine("KingSizeProgressive");
    StopRoutine("ResizeProgressive");
    StartRoutine("ResizeProgressive", ResizeProgressive());
    StopRoutine("ReverseColorProgressive");
    StartRoutine("ReverseColorProgressive", ReverseColorProgressive(true));
    HideSawWheel();
}

// Update calls this on every initialized frame, but it acts only when the menu opens or closes,
// once the weapons are ready. mustDemoAngerDestruction marks a demonstration under way;
// hasDemoAngerDestruction is set when the menu closes and blocks another start here.
void RobotFrog::MenuDemonstration() {
    MunitionsManager* weapons = MunitionsManager::Instance();
    if (!weapons || !weapons->isInitialized) return;
    const bool menu = MenuOpen();
    if (menu && !mustDemoAngerDestruction && !hasDemoAngerDestruction) {
        mustDemoAngerDestruction = true;
        StopRoutine("DemoAngerDestruction");
        StartRoutine("DemoAngerDestruction", DemoAngerDestruction());
    } else if (!menu && mustDemoAngerDestruction) {
        mustDemoAngerDestruction = false;
        hasDemoAngerDestruction = true;
        StopRoutine("DemoAngerDestruction");
        EndBerserk();
    }
}

// Grows the frog over one second of real time, whatever the timeScale. The loop breaks before it
// applies a t of 1 or more, so the exact size is set after it, and the flag last.
engine::Routine RobotFrog::KingSizeProgressive() {
    if (auto* source = toOrFromBerserkAudioSource.get()) {
        source->clip = toberserkAudioClip;
        source->Play();
    }
    for (float t = 0;;) {
        co_await engine::EndOfFrame();
        t += engine::Time::unscaledDeltaTime;
        if (t >= 1) break;
        transform().SetLocalScale(Vector3::Lerp(normalsize, Constantes::kingsize, t));
    }
    transform().SetLocalScale(Constantes::kingsize);
    isKingSize = true;
}

// The mirror of KingSizeProgressive. isKingSize stays true until the shrinking is done.
engine::Routine RobotFrog::ResizeProgressive() {
    if (auto* source = toOrFromBerserkAudioSource.get()) {
        source->clip = fromberserkAudioClip;
        source->Play();
    }
    for (float t = 0;;) {
        co_await engine::EndOfFrame();
        t += engine::Time::unscaledDeltaTime;
        if (t >= 1) break;
        transform().SetLocalScale(Vector3::Lerp(Constantes::kingsize, normalsize, t));
    }
    transform().SetLocalScale(normalsize);
    isKingSize = false;
}

// t advances only on odd frames, so the change takes about two seconds: at 0.02 s a frame it needs
// about 50 odd frames, some 99 in all. The loop ends on an odd frame with t clamped to 1, which
// leaves the frog in the target colour.
engine::Routine RobotFrog::ReverseColorProgressive(bool returnToTrueColor) {
    const Color from = returnToTrueColor ? kWhite : kGreen;
    const Color to = returnToTrueColor ? kGreen : kWhite;
    float t = 0;
    // Every other frame shows the colour it leaves: the frog blinks while it changes.
    for (int n = 1;; ++n) {
        co_await engine::EndOfFrame();
        if (n % 2 == 0) {
            SetFrogColor(from);
            continue;
        }
        t += engine::Time::unscaledDeltaTime;
        SetFrogColor(Color::Lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
        if (t >= 1) break;
    }
    isReversedColored = !returnToTrueColor;
}

}  // namespace Korvane::Tessalon
