#include "game/player/RobotFrog.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/assets/AssetRequest.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/input/Player.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/MenuState.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/player/CameraShake.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/Munition.h"
#include "game/player/MunitionsManager.h"
#include "game/resources/AssetsLoadingHelper.h"

namespace Korvane::Tessalon {

namespace {
using engine::Vector2;
using engine::Vector3;

constexpr float kScreenMargin = 30;  // pixels kept clear on the left, right and top edges
constexpr float kTrailLag = 1.8f;     // world units the slash trail's centre follows behind the frog

// What the frog reads of its input player, idle without one.
struct Actions {
    engine::Player* p;
    bool Held(const char* a) const { return p && p->GetButton(a); }
    bool Down(const char* a) const { return p && p->GetButtonDown(a); }
    bool Up(const char* a) const { return p && p->GetButtonUp(a); }
    float Axis(const char* a) const { return p ? p->GetAxis(a) : 0.0f; }
};

// The pointer: the platform feeds the first finger of a touch screen into it too.
struct Pointer {
    Vector2 position;
    bool moved = false;
    bool held = false;
};

Pointer ReadPointer() {
    return {engine::Input::mousePosition(), engine::Input::mouseDelta() != Vector2{}, engine::Input::GetMouseButton(0)};
}

float Cadence() {
    MunitionsManager* m = MunitionsManager::Instance();
    return m && m->CurrentWeapon ? m->CurrentWeapon->Cadence : Constantes::ARME001_CADENCE;
}

ArmeEnum CurrentWeapon() {
    MunitionsManager* m = MunitionsManager::Instance();
    return m ? m->CurrentType() : ArmeEnum::Arme_001;
}

bool MenuOpen() {
    MenuState* ui = MenuState::Instance();
    return ui && ui->isMenuOpen;
}

Vector2 ToScreen(Vector3 world) {
    const Vector3 s = Helpers::WorldToScreenPosition2D(world);
    return {s.x, s.y};
}
}  // namespace

std::mt19937& RobotFrog::_randomizer() {
    static std::mt19937 generator(engine::Application::SeedFor(0xF406u));
    return generator;
}

int RobotFrog::LoadQuantity(ArmeEnum type) {
    switch (type) {
        case ArmeEnum::Arme_002: return Constantes::ARME002_LOAD_QTY;
        case ArmeEnum::Arme_003: return Constantes::ARME003_LOAD_QTY;
        case ArmeEnum::Arme_004: return Constantes::ARME004_LOAD_QTY;
        case ArmeEnum::Arme_005: return Constantes::ARME005_LOAD_QTY;
        case ArmeEnum::Arme_006: return Constantes::ARME006_LOAD_QTY;
        case ArmeEnum::Arme_BombPackante: return Constantes::ARMEBOMBPACKANTE_LOAD_QTY;
        default: return 20;
    }
}

void RobotFrog::Awake() { player = engine::InputManager::GetPlayer(playerId); }

void RobotFrog::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine RobotFrog::StartUp() {
    std::unique_lock lock(syncLock);
    if (!player || player->id != playerId) player = engine::InputManager::GetPlayer(playerId);  // set after Awake
    camera = Helpers::MainCamera();
    rigidbody = GetComponent<engine::Rigidbody2D>();
    collider = GetComponent<engine::Collider2D>();
    if (!detecteurBombe) detecteurBombe = GetComponent<DetecteurBombe>();
    SetFrogTrueColor();
    Show(roueDentee, false);
    isRoueDenteeVisible = false;
    const engine::Rect safe = engine::Screen::safeArea();
    const Vector3 start = Helpers::ScreenToWorldPosition2D(Vector3{0.75f * safe.width, 0.125f * safe.height, 0});
    transform().SetPosition({start.x, start.y, 0});

    co_await engine::WaitUntil([] {
        AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
        FlowState* flow = FlowState::Instance();
        return loader && loader->isInitialized && flow && flow->isInitialized;
    });

    slashSaber = sceneObject()->AddComponent<Munition>();
    slashSaber->Force = 5;
    slashSaber->Traverse = true;
    slashSaber->SetEnabled(false);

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
        std::shared_ptr<engine::AssetBundle> sounds;
        if (AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance())
            sounds = loader->GetLoadedAssetBundle(AssetsBundlesEnum::sounds);
        co_await LoadClip(sounds, MUNITION_BULLET_AUDIO_FILE, bulletDing_clip);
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

    if (engine::SceneObject* impact = impactDeBalleDoNotUse.get()) {
        impactDeBalle = engine::Scene::Instantiate(impact);
        if (impactDeBalle) impactDeBalle->DontDestroyOnLoad();
    }
    ReinitFrog();
    for (auto* obj : {flame.get(), bullet.get(), laser.get()})
        if (obj) obj->DontDestroyOnLoad();
    munitionVelocity = {0, Constantes::munitionSpeed};
    munitionLaserVelocity = {0, Constantes::munitionLaserSpeed};
    isInitialized = true;
}

engine::Routine RobotFrog::LoadClip(std::shared_ptr<engine::AssetBundle> bundle, const char* name,
                                    std::shared_ptr<engine::AudioClip>& into) {
    into = nullptr;
    if (!bundle) co_return;
    std::shared_ptr<engine::AssetRequest> request = bundle->LoadAssetAsync<engine::AudioClip>(name);
    if (!request) co_return;
    while (!request->isDone()) co_await engine::NextFrame();
    into = request->asset<engine::AudioClip>();
}

void RobotFrog::SetScreenBounds() {
    const engine::Rect safe = engine::Screen::safeArea();
    minX = safe.xMin() + kScreenMargin;
    maxX = safe.xMax() - kScreenMargin;
    minY = safe.yMin();
    maxY = safe.yMax() - kScreenMargin;
}

Vector3 RobotFrog::ClampedScreenToWorld(Vector2 screen) const {
    const Vector3 w = Helpers::ScreenToWorldPosition2D(
        Vector3{std::clamp(screen.x, minX, maxX), std::clamp(screen.y, minY, maxY), 0});
    return {w.x, w.y, 0};
}

void RobotFrog::MoveCrosshairBy(float dx, float dy) {
    engine::SceneObject* cross = crosshairs.get();
    if (!cross) return;
    if (!cross->activeSelf()) {
        cross->transform().SetPosition(transform().position());
        cross->SetActive(true);
    }
    const Vector2 at = ToScreen(cross->transform().position());
    cross->transform().SetPosition(ClampedScreenToWorld({at.x + dx, at.y + dy}));
}

void RobotFrog::JumpToCrosshair() {
    if (crosshairs) transform().SetPosition(crosshairs->transform().position());
    dodge = false;
    // The mini frogs stay behind as turrets: their class takes over from here.
}

void RobotFrog::StartSlash() {
    mustSlash = false;
    const Vector3 to = crosshairs ? crosshairs->transform().position() : transform().position();
    StartRoutine("Slash", Slash({transform().position(), to}));
}

void RobotFrog::Update() {
    std::lock_guard lock(syncLock);
    if (!isInitialized) return;
    if (MenuOpen()) return;
    FlowState* flow = FlowState::Instance();
    if (flow && flow->niveauTermine) {
        Show(flame, false);
        StopRoutine("DemoAngerDestruction");
        return;
    }
    if (uiBtnBarreFureur && BarreDeFureur) {
        const bool full = BarreDeFureur->fillAmount == 1.0f;
        if (uiBtnBarreFureur->interactable() != full) uiBtnBarreFureur->SetInteractable(full);
    }
    if (!isSlashing) Show(slashTrail, false);

    const Actions in{player};
    const float dt = engine::Time::unscaledDeltaTime;
    const bool aim = in.Held("Aim");
    const bool fireDown = in.Down("Fire");
    if (in.Down("Dodge")) dodge = true;
    if (fireDown) {
        Show(bouche, true);
        Show(dessusBouche, true);
    }
    if (aim && fireDown && !isSlashing && !mustSlash && hasReleasedSlash && Shown(crosshairs)) {
        mustSlash = true;
        hasReleasedSlash = false;
    } else if (!aim || !fireDown) {
        hasReleasedSlash = true;
    }

    // Aim axes.
    {
        const float dx = in.Axis("Aim Horizontal") * aimSpeed * dt;
        const float dy = in.Axis("Aim Vertical") * aimSpeed * dt;
        if (dx != 0 || dy != 0) {
            MoveCrosshairBy(dx, dy);
            if (dodge) JumpToCrosshair();
            if (mustSlash && !isSlashing) StartSlash();
        } else if (Shown(crosshairs) && !aim) {
            Show(crosshairs, false);
        }
    }
    if (aim) {
        const float dx = in.Axis("Move Horizontal") * aimSpeed * dt;
        const float dy = in.Axis("Move Vertical") * aimSpeed * dt;
        if (dx != 0 || dy != 0) MoveCrosshairBy(dx, dy);
        if (dodge && Shown(crosshairs)) JumpToCrosshair();
        if (mustSlash && !isSlashing && Shown(crosshairs)) StartSlash();
    } else {
        Show(crosshairs, false);
        const float dx = in.Axis("Move Horizontal") * robotSpeed * dt;
        const float dy = in.Axis("Move Vertical") * robotSpeed * dt;
        if ((dx != 0 || dy != 0) && !isSlashing) {
            const float extra = !dodge ? 0.0f : (dx < 0 ? -DODGE_X_MOVE : DODGE_X_MOVE);
            dodge = false;
            const Vector2 at = ToScreen(transform().position());
            transform().SetPosition(ClampedScreenToWorld({at.x + dx + extra, at.y + dy}));
            RecordPosition();
        }
    }

    const ArmeEnum weapon = CurrentWeapon();
    if (in.Up("Fire") && !isBerserk) {
        Show(fingerTouch, false);
        Show(bouche, false);
        Show(dessusBouche, false);
        if (weapon == ArmeEnum::Arme_003) Show(flame, false);
    }
    if (!fireDown && !in.Held("Fire") && !isBerserk) {
        Show(bouche, false);
        Show(dessusBouche, false);
        if (weapon == ArmeEnum::Arme_003) Show(flame, false);
    }

    const Pointer pointer = ReadPointer();
    const Vector3 p = ClampedScreenToWorld(pointer.position);
    if (pointer.moved) {
        if (aim) {
            if (crosshairs) {
                crosshairs->transform().SetPosition(p);
                Show(crosshairs, true);
            }
        } else {
            transform().SetPosition(p);
            if (crosshairs) crosshairs->transform().SetPosition(p);
            Show(crosshairs, false);
            currentXWorldPosition = p.x;
            currentYWorldPosition = p.y;
            currentXScreenPosition = pointer.position.x;
            currentYScreenPosition = pointer.position.y;
            if (flame) flame->transform().SetPosition(transform().position());
        }
    }
    if (pointer.held && !aim) transform().SetPosition(p);

    if (in.Held("Fire") && !aim) {
        Show(bouche, true);
        Show(dessusBouche, true);
        if (munitionTimer >= Cadence() && engine::Time::timeScale > 0 && !isBerserk) {
            if (weapon != ArmeEnum::Arme_003) Show(flame, false);
            StartRoutine("Fire", Fire());
            munitionTimer = 0;
        }
    }
    munitionTimer += dt;
}

void RobotFrog::SetLife(float life) {
    vieCounter = life;
    if (BarreDeVie) BarreDeVie->fillAmount = std::clamp(vieCounter, 0.0f, 1.0f);
}

void RobotFrog::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::SceneObject* obj = other ? other->sceneObject() : nullptr;
    if (!obj || obj->destroyed()) return;
    const std::string_view name = obj->name();
    FlowState* flow = FlowState::Instance();
    if (name.starts_with("Arme_")) {
        auto* load = obj->GetComponent<ArmeLoad>();
        const ArmeEnum type = load ? load->Type : ArmeEnum::Arme_001;
        engine::Scene::Destroy(obj);
        if (MunitionsManager* m = MunitionsManager::Instance()) m->AddMunitions(type, LoadQuantity(type));
        return;
    }
    if (name.starts_with("Bonus_")) {
        auto* bonus = obj->GetComponent<Bonus>();
        const BonusEnum type = bonus ? bonus->TypeBonus : BonusEnum::Bonus_001;
        engine::Scene::Destroy(obj);
        if (flow) flow->AddBonus(type, 1);
        return;
    }
    const bool jumping = detecteurBombe && detecteurBombe->isJumping;
    if (obj->CompareTag("bulletDeMouche") && !jumping) {
        const bool shield = flow && flow->bonus2Activebouclierantibombe;
        if (auto* hit = obj->GetComponent<Munition>(); hit && !shield) {
            if (!flow || !flow->trainingMode) SetLife(vieCounter - float(hit->Force) / 100.0f);
            RestartRougir();
            if (CameraShake* shake = CameraShake::Instance()) shake->ShakeHard();
            VibrateMedium(VIBRATION_LEVEL_MEDIUM);
        }
        if (engine::SceneObject* impact = impactDeBalle.get()) {
            impact->SetActive(false);
            impact->transform().SetPosition(obj->transform().position());
            impact->SetActive(true);
        }
        engine::Scene::Destroy(obj);
    }
}

