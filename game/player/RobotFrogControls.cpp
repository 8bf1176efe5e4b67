// The frog's frame handler: the player's sticks, buttons and pointer move the frog and its crosshair, open its mouth
// and fire the current gun.
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Player.h"
#include "engine/platform/Input.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/MenuState.h"
#include "game/core/base/Ui.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

namespace {
using engine::Vector2;
using engine::Vector3;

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
}  // namespace

// Holds syncLock, which OnParticleCollision takes too. The gates come first: nothing happens
// before isInitialized, an open menu leaves only the demonstration and the stand, and a finished
// level only the clean-up. After them the order matters: the bounds are measured before anything
// moves, ReadButtons sets the flags that Steer uses up, and the mini frogs are led last, from the
// frog's final position.
void RobotFrog::Update() {
    std::lock_guard lock(syncLock);
    if (!isInitialized) return;
    // Called before the menu's return, or it would never see the menu open.
    MenuDemonstration();
    if (MenuOpen()) {
        // First on the menu, and again whenever the screen changes shape under it.
        if (menuStandSafeArea_ != engine::Screen::safeArea()) StandOnMenu();
        return;
    }
    FlowState* flow = FlowState::Instance();
    if (flow && flow->niveauTermine) {
        Ui::Show(flame, false);
        StopRoutine("DemoAngerDestruction");
        // EndBerserk clears isBerserk, so later frames of the finished level do not restart its
        // routines.
        if (isBerserk) EndBerserk();
        return;
    }
    if (uiBtnBarreFureur && BarreDeFureur) {
        // The exact comparison works because shots and slashes clamp the fill to 1.0f when they
        // compute it.
        const bool full = BarreDeFureur->fillAmount == 1.0f;
        if (uiBtnBarreFureur->interactable() != full) uiBtnBarreFureur->SetInteractable(full);
    }
    // Slash leaves the trail showing when it has no distance to cover; it is hidden here.
    if (!isSlashing) Ui::Show(slashTrail, false);
    // The bars come and go with the modes and the screen changes shape: the field is measured every frame.
    SetScreenBounds();
    if (const Vector2 at = ScreenOf(transform().position()); at.x < minX || at.x > maxX || at.y < minY || at.y > maxY) {
        transform().SetPosition(ClampedScreenToWorld(at));
        RecordPosition();
    }

    const Actions in{player};
    const float dt = engine::Time::unscaledDeltaTime;
    const bool aim = in.Held("Aim");
    const bool fireDown = in.Down("Fire");
    ReadButtons(aim, fireDown);
    Steer(aim, dt);
    const ArmeEnum weapon = CurrentWeapon();
    CloseMouth(fireDown, weapon);
    // After Steer, so a moving or held pointer overrides the sticks' position for this frame.
    FollowPointer(aim);
    HoldFire(aim, weapon);
    // The isBerserk test matters in training, where the bar stays full and another press would
    // otherwise restart the sequence.
    if (in.Down("Fury") && BarreDeFureur && BarreDeFureur->fillAmount == 1.0f && !isBerserk) uiBtnBarreFureur_onClick();
    // Added after HoldFire has tested it: with a Cadence of 0.25 and frames of 0.1 s, a shot sets
    // 0 and the next frames test 0.1, 0.2 and 0.3, so the third one fires.
    munitionTimer += dt;
    LeadMiniFrogs();
}

// Turns presses, which last one frame, into flags that wait for Steer. A dodge pressed while the
// frog stands still stays set and is spent on its next move.
void RobotFrog::ReadButtons(bool aim, bool fireDown) {
    const Actions in{player};
    if (in.Down("Dodge")) dodge = true;
    if (fireDown) {
        Ui::Show(bouche, true);
        Ui::Show(dessusBouche, true);
    }
    // A slash needs a fresh press of Fire with Aim held and the crosshair already showing, and is
    // refused while another runs or waits.
    if (aim && fireDown && !isSlashing && !mustSlash && hasReleasedSlash && Ui::Shown(crosshairs)) {
        mustSlash = true;
        hasReleasedSlash = false;
    } else if (!aim || !fireDown) {
        hasReleasedSlash = true;
    }
}

