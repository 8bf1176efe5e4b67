/*
 * Runs the player's weapon selection, ammunition counts and bomb launches, together with the
 * buttons that show them. Key presses read in Update and clicks on the buttons end in the same
 * handlers, which check the rules before SetCurrentWeapon changes the weapon. A bomb is current
 * only in passing: its handler starts a launch routine, takes one from the stock and asks for the
 * previous gun back. Changes of weapon, bomb kind or stock restart the routine that rewrites the
 * counters. StartUp must finish before Update reacts to input.
 */
#include "game/player/MunitionsManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/assets/AssetRequest.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/input/Player.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/LoadingState.h"
#include "game/core/base/MenuState.h"
#include "game/core/base/Ui.h"
#include "game/economy/StarsManager.h"
#include "game/level/Mouche.h"
#include "game/player/Explosion.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

namespace {
using engine::Vector3;

constexpr Vector3 kCurrentIconScale{0.8f, 0.8f, 1};

// With no flow state the game counts as running, so bombs in flight do not hang.
bool Paused() {
    FlowState* flow = FlowState::Instance();
    return flow && flow->jeuEnPause;
}

std::shared_ptr<engine::AssetBundle> Bundle(AssetsBundlesEnum which) {
    AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
    return loader ? loader->GetLoadedAssetBundle(which) : nullptr;
}

// The asset's request, done; null when the bundle is missing.
template <class T>
engine::Routine Load(AssetsBundlesEnum which, const char* name, std::shared_ptr<T>& into) {
    // Cleared first, so a missing bundle or request leaves null and not an earlier asset. The
    // reference is written after waits, so the target must outlive the routine.
    into = nullptr;
    std::shared_ptr<engine::AssetBundle> bundle = Bundle(which);
    if (!bundle) co_return;
    std::shared_ptr<engine::AssetRequest> request = bundle->LoadAssetAsync<T>(name);
    if (!request) co_return;
    while (!request->isDone()) co_await engine::NextFrame();
    into = request->asset<T>();
}

// Pads with zeros, so 7 becomes "007". Larger numbers are not cut, and 16 bytes hold the longest
// 32-bit value with its sign.
std::string ThreeDigits(int32_t n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", int(n));
    return buffer;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

float MunitionsManager::CadenceOf(ArmeEnum type) {
    switch (type) {
        case ArmeEnum::Arme_001:
            return Constantes::ARME001_CADENCE;
        case ArmeEnum::Arme_002:
            return Constantes::ARME002_CADENCE;
        case ArmeEnum::Arme_003:
            return Constantes::ARME003_CADENCE;
        case ArmeEnum::Arme_004:
            return Constantes::ARME004_CADENCE;
        case ArmeEnum::Arme_005:
            return Constantes::ARME005_CADENCE;
        case ArmeEnum::Arme_BombPackante:
            return Constantes::ARMEBOMBPACKANTE_CADENCE;
        // An unlisted type fires at the first gun's rate.
        default:
            return Constantes::ARME001_CADENCE;
    }
}

void MunitionsManager::Awake() { player = engine::InputManager::GetPlayer(playerId); }

void MunitionsManager::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine MunitionsManager::StartUp() {
    std::unique_lock lock(syncLock);
    if (!player || player->id != playerId) player = engine::InputManager::GetPlayer(playerId);  // set after Awake
    // Polls once per frame until the services this manager relies on are ready. The instances are
    // fetched anew on each pass because they may appear at any time, and there is no time limit.
    for (;;) {
        AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
        RobotFrog* frog = RobotFrog::Instance();
        LocalizationManager* texts = LocalizationManager::Instance();
        StarsManager* stars = StarsManager::Instance();
        LoadingState* loading = LoadingState::Instance();
        if (loader && loader->isInitialized && frog && frog->isInitialized && texts && texts->GetIsReady() && stars &&
            stars->isInitialized && loading && loading->isInitialized)
            break;
        co_await engine::NextFrame();
    }
    if (!CurrentWeapon) CurrentWeapon.emplace();

    // SetChosenTypeBomb swaps these two sprites on the shared bomb button, so they are loaded
    // before input is accepted.
    co_await Load(AssetsBundlesEnum::ui, "uibtnarme_005", bombExplosivSprite);
    co_await Load(AssetsBundlesEnum::ui, "uibtnBombPackante", bombPackanteSprite);

    if ((armeDingAudioSource = sceneObject()->AddComponent<engine::AudioSource>())) {
        armeDingAudioSource->priority = 4;
        armeDingAudioSource->volume = 1;
        armeDingAudioSource->loop = false;
        armeDingAudioSource->playOnAwake = false;
        co_await Load(AssetsBundlesEnum::sounds, MUNITION_TOUCHED_AUDIO_FILE, armeDing_clip);
        // The source is tested again because it may have gone during the load. Without a clip the
        // source simply keeps none and the start-up goes on.
        if (armeDing_clip && armeDingAudioSource) armeDingAudioSource->clip = armeDing_clip;
    }
    if ((rouedenteeAudioSource = sceneObject()->AddComponent<engine::AudioSource>())) {
        rouedenteeAudioSource->priority = 4;
        rouedenteeAudioSource->volume = 1;
        // Loops, so the sound lasts until PlayStopRoueDenteeSound stops it.
        rouedenteeAudioSource->loop = true;
        rouedenteeAudioSource->playOnAwake = false;
        co_await Load(AssetsBundlesEnum::sounds, ROUEDENTEE_AUDIO_FILE, rouedentee_clip);
        if (rouedentee_clip && rouedenteeAudioSource) rouedenteeAudioSource->clip = rouedentee_clip;
    }

    Ui::OnClick(uiBtnArme001, this, &MunitionsManager::uiBtnArme001_onClick);
    Ui::OnClick(uiBtnArme002, this, &MunitionsManager::uiBtnArme002_onClick);
    Ui::OnClick(uiBtnArme003, this, &MunitionsManager::uiBtnArme003_onClick);
    Ui::OnClick(uiBtnArme004, this, &MunitionsManager::uiBtnArme004_onClick);
    Ui::OnClick(uiBtnArme005, this, &MunitionsManager::uiBtnArme005_onClick);

    StartRoutine("MajMunitionsButtons", MajMunitionsButtons(false));
    // Set directly and not through SelectGun, which would also pulse the button and could refuse
    // while a menu is open. SetCurrentWeapon leaves the icons alone, so they are scaled separately
    // below.
    SetCurrentWeapon(ArmeEnum::Arme_001);
    SetAllIconsScaleToNormal();
    if (uiIconBtnArme001) uiIconBtnArme001->transform().SetLocalScale(kCurrentIconScale);
    co_await Initialize();
}

engine::Routine MunitionsManager::Initialize() {
    // The flag goes up one frame after the rest of the set-up, and until then Update ignores the
    // player.
    co_await engine::NextFrame();
    isInitialized = true;
}

// ---- actions ----

void MunitionsManager::Update() {
    // The handlers called below take this lock again on the same thread, so syncLock has to stay
    // re-entrant.
    std::lock_guard lock(syncLock);
    if (!isInitialized || !player) return;
    RobotFrog* frog = RobotFrog::Instance();
    // During berserk no weapon input gets through, not even for the first gun, which SelectGun
    // itself would allow.
    if (!frog || !frog->isInitialized || frog->isBerserk) return;
    if (MenuState* ui = MenuState::Instance(); ui && ui->isMenuOpen) return;
    if (FlowState* flow = FlowState::Instance(); flow && flow->niveauTermine) return;

    // Holding Aim turns the next, previous, Weapon1 and Weapon2 buttons from guns to bomb kinds.
    // Weapon3, Weapon4 and Bomb work the same with or without it.
    const bool aim = player->GetButton("Aim");
    const bool next = player->GetButtonDown("Next Weapon");
    if (next) aim ? NextBomb() : NextWeapon();
    // Next wins when both are pressed in the same frame; otherwise the two would cancel out or
    // jump.
    if (!next && player->GetButtonDown("Previous Weapon")) aim ? PreviousBomb() : PreviousWeapon();
    if (player->GetButtonDown("Weapon1")) aim ? SetChosenTypeBomb(BombesEnum::EXPLOSIVE) : uiBtnArme001_onClick();
    if (player->GetButtonDown("Weapon2")) aim ? SetChosenTypeBomb(BombesEnum::PACKANTE) : uiBtnArme002_onClick();
    if (player->GetButtonDown("Weapon3")) uiBtnArme003_onClick();
    if (player->GetButtonDown("Weapon4")) uiBtnArme004_onClick();
    if (player->GetButtonDown("Bomb")) uiBtnArme005_onClick();
}

// ---- gun selection ----

bool MunitionsManager::FreeWeapons() const {
    // In these modes a gun or bomb may be chosen with an empty stock.
    FlowState* flow = FlowState::Instance();
    return flow && (flow->tutorialMode || flow->trainingMode);
}

bool MunitionsManager::SelectionBlocked() const {
    FlowState* flow = FlowState::Instance();
    // Without a flow state nothing can block, so selection stays open.
    if (!flow) return false;
    return (flow->uiMenuPanel && flow->uiMenuPanel->activeSelf()) || flow->niveauTermine;
}

bool MunitionsManager::HasAmmo(ArmeEnum gun) const {
    switch (gun) {
        case ArmeEnum::Arme_002:
            return nbMunitions002 > 0;
        case ArmeEnum::Arme_003:
            return nbMunitions003 > 0;
        case ArmeEnum::Arme_004:
            return nbMunitions004 > 0;
        // Answers true for the first gun, which has no stock, but also for the bombs. Their counts
        // must be tested separately, as uiBtnArme005_onClick does.
        default:
            return true;
    }
}

// Expects n from 1 to 4 and returns whether the gun was taken. The same n - 1 serves as enum value
// and as slot index, so the order of ArmeEnum and of WeaponSlots must agree: 3 gives Arme_003 and
// the third slot.
bool MunitionsManager::SelectGun(int n) {
    std::lock_guard lock(syncLock);
    if (SelectionBlocked()) return false;
    const ArmeEnum gun = ArmeEnum(n - 1);
    // The first gun skips these tests: it can be taken in berserk, with no stock, and even when
    // already current. That makes it the fallback for the other paths.
    if (gun != ArmeEnum::Arme_001) {
        RobotFrog* frog = RobotFrog::Instance();
        if (frog && frog->isBerserk) return false;
        if (CurrentType() == gun) return false;
        if (!HasAmmo(gun) && !FreeWeapons()) return false;
    }
    const WeaponSlot& slot = WeaponSlots()[size_t(n - 1)];
    Pulse(this->*slot.button);
    SetCurrentWeapon(gun);
    // Every icon goes back to full size before the chosen one shrinks; in the other order the mark
    // would be wiped out.
    SetAllIconsScaleToNormal();
    if (const auto& icon = this->*slot.icon) icon->transform().SetLocalScale(kCurrentIconScale);
    return true;
}

void MunitionsManager::uiBtnArme001_onClick() { SelectGun(1); }
void MunitionsManager::uiBtnArme002_onClick() { SelectGun(2); }
void MunitionsManager::uiBtnArme003_onClick() { SelectGun(3); }
void MunitionsManager::uiBtnArme004_onClick() { SelectGun(4); }

// Steps to the following gun, passing over empty ones and wrapping to the first. With guns 2 and 3
// empty and gun 4 stocked, gun 1 leads to gun 4. In training the direct neighbour is accepted even
// when empty, so no gun is skipped. From gun 1 with nothing else stocked, the choice stays as it
// is.
void MunitionsManager::NextWeapon() {
    const bool training = FlowState::Instance() && FlowState::Instance()->trainingMode;
    auto open = [&](ArmeEnum gun) { return HasAmmo(gun) || training; };  // the immediate neighbour only
    switch (CurrentType()) {
        case ArmeEnum::Arme_001:
            if (open(ArmeEnum::Arme_002))
                uiBtnArme002_onClick();
            else if (HasAmmo(ArmeEnum::Arme_003))
                uiBtnArme003_onClick();
            else if (HasAmmo(ArmeEnum::Arme_004))
                uiBtnArme004_onClick();
            break;
        case ArmeEnum::Arme_002:
            if (open(ArmeEnum::Arme_003))
                uiBtnArme003_onClick();
            else if (HasAmmo(ArmeEnum::Arme_004))
                uiBtnArme004_onClick();
            else
                uiBtnArme001_onClick();
            break;
        case ArmeEnum::Arme_003:
            if (open(ArmeEnum::Arme_004))
                uiBtnArme004_onClick();
            else
                uiBtnArme001_onClick();
            break;
        case ArmeEnum::Arme_004:
            uiBtnArme001_onClick();
            break;
        // A bomb as current type has no neighbours, so the press does nothing.
        default:
            break;
    }
}

// The same search in the other direction: gun 1 wraps to gun 4 and then tries 3 and 2, while the
// others step down and end at gun 1.
void MunitionsManager::PreviousWeapon() {
    const bool training = FlowState::Instance() && FlowState::Instance()->trainingMode;
    auto open = [&](ArmeEnum gun) { return HasAmmo(gun) || training; };
    switch (CurrentType()) {
        case ArmeEnum::Arme_001:
            if (open(ArmeEnum::Arme_004))
                uiBtnArme004_onClick();
            else if (HasAmmo(ArmeEnum::Arme_003))
                uiBtnArme003_onClick();
            else if (HasAmmo(ArmeEnum::Arme_002))
                uiBtnArme002_onClick();
            break;
        case ArmeEnum::Arme_002:
            uiBtnArme001_onClick();
            break;
        case ArmeEnum::Arme_003:
            if (open(ArmeEnum::Arme_002))
                uiBtnArme002_onClick();
            else
                uiBtnArme001_onClick();
            break;
        case ArmeEnum::Arme_004:
            if (open(ArmeEnum::Arme_003))
                uiBtnArme003_onClick();
            else if (HasAmmo(ArmeEnum::Arme_002))
                uiBtnArme002_onClick();
            else
                uiBtnArme001_onClick();
            break;
        default:
            break;
    }
}

// Makes the switch without checking stock or game state, which is the caller's job. It also takes
// the bomb types, for the short moment of a launch.
void MunitionsManager::SetCurrentWeapon(ArmeEnum type) {
    if (!CurrentWeapon) CurrentWeapon.emplace();
    CurrentWeapon->TypeArme = type;
    CurrentWeapon->Cadence = CadenceOf(type);
    // The flame belongs to Arme_003, so switching to another weapon must put it out or it would
    // stay visible.
    if (type != ArmeEnum::Arme_003) StopFlammes();
    if (RobotFrog* frog = RobotFrog::Instance()) frog->SetWeaponSoundEffect(type);
    if (sceneObject() && sceneObject()->activeInHierarchy())
        StartRoutine("MajMunitionsButtons", MajMunitionsButtons(false));
}

// ---- bombs ----

void MunitionsManager::NextBomb() {
    // With two kinds, one step is a toggle, and PreviousBomb can share it. From NONE the step
    // leads to EXPLOSIVE.
    SetChosenTypeBomb(chosenBombType == BombesEnum::EXPLOSIVE ? BombesEnum::PACKANTE : BombesEnum::EXPLOSIVE);
}

void MunitionsManager::PreviousBomb() { NextBomb(); }

void MunitionsManager::SetChosenTypeBomb(BombesEnum bomb) {
    // Set before the refresh starts, because SetCounters reads it to decide which bomb count the
    // shared button shows.
    chosenBombType = bomb;
    StartRoutine("MajMunitionsButtons", MajMunitionsButtons(false));
    if (!uiIconBtnArme005) return;
    if (bomb == BombesEnum::PACKANTE)
        uiIconBtnArme005->sprite = bombPackanteSprite;
    else if (bomb == BombesEnum::EXPLOSIVE)
        uiIconBtnArme005->sprite = bombExplosivSprite;
}

// Launches the chosen bomb and then asks for the gun that was in hand. The gun is noted first,
// since SetCurrentWeapon overwrites the current type.
void MunitionsManager::uiBtnArme005_onClick() {
    std::lock_guard lock(syncLock);
    if (SelectionBlocked()) return;
    const ArmeEnum previous = CurrentType();
    // While a bomb is still the current type, a second launch is refused; there would be no gun to
    // go back to.
    if (previous == ArmeEnum::Arme_005 || previous == ArmeEnum::Arme_BombPackante) return;
    if (RobotFrog* frog = RobotFrog::Instance(); frog && frog->isBerserk) return;
    if (chosenBombType == BombesEnum::NONE) return;
    // NONE has already returned, so whatever is not EXPLOSIVE here is PACKANTE.
    const bool stocked = chosenBombType == BombesEnum::EXPLOSIVE ? nbMunitions005 > 0 : nbBombPackantes > 0;
    if (!stocked && !FreeWeapons()) return;

    Pulse(uiBtnArme005);
    // Making the bomb current also lets the handlers below take the previous gun again: SelectGun
    // refuses a gun that is already current, and its icon would then stay unmarked.
    SetCurrentWeapon(ArmeEnum::Arme_005);
    if (chosenBombType == BombesEnum::EXPLOSIVE) {
        StartRoutine("AnimateBombe005Launch", AnimateBombe005Launch());
        // In the free modes the stock may already be 0, and RemoveMunitions keeps it there.
        RemoveMunitions(ArmeEnum::Arme_005, 1);
    } else {
        StartRoutine("AnimateBombePackanteLaunch", AnimateBombePackanteLaunch());
        RemoveMunitions(ArmeEnum::Arme_BombPackante, 1);
    }
    SetAllIconsScaleToNormal();
    // Going through the click handlers repeats the full selection, with its checks, button pulse
    // and icon mark.
    switch (previous) {
        case ArmeEnum::Arme_002:
            uiBtnArme002_onClick();
            break;
        case ArmeEnum::Arme_003:
            uiBtnArme003_onClick();
            break;
        case ArmeEnum::Arme_004:
            uiBtnArme004_onClick();
            break;
        default:
            uiBtnArme001_onClick();
            break;
    }
}

// Aims at the crosshairs when they are shown, otherwise at a point above the frog. Both results
// are flattened to z = 0, and without a frog the target is the origin.
Vector3 MunitionsManager::BombTarget() const {
    RobotFrog* frog = RobotFrog::Instance();
    if (!frog) return {};
    if (frog->crosshairs && frog->crosshairs->activeInHierarchy()) {
        const Vector3 p = frog->crosshairs->transform().position();
        return {p.x, p.y, 0};
    }
    // The distance is measured on the screen and converted afterwards, so it follows the display:
    // a safe area 1080 pixels high puts the target 360 pixels from the frog.
    const float third = engine::Screen::safeArea().height / 3.0f;
    const engine::Vector2 w = Helpers::ScreenToWorldPosition2D(
        engine::Vector2{frog->currentXScreenPosition, frog->currentYScreenPosition + third});
    return {w.x, w.y, 0};
}

// Copies the template at the frog's position and fills start and target. When it returns null for
// want of a frog or template, neither has been written, so callers must stop before using them.
engine::SceneObject* MunitionsManager::LaunchCopy(const engine::Ref<engine::SceneObject>& bombTemplate, Vector3& start,
                                                  Vector3& target) {
    RobotFrog* frog = RobotFrog::Instance();
    if (!frog || !bombTemplate) return nullptr;
    start = frog->transform().position();
    target = lastBombTarget = BombTarget();
    engine::SceneObject* bomb = engine::Scene::Instantiate(bombTemplate.get(), start, nullptr);
    // The template may be inactive, and the copy has to be visible for the flight.
    if (bomb) bomb->SetActive(true);
    return bomb;
}

// Moves the bomb in a straight line for half a second of real time while it swells to three times
// its size and shrinks again, like a throw seen from above. At m = 0.125 it is a quarter of the
// way along at scale 2. The handle is tested after the waits because the bomb may be destroyed
// meanwhile.
engine::Routine MunitionsManager::FlyBomb(engine::Ref<engine::SceneObject> bomb, Vector3 from, Vector3 to) {
    // m is the time flown; u starts counting once m has passed 0.25 and drives the shrinking half.
    // Neither advances during a pause.
    float m = 0, u = 0;
    while (m <= 0.5f && bomb) {
        while (Paused()) co_await engine::NextFrame();
        co_await engine::EndOfFrame();
        if (!bomb) co_return;
        bomb->transform().SetPosition(Vector3::Lerp(from, to, engine::Mathf::Clamp01(2 * m)));
        float s;
        if (m <= 0.25f) {
            s = engine::Mathf::Lerp(1, 3, engine::Mathf::Clamp01(4 * m));
        } else {
            s = engine::Mathf::Lerp(3, 1, engine::Mathf::Clamp01(4 * u));
            u += engine::Time::unscaledDeltaTime;
        }
        bomb->transform().SetLocalScale({s, s, s});
        m += engine::Time::unscaledDeltaTime;
    }
    if (!bomb) co_return;
    // The last frame rarely falls exactly on the half second, so size and place are set to their
    // final values here.
    bomb->transform().SetLocalScale({1, 1, 1});
    bomb->transform().SetPosition(to);
}

engine::Routine MunitionsManager::AnimateBombe005Launch() {
    Vector3 start, target;
    engine::Ref<engine::SceneObject> bomb(LaunchCopy(bombArme005, start, target));
    if (!bomb) co_return;
    // Looked up before the flight; the result may sit on an inactive child, which is switched on
    // after landing.
    engine::Ref<Explosion> explosion(bomb->GetComponentInChildren<Explosion>(true));
    co_await FlyBomb(bomb, start, target);
    if (!bomb) co_return;

    // Starts the hit routine on each fly that is active, activated, and neither eaten nor lost. No
    // distance is tested here; the landing point is handed to the fly's routine.
    auto hitEveryFly = [&target] {
        FlowState* flow = FlowState::Instance();
        if (!flow) return;
        // A fly's routine may change the list: go through a copy of the handles.
        const std::vector<engine::Ref<Mouche>> flies = flow->Opponents;
        for (const engine::Ref<Mouche>& fly : flies) {
            if (!fly || !fly->sceneObject()->activeInHierarchy() || !fly->isActivated || fly->isEaten || fly->isLost)
                continue;
            fly->StartRoutine("ToucheeParUneBombe", fly->ToucheeParUneBombe(target));
        }
    };
    if (!explosion) {
        // Without an explosion to wait for, the bomb still goes off once.
        hitEveryFly();
        engine::Scene::Destroy(bomb.get());
        co_return;
    }
    if (explosion->sceneObject() != bomb.get() && !explosion->sceneObject()->activeSelf())
        explosion->sceneObject()->SetActive(true);
    // A handshake: this flag asks for the blast, and the wait below ends when the explosion
    // reports isExploding or is gone.
    explosion->mustExplode = true;
    while (explosion && !explosion->isExploding) co_await engine::NextFrame();
    FlowState* flow = FlowState::Instance();
    // In these stages a blast hits once. Elsewhere it hits again on each frame while it lasts, so
    // a fly that becomes active during the blast is caught too.
    if (flow && (flow->bossLevel || flow->isDegagezLesMouchesStage)) {
        hitEveryFly();
    } else {
        while (explosion && explosion->isExploding && FlowState::Instance()) {
            hitEveryFly();
            co_await engine::EndOfFrame();
        }
    }
    while (explosion && explosion->isExploding) co_await engine::NextFrame();
    // Destroyed only after the blast has ended, because the explosion hangs on the bomb and would
    // vanish with it.
    if (bomb) engine::Scene::Destroy(bomb.get());
}

engine::Routine MunitionsManager::AnimateBombePackanteLaunch() {
    Vector3 start, target;
    engine::Ref<engine::SceneObject> bomb(LaunchCopy(bombePackante, start, target));
    if (!bomb) co_return;
    co_await FlyBomb(bomb, start, target);
    if (!bomb) co_return;
    // Tagged after landing, so the bomb does not carry this tag while it is still in the air.
    bomb->SetTag("BombePackante");
    float lying = 0;
    while (bomb) {
        while (Paused()) co_await engine::NextFrame();
        co_await engine::EndOfFrame();
        // Unlike the flight, this counts game time: at half speed the 10 seconds last 20 real
        // ones. Pauses are left out, and the loop also ends if something else removes the bomb.
        lying += engine::Time::deltaTime;
        if (lying > 10) {
            if (bomb) engine::Scene::Destroy(bomb.get());
            co_return;
        }
    }
}

// ---- counts and buttons ----

int32_t* MunitionsManager::Stock(ArmeEnum arme) {
    switch (arme) {
        case ArmeEnum::Arme_002:
            return &nbMunitions002;
        case ArmeEnum::Arme_003:
            return &nbMunitions003;
        case ArmeEnum::Arme_004:
            return &nbMunitions004;
        case ArmeEnum::Arme_005:
            return &nbMunitions005;
        case ArmeEnum::Arme_BombPackante:
            return &nbBombPackantes;
        default:
            return nullptr;
    }
}

void MunitionsManager::AddMunitions(ArmeEnum arme, int qte) {
    switch (arme) {
        case ArmeEnum::Arme_001:
            Pulse(uiBtnArme001);
            break;
        case ArmeEnum::Arme_002:
            Pulse(uiBtnArme002);
            break;
        case ArmeEnum::Arme_003:
            Pulse(uiBtnArme003);
            break;
        case ArmeEnum::Arme_004:
            Pulse(uiBtnArme004);
            break;
        case ArmeEnum::Arme_005:
        // Both bomb kinds share the fifth button, though their stocks are separate.
        case ArmeEnum::Arme_BombPackante:
            Pulse(uiBtnArme005);
            break;
        default:
            break;
    }
    // Kept within 0 to 999, which fits the three-digit counters: 995 plus 10 gives 999.
    if (int32_t* count = Stock(arme)) *count = std::clamp(*count + qte, 0, 999);
    if (armeDingAudioSource) armeDingAudioSource->Play();
    if (sceneObject() && sceneObject()->activeInHierarchy())
        StartRoutine("MajMunitionsButtons", MajMunitionsButtons(true));
}

void MunitionsManager::RemoveMunitions(ArmeEnum arme, int qte) {
    // Taking more than is left stops at 0, so a launch with an empty stock cannot make the count
    // negative.
    if (int32_t* count = Stock(arme)) *count = std::clamp(*count - qte, 0, 999);
    if (sceneObject() && sceneObject()->activeInHierarchy())
        StartRoutine("MajMunitionsButtons", MajMunitionsButtons(true));
}

void MunitionsManager::SetCounters() {
    FlowState* flow = FlowState::Instance();
    SetText(uiTxtBtnArme001, "∞");
    if (flow && flow->trainingMode) {
        // Starts at 1 because the first slot keeps its infinity sign. Just the labels change in
        // training; the stocks stay as they are.
        for (size_t i = 1; i < 5; ++i) SetText(this->*WeaponSlots()[i].count, NB999);
    } else {
        SetText(uiTxtBtnArme002, ThreeDigits(nbMunitions002));
        SetText(uiTxtBtnArme003, ThreeDigits(nbMunitions003));
        SetText(uiTxtBtnArme004, ThreeDigits(nbMunitions004));
        // The fifth label shows the stock of the chosen kind. With NONE it keeps its former text.
        if (chosenBombType == BombesEnum::EXPLOSIVE)
            SetText(uiTxtBtnArme005, ThreeDigits(nbMunitions005));
        else if (chosenBombType == BombesEnum::PACKANTE)
            SetText(uiTxtBtnArme005, ThreeDigits(nbBombPackantes));
    }
    // Buttons stay clickable even at zero stock; the refusal happens in the click handlers.
    SetBtnArmeInteractables(true, true, true, true, true);
}

engine::Routine MunitionsManager::MajMunitionsButtons(bool) {
    FlowState* flow = FlowState::Instance();
    // The tutorial leaves the counters and buttons untouched by this refresh.
    if (flow && flow->tutorialMode) co_return;
    SetCounters();
    co_await engine::NextFrame();
}

// Does nothing when the manager is inactive or the button is missing, so callers need not check.
void MunitionsManager::Pulse(const engine::Ref<engine::Button>& button) {
    if (button && sceneObject() && sceneObject()->activeInHierarchy())
        StartRoutine("AnimateArmeButton", AnimateArmeButton(button));
}

// Takes the handle by value, so the routine still holds it after Pulse has returned.
engine::Routine MunitionsManager::AnimateArmeButton(engine::Ref<engine::Button> button) {
    if (!button) co_return;
    // Doubling and later halving work on the current scale, so a button at 1.5 goes to 3 and back
    // to 1.5. Both steps must run, or the button stays large.
    button->transform().SetLocalScale(button->transform().localScale() * 2.0f);
    co_await engine::WaitRealtime(0.2f);
    if (button) button->transform().SetLocalScale(button->transform().localScale() * 0.5f);
    co_await engine::WaitRealtime(0.2f);
}

const std::array<MunitionsManager::WeaponSlot, 5>& MunitionsManager::WeaponSlots() {
    using M = MunitionsManager;
    // Pointers to members, so one table serves any instance and loops can replace five
    // near-identical blocks. The order is the weapon number minus one; SelectGun and SetCounters
    // index by it.
    static constexpr std::array<WeaponSlot, 5> slots{{
        {&M::uiBtnArme001, &M::uiIconBtnArme001, &M::uiTxtBtnArme001},
        {&M::uiBtnArme002, &M::uiIconBtnArme002, &M::uiTxtBtnArme002},
        {&M::uiBtnArme003, &M::uiIconBtnArme003, &M::uiTxtBtnArme003},
        {&M::uiBtnArme004, &M::uiIconBtnArme004, &M::uiTxtBtnArme004},
        {&M::uiBtnArme005, &M::uiIconBtnArme005, &M::uiTxtBtnArme005},
    }};
    return slots;
}

void MunitionsManager::SetAllIconsScaleToNormal() {
    for (const WeaponSlot& slot : WeaponSlots())
        if (const auto& icon = this->*slot.icon) icon->transform().SetLocalScale({1, 1, 1});
}

void MunitionsManager::SetBtnArmeInteractables(bool btn1, bool btn2, bool btn3, bool btn4, bool btn5) {
    // Same order as WeaponSlots, since both are read with one index.
    const bool flags[] = {btn1, btn2, btn3, btn4, btn5};
    for (size_t i = 0; i < 5; ++i)
        if (const auto& button = this->*WeaponSlots()[i].button) button->SetInteractable(flags[i]);
}

void MunitionsManager::PlayStopRoueDenteeSound(bool play) {
    // The source is created in StartUp, so an earlier call has no effect.
    engine::AudioSource* source = rouedenteeAudioSource.get();
    if (!source) return;
    if (play)
        source->Play();
    else
        source->Stop();
}

void MunitionsManager::StopFlammes() {
    RobotFrog* frog = RobotFrog::Instance();
    if (frog && frog->flame && frog->flame->activeSelf()) frog->flame->SetActive(false);
}

}  // namespace Korvane::Tessalon