void RobotFrog::OnParticleCollision(engine::SceneObject* other) {
    std::lock_guard lock(syncLock);
    if (!other || !other->CompareTag("fumeeToxique")) return;
    FlowState* flow = FlowState::Instance();
    if (flow && (flow->trainingMode || flow->niveauTermine || flow->jeuEnPause || flow->bonus2Activebouclierantibombe))
        return;
    if (detecteurBombe && detecteurBombe->isJumping) return;
    SetLife(vieCounter - 0.01f);
    RestartRougir();
}

void RobotFrog::SetWeaponSoundEffect(ArmeEnum arme) {
    auto set = [&](std::shared_ptr<engine::AudioClip> a, float volume, std::shared_ptr<engine::AudioClip> b,
                   std::shared_ptr<engine::AudioClip> c, float volumeBis) {
        if (auto* s = munitionDingAudioSource.get()) s->clip = std::move(a), s->volume = volume;
        if (auto* s = munitionBisDingAudioSource.get()) s->clip = std::move(b), s->volume = volumeBis;
        if (auto* s = munitionTerDingAudioSource.get()) s->clip = std::move(c), s->volume = volumeBis;
    };
    switch (arme) {
        case ArmeEnum::Arme_001:
        case ArmeEnum::Arme_002: set(bulletDing_clip, 0.2f, bulletRicochetDing_clip, nullptr, 0.5f); break;
        case ArmeEnum::Arme_003: set(flameDing_clip, 0.7f, desintegrationDing_clip, nullptr, 0.7f); break;
        case ArmeEnum::Arme_004: set(laserDing_clip, 0.5f, laser2Ding_clip, laser3Ding_clip, 0.5f); break;
        default: break;  // bombs keep the gun's sounds
    }
}