// The aim axes move the crosshair whether or not Aim is held; the move axes move the crosshair
// with Aim and the frog without it. StartSlash clears mustSlash, so the second test cannot start
// the same slash twice in a frame.
void RobotFrog::Steer(bool aim, float dt) {
    const Actions in{player};
    // Aim axes.
    {
        const float dx = in.Axis("Aim Horizontal") * aimSpeed * dt;
        const float dy = in.Axis("Aim Vertical") * aimSpeed * dt;
        if (dx != 0 || dy != 0) {
            MoveCrosshairBy(dx, dy);
            if (dodge) JumpToCrosshair();
            if (mustSlash && !isSlashing) StartSlash();
        } else if (Ui::Shown(crosshairs) && !aim) {
            Ui::Show(crosshairs, false);
        }
    }
    if (aim) {
        const float dx = in.Axis("Move Horizontal") * aimSpeed * dt;
        const float dy = in.Axis("Move Vertical") * aimSpeed * dt;
        if (dx != 0 || dy != 0) MoveCrosshairBy(dx, dy);
        if (dodge && Ui::Shown(crosshairs)) JumpToCrosshair();
        if (mustSlash && !isSlashing && Ui::Shown(crosshairs)) StartSlash();
    } else {
        Ui::Show(crosshairs, false);
        const float dx = in.Axis("Move Horizontal") * robotSpeed * dt;
        const float dy = in.Axis("Move Vertical") * robotSpeed * dt;
        // Slash writes the frog's position itself on each of its frames, so the sticks are ignored
        // while it runs.
        if ((dx != 0 || dy != 0) && !isSlashing) {
            // Only a move to the left dodges left: dx = 0 with dy = 3 still adds +DODGE_X_MOVE.
            const float extra = !dodge ? 0.0f : (dx < 0 ? -DODGE_X_MOVE : DODGE_X_MOVE);
            dodge = false;
            const Vector2 at = ScreenOf(transform().position());
            transform().SetPosition(ClampedScreenToWorld({at.x + dx + extra, at.y + dy}));
            RecordPosition();
        }
    }
}

void RobotFrog::CloseMouth(bool fireDown, ArmeEnum weapon) {
    const Actions in{player};
    if (in.Up("Fire") && !isBerserk) {
        Ui::Show(fingerTouch, false);
        Ui::Show(bouche, false);
        Ui::Show(dessusBouche, false);
        if (weapon == ArmeEnum::Arme_003) Ui::Show(flame, false);
    }
    // Catches a release that Update did not see, for instance while the menu was open. In berserk
    // the mouth and the flame belong to DemoAngerDestruction.
    if (!fireDown && !in.Held("Fire") && !isBerserk) {
        Ui::Show(bouche, false);
        Ui::Show(dessusBouche, false);
        if (weapon == ArmeEnum::Arme_003) Ui::Show(flame, false);
    }
}

void RobotFrog::FollowPointer(bool aim) {
    const Pointer pointer = ReadPointer();
    // A pointer on the interface, or a press that began there, is the interface's: the frog stays put.
    const bool overInterface = Helpers::IsPointerOverGameObject();
    if (engine::Input::GetMouseButtonDown(0)) pressOnInterface = overInterface;
    const bool ours = !overInterface && !(pressOnInterface && (pointer.held || engine::Input::GetMouseButtonUp(0)));
    // Cleared only after ours is computed, so the frame of the release still belongs to the
    // interface.
    if (!pointer.held) pressOnInterface = false;
    if (!ours) return;
    const Vector3 p = ClampedScreenToWorld(pointer.position);
    // A still pointer must not pull the frog back from where the sticks took it.
    if (pointer.moved) {
        if (aim) {
            if (crosshairs) {
                crosshairs->transform().SetPosition(p);
                Ui::Show(crosshairs, true);
            }
        } else {
            transform().SetPosition(p);
            if (crosshairs) crosshairs->transform().SetPosition(p);
            Ui::Show(crosshairs, false);
            currentXWorldPosition = p.x;
            currentYWorldPosition = p.y;
            currentXScreenPosition = pointer.position.x;
            currentYScreenPosition = pointer.position.y;
            if (flame) flame->transform().SetPosition(transform().position());
        }
    }
    if (pointer.held && !aim) transform().SetPosition(p);
}

void RobotFrog::HoldFire(bool aim, ArmeEnum weapon) {
    const Actions in{player};
    if (in.Held("Fire") && !aim) {
        Ui::Show(bouche, true);
        Ui::Show(dessusBouche, true);
        // munitionTimer runs on real time, so the timeScale test is what stops shots in a frozen
        // game. A berserk frog's shots come from its own sequence.
        if (munitionTimer >= Cadence() && engine::Time::timeScale > 0 && !isBerserk) {
            if (weapon != ArmeEnum::Arme_003) Ui::Show(flame, false);
            StartRoutine("Fire", Fire());
            munitionTimer = 0;
        }
    }
}

}  // namespace Korvane::Tessalon