void RobotFrog::PlayWeaponSound() {
    if (auto* s = munitionDingAudioSource.get()) s->Play();
    std::uniform_int_distribution<int> draw(-2, 1);
    for (auto* s : {munitionBisDingAudioSource.get(), munitionTerDingAudioSource.get()})
        if (s && s->clip && draw(_randomizer()) == 1) s->Play();
}

void RobotFrog::StopRoutinesButStartUp() {
    if (!IsRoutineRunning("StartUp")) return StopAllRoutines();
    for (const char* r : {"Fire", "Slash", "Rougir", "DemoAngerDestruction"}) StopRoutine(r);
}

void RobotFrog::ReinitFrog() {
    std::lock_guard lock(syncLock);
    FlowState* flow = FlowState::Instance();
    if (!flow || !flow->tutorialMode) StopRoutinesButStartUp();
    malade = false;
    Show(bouche, false);
    Show(dessusBouche, false);
    Show(fingerTouch, false);
    SetScreenBounds();
    RecordPosition();
    if (player) player->StopVibration();
}

void RobotFrog::RecordPosition() {
    if (!sceneObject()) return;
    const Vector3 world = transform().position();
    const Vector3 screen = Helpers::WorldToScreenPosition2D(world);
    currentXWorldPosition = world.x;
    currentYWorldPosition = world.y;
    currentXScreenPosition = screen.x;
    currentYScreenPosition = screen.y;
    if (flame) flame->transform().SetPosition(world);
}

void RobotFrog::SetFrogColor(engine::Color color) {
    for (auto* sr : {flyingfrogSR.get(), boucheSR.get(), bouche_dessusSR.get(), ventre_maskSR.get()})
        if (sr) sr->color = color;
}

void RobotFrog::SetFrogTrueColor() { SetFrogColor(engine::Color{0, 1, 0, 1}); }

void RobotFrog::RestartRougir() {
    StopRoutine("Rougir");
    StartRoutine("Rougir", Rougir());
}

engine::Routine RobotFrog::Rougir() {
    if (m_ShuttingDown) co_return;
    SetFrogColor(engine::Color{1, 0, 0, 1});
    for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame();
    SetFrogColor(isBerserk ? engine::Color{1, 1, 1, 1} : engine::Color{0, 1, 0, 1});
}

engine::Routine RobotFrog::Slash(std::array<Vector3, 2> startToEndWorldPositions) {
    const Vector3 a = startToEndWorldPositions[0];
    const Vector3 b = startToEndWorldPositions[1];
    // The frog's collider may be a trigger all along (bombs enter it): give it back as it was.
    const bool wasTrigger = collider && collider->isTrigger();
    auto end = [this, wasTrigger] {
        Show(slashTrail, false);
        if (collider) collider->SetIsTrigger(wasTrigger);
        if (slashSaber) slashSaber->SetEnabled(false);
        isSlashing = false;
    };
    isSlashing = true;
    if (slashSaber) slashSaber->SetEnabled(true);
    if (collider) collider->SetIsTrigger(true);
    if (slashTrail) {
        slashTrail->transform().SetPosition(a);
        Show(slashTrail, true);
    }
    const engine::Rect safe = engine::Screen::safeArea();
    const Vector2 bottomLeft = Helpers::ScreenToWorldPosition2D(Vector2{safe.xMin(), safe.yMin()});
    const Vector2 topRight = Helpers::ScreenToWorldPosition2D(Vector2{safe.xMax(), safe.yMax()});
    const float diagonal = Vector2::Distance(bottomLeft, topRight);
    const float d = Vector3::Distance(a, b);
    if (d == 0 || diagonal == 0) {
        // The trail stays for the next frame's handler to hide.
        if (collider) collider->SetIsTrigger(wasTrigger);
        if (slashSaber) slashSaber->SetEnabled(false);
        isSlashing = false;
        co_return;
    }
    const float legTime = d * 0.2f / diagonal;
    for (int leg = 0; leg < 2; ++leg) {
        const Vector3 from = leg == 0 ? a : b;
        const Vector3 to = leg == 0 ? b : a;
        // The trail's picture sweeps to its right: turn it along this leg, just behind the frog.
        const Vector3 along = (to - from) * (1.0f / d);
        if (slashTrail)
            slashTrail->transform().SetEulerAngles({0, 0, std::atan2(along.y, along.x) * engine::Rad2Deg});
        for (float c = 0; c < legTime;) {
            co_await engine::EndOfFrame();
            c += engine::Time::unscaledDeltaTime;
            transform().SetPosition(Vector3::Lerp(from, to, engine::Mathf::Clamp01(c / legTime)));
            if (slashTrail) slashTrail->transform().SetPosition(transform().position() - along * kTrailLag);
            RecordPosition();
        }
        if (leg == 0) {
            FlowState* flow = FlowState::Instance();
            if (!flow || !flow->trainingMode) {
                fureurbonusCounter += 0.2f;
                const float fury = fureurArme2Counter + fureurArme3Counter + fureurArme4Counter + fureurbonusCounter;
                if (BarreDeFureur) BarreDeFureur->fillAmount = std::clamp(fury / 100.0f, 0.0f, 1.0f);
            }
        }
    }
    end();
}

// ---- vibration ----------------------------------------------------------------------------------------------

void RobotFrog::VibrateHard(float duration) { RequestVibration(VIBRATION_LEVEL_HARD, duration); }
void RobotFrog::VibrateMedium(float duration) { RequestVibration(VIBRATION_LEVEL_MEDIUM, duration); }
void RobotFrog::VibrateLow(float duration) { RequestVibration(VIBRATION_LEVEL_LOW, duration); }

void RobotFrog::Vibrate(ArmeEnum arme) {
    switch (arme) {
        case ArmeEnum::Arme_002: RequestVibration(VIBRATION_LEVEL_LOW, VIBRATION_DURATION_ARME002); break;
        case ArmeEnum::Arme_003: RequestVibration(VIBRATION_LEVEL_VERY_LOW, VIBRATION_DURATION_ARME003); break;
        case ArmeEnum::Arme_004: RequestVibration(VIBRATION_LEVEL_MEDIUM, VIBRATION_DURATION_ARME004); break;
        default: break;
    }
}

float RobotFrog::CurrentVibrationLevel() const { return player ? player->GetVibration(0) : 0.0f; }

void RobotFrog::RequestVibration(float level, float duration) {
    FlowState* flow = FlowState::Instance();
    if (!flow || !flow->isVibrationAllowed || !player) return;
    // A weaker request never interrupts a stronger one under way.
    if (player->GetVibration(0) >= level) return;
    player->StopVibration();
    player->SetVibration(0, level, duration);
}

}  // namespace Korvane::Tessalon
