/*
 * Plays the levels by overriding input axes and actions, the way a held stick or a pressed button
 * would act. Each Update first ends the last press, lets go of everything when there is no level
 * to play, and otherwise plans one move and offers presses in order of urgency. Only one press can
 * be pending at a time, so that order is also the priority. The target, its last position and the
 * last values sent to the input are kept between frames. Distances are in screen pixels with y
 * growing upward, except in the jump test, which works in world units.
 */
#include "game/player/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/automation/Automation.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Options.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/MenuState.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/level/Mouche.h"
#include "game/player/Bombe.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kMoveX = "Move Horizontal";
constexpr const char* kMoveY = "Move Vertical";
constexpr const char* kFire = "Fire";

Vector2 Screen(Vector3 world) {
    const Vector3 s = Helpers::WorldToScreenPosition2D(world);
    return {s.x, s.y};
}

// Screen pixels per world unit through the main camera.
float PixelsPerUnit() {
    engine::Camera* camera = Helpers::MainCamera();
    return camera ? camera->PixelsPerUnit(engine::Screen::height) : 1.0f;
}

// An object without a body counts as standing still, so BulletThreat ignores such a bullet while
// it is above the frog.
Vector2 ScreenVelocity(const engine::SceneObject* obj) {
    auto* body = obj->GetComponent<engine::Rigidbody2D>();
    return body ? body->velocity() * PixelsPerUnit() : Vector2{};
}

// Null counts as not alive, so the result of a reference's get() can be passed straight in.
bool Alive(const Mouche* fly) {
    return fly && fly->sceneObject()->activeInHierarchy() && fly->isActivated && !fly->isEaten && !fly->isLost;
}

// Changes best only for a pickup closer than bestDistance, so calls for different pickup types can
// share one running minimum.
template <class Pickup>
void Nearer(Vector2 frog, float reachY, Vector2& best, float& bestDistance) {
    for (Pickup* pickup : engine::Scene::Active().FindObjectsOfType<Pickup>()) {
        const Vector2 at = Screen(pickup->transform().position());
        if (at.y > reachY) continue;
        const float d = (at - frog).Magnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
        }
    }
}

}  // namespace

void AutoPlayer::AddFlags(engine::Options& options) {
    options.Add({FLAG, "", "a built-in player plays the levels (with --level N to start one at once)"});
}

AutoPlayer* AutoPlayer::StartIfRequested(const engine::Options& options) {
    if (!options.Has(FLAG)) return nullptr;
    engine::SceneObject* obj = engine::SceneObject::Create("AutoPlayer");
    obj->DontDestroyOnLoad();
    // Scripts hand the controls back and forth: {"cmd":"autoplay","on":false} lets them use the menus undisturbed.
    engine::Automation::Get().AddModule([](engine::Automation& a) {
        a.Register("autoplay", [](const engine::Json& c) {
            if (!c.contains("on") || !c["on"].is_boolean())
                throw engine::AutomationError("\"on\" must be true or false");
            // Looked up on each command instead of captured, because the player may have been
            // destroyed since the command was registered.
            auto* player = engine::Scene::Active().FindObjectOfType<AutoPlayer>(true);
            if (!player) throw engine::AutomationError("the built-in player is gone");
            player->SetEnabled(c["on"].get<bool>());
            return engine::Json{{"on", player->enabled()}};
        });
    });
    return obj->AddComponent<AutoPlayer>();
}

void AutoPlayer::Update() {
    // Comes before anything that may press: a press still pending makes Tap drop every other one.
    ReleaseTaps();
    FlowState* flow = FlowState::Instance();
    RobotFrog* frog = RobotFrog::Instance();
    MenuState* ui = MenuState::Instance();
    const bool menu = ui && ui->isMenuOpen;
    // Without this the last direction and the held fire would stay in force behind an open menu.
    if (!flow || !flow->isInitialized || !frog || !frog->isInitialized || menu) {
        Release();
        endClock_ = 0;
        return;
    }
    // Tested before the pause, so a finished level is still left when the time scale is 0.
    if (flow->niveauTermine) {
        SetAxes(0, 0);
        SetFire(false);
        target_ = {};
        PressOnAfterTheLevel();
        return;
    }
    endClock_ = 0;
    if (flow->jeuEnPause || engine::Time::timeScale == 0) {
        Release();
        return;
    }

    // The floor keeps the drift in PlanMoves from being divided by zero.
    const float dt = std::max(engine::Time::unscaledDeltaTime, 1e-4f);
    const Vector2 at = Screen(frog->transform().position());
    const Plan plan = PlanMoves(at, dt);
    float ax = 0, ay = 0;
    // A dodge replaces the planned move, height included, but firing goes on.
    if (plan.dodge != 0) {
        ax = plan.dodge;
    } else if (plan.move) {
        // Full speed far away, and no overshoot on the last frames.
        const float step = std::max(frog->robotSpeed * dt, 1.0f);
        const Vector2 d = plan.to - at;
        // With a step of 10 pixels a frame, 25 pixels away gives full speed, 5 gives half and 2
        // gives none. The dead zone of 3 pixels stops the frog from trembling around its goal.
        ax = std::fabs(d.x) < 3 ? 0 : std::clamp(d.x / step, -1.0f, 1.0f);
        ay = std::fabs(d.y) < 3 ? 0 : std::clamp(d.y / step, -1.0f, 1.0f);
    }
    SetAxes(ax, ay);
    SetFire(plan.fire);
    // From here on the first press accepted wins the frame: jump, then fury, bonus, gun and bomb.
    // A dropped jump, fury or bonus is tested again next frame, while a dropped gun or bomb waits
    // for the next weapon check.
    if (TimeToJump()) Tap("Jump");
    if (frog->BarreDeFureur && frog->BarreDeFureur->fillAmount == 1.0f && !frog->isBerserk) Tap("Fury");
    MaybeUseBonus(at);

    weaponClock_ += dt;
    if (weaponClock_ >= weaponCheckPeriod) {
        weaponClock_ = 0;
        ChooseGun();
        MaybeBomb(at);
    }
}

// Later choices overwrite earlier ones: the aim at a fly, then the saw wheel's height, then a
// pickup. Firing at the fly stays on during a detour to a pickup.
AutoPlayer::Plan AutoPlayer::PlanMoves(Vector2 frog, float dt) {
    RobotFrog* robot = RobotFrog::Instance();
    // Keeps the band from turning upside down, since std::clamp needs its low bound not above its
    // high one.
    const float bandLow = robot->minY, bandHigh = std::max(robot->maxY, robot->minY);
    const float cruiseY = bandLow + cruiseHeight * (bandHigh - bandLow);
    const float h = float(engine::Screen::height);
    Plan plan;
    FlowState* flow = FlowState::Instance();
    // Behind the glass shield the flies' bullets do no harm: no need to leave the target.
    plan.dodge = flow->bonus2Activebouclierantibombe ? 0.0f : BulletThreat(frog);

    Mouche* fly = ChooseTarget(frog);
    Vector2 flyAt{};
    if (fly) {
        flyAt = Screen(fly->transform().position());
        // The fly's drift, measured over the last frame, and the shot's travel time give the lead.
        const Vector2 drift = targetSeen_ ? (flyAt - targetLast_) / dt : Vector2{};
        // Stored only after the drift has been taken from the old position.
        targetLast_ = flyAt;
        targetSeen_ = true;
        const float shotSpeed = std::max(robot->munitionVelocity.y * PixelsPerUnit(), 1.0f);
        const float travel = std::max(flyAt.y - frog.y, 0.0f) / shotSpeed;
        // A fly 600 pixels up and a shot at 1200 pixels per second give 0.5 s of travel, so a
        // drift of 100 pixels per second aims 50 pixels ahead. The clamp keeps a sudden jump in
        // the fly's position from throwing the aim far off.
        plan.to = {flyAt.x + std::clamp(drift.x, -2000.0f, 2000.0f) * travel, cruiseY};
        // The saw wheel cuts what it touches: rise into the lowest fly, within the lower part of the band.
        if (flow->bonus3Activerouedentee)
            plan.to = {flyAt.x, std::clamp(flyAt.y, bandLow, bandLow + sawReach * (bandHigh - bandLow))};
        plan.move = true;
        plan.fire = true;
    } else {
        // Forgets the old position, so the next fly starts without a drift.
        targetSeen_ = false;
        plan.to = {frog.x, cruiseY};
        plan.move = true;
    }

    // A pickup close to the frog is worth a detour unless a fly is about to get past.
    Vector2 pickup;
    const bool urgent = fly && flyAt.y < urgentHeight * h;
    if (!urgent && NearestPickup(frog, pickup)) {
        plan.to = {pickup.x, std::clamp(pickup.y, bandLow, bandHigh)};
        plan.move = true;
    }
    // Done last so that the lead and the pickup both stay within the frog's reach.
    plan.to.x = std::clamp(plan.to.x, robot->minX, robot->maxX);
    return plan;
}

// Picks the lowest live fly between the frog and the top of the screen, the one nearest to getting
// past, and remembers it in target_.
Mouche* AutoPlayer::ChooseTarget(Vector2 frog) {
    FlowState* flow = FlowState::Instance();
    const float top = float(engine::Screen::height);
    Mouche* current = target_.get();
    Mouche* best = nullptr;
    float bestY = std::numeric_limits<float>::max();
    for (const auto& ref : flow->Opponents) {
        Mouche* fly = ref.get();
        if (!Alive(fly)) continue;
        const Vector2 at = Screen(fly->transform().position());
        if (at.y > top || at.y < frog.y) continue;  // not in sight yet, or already past the muzzle
        if (at.y < bestY) {
            bestY = at.y;
            best = fly;
        }
    }
    // Stay on the current fly unless another one is clearly lower: switching costs the trip across.
    if (Alive(current) && best && best != current) {
        // On a screen 1000 pixels high, a current fly at 480 is kept against one at 400 but given
        // up for one at 350. A current fly already below the frog is given up at once.
        const float currentY = Screen(current->transform().position()).y;
        if (currentY >= frog.y && currentY - bestY < 0.1f * top) best = current;
    }
    // Otherwise the distance between two different flies would be taken for drift.
    if (best != current) targetSeen_ = false;
    target_ = best;
    return best;
}

// Gives 1 to go right, -1 to go left and 0 when no bullet threatens. Of the bullets due to cross
// the frog's height near it, the soonest decides.
float AutoPlayer::BulletThreat(Vector2 frog) {
    RobotFrog* robot = RobotFrog::Instance();
    // Without a margin the frog would hover on the edge of the danger, in and out each frame.
    const float width = dangerWidth + (dodging_ ? dodgeMargin : 0);
    // Starting at dangerTime makes soonest both the time limit and the running minimum.
    float side = 0, soonest = dangerTime;
    for (engine::SceneObject* bullet : engine::Scene::Active().FindAllWithTag("bulletDeMouche")) {
        const Vector2 at = Screen(bullet->transform().position());
        const Vector2 v = ScreenVelocity(bullet);
        const float dy = at.y - frog.y;
        float t = 0;
        if (dy > 0) {
            // A bullet above the frog that is not falling will not reach it.
            if (v.y >= 0) continue;
            t = dy / -v.y;
        } else if (dy < -width) {
            // A bullet less than width below the frog is not skipped: it keeps a time of 0 and
            // counts as an immediate threat.
            continue;
        }
        if (t > soonest) continue;
        // A bullet 300 pixels up, falling at 600 and drifting right at 100 pixels per second,
        // crosses after 0.5 s, 50 pixels right of where it is now.
        const float crossX = at.x + v.x * t;
        if (std::fabs(crossX - frog.x) > width) continue;
        soonest = t;
        // Away from where it crosses; the other way when a wall is in the way.
        side = crossX <= frog.x ? 1.0f : -1.0f;
        // If the lane is so narrow that both walls are near, the second test turns the frog right
        // again.
        if (side > 0 && frog.x > robot->maxX - width) side = -1;
        if (side < 0 && frog.x < robot->minX + width) side = 1;
    }
    // Read on the next frame to widen the danger zone while a dodge is under way.
    dodging_ = side != 0;
    return side;
}

// True once a bomb above or level with the frog, and overlapping it sideways, is close enough to
// arrive within the lead time. Stopped time gives no fall speed and so no jump.
bool AutoPlayer::TimeToJump() const {
    RobotFrog* frog = RobotFrog::Instance();
    engine::Collider2D* body = frog->collider.get();
    const float fall = Bombe::kFallSpeed * engine::Time::timeScale;  // world units per second of real time
    if (!body || !body->inWorld() || !frog->detecteurBombe || frog->detecteurBombe->isJumping || fall <= 0)
        return false;
    const float lead = jumpLeadFrames * std::max(engine::Time::unscaledDeltaTime, 1e-3f);
    const engine::Rect f = body->bounds();
    for (Bombe* bomb : engine::Scene::Active().FindObjectsOfType<Bombe>()) {
        auto* shape = bomb->GetComponent<engine::Collider2D>();
        if (!shape || !shape->inWorld()) continue;
        const engine::Rect b = shape->bounds();
        if (b.xMax() < f.xMin() || b.xMin() > f.xMax() || b.yMax() < f.yMin()) continue;  // beside, or gone by
        // With a lead of 0.06 s and a fall of 10 units per second, the jump starts at a gap of 0.6
        // units. A bomb already level with the frog has a negative gap and passes too.
        if (b.yMin() - f.yMax() <= lead * fall) return true;
    }
    return false;
}

// Leaves at untouched when it returns false.
bool AutoPlayer::NearestPickup(Vector2 frog, Vector2& at) const {
    const float reachY = pickupReach * float(engine::Screen::height);
    float best = std::numeric_limits<float>::max();
    Nearer<ArmeLoad>(frog, reachY, at, best);
    Nearer<Bonus>(frog, reachY, at, best);
    return best < std::numeric_limits<float>::max();
}

void AutoPlayer::ChooseGun() {
    MunitionsManager* arsenal = MunitionsManager::Instance();
    if (!arsenal || !arsenal->isInitialized) return;
    const ArmeEnum current = arsenal->CurrentWeapon ? arsenal->CurrentWeapon->TypeArme : ArmeEnum::Arme_001;
    // The fast gun first, then the laser, then the flame thrower; the basic gun takes over by itself when
    // the chosen one runs dry.
    const struct {
        ArmeEnum gun;
        int32_t count;
        const char* action;
    } order[] = {{ArmeEnum::Arme_002, arsenal->nbMunitions002, "Weapon2"},
                 {ArmeEnum::Arme_004, arsenal->nbMunitions004, "Weapon4"},
                 {ArmeEnum::Arme_003, arsenal->nbMunitions003, "Weapon3"}};
    for (const auto& choice : order) {
        if (choice.count <= 0) continue;
        // Returns even when no press is needed, so a stocked gun earlier in the list is never
        // passed over. If Tap drops the press, the current gun still differs at the next check and
        // the press is offered again.
        if (current != choice.gun) Tap(choice.action);
        return;
    }
}

void AutoPlayer::MaybeBomb(Vector2 frog) {
    MunitionsManager* arsenal = MunitionsManager::Instance();
    if (!arsenal || !arsenal->isInitialized || arsenal->nbMunitions005 <= 0 ||
        arsenal->chosenBombType != BombesEnum::EXPLOSIVE)
        return;
    // Without the crosshair a bomb lands a third of the screen above the frog; count the flies well inside
    // its reach there.
    const Vector2 land{frog.x, frog.y + engine::Screen::safeArea().height / 3.0f};
    // The range is in world units and is converted because the flies are compared in pixels.
    const float reach = 0.8f * Constantes::BOMB_RANGE_RADIUS_IN_WORLD_SIZE * PixelsPerUnit();
    int inReach = 0;
    for (const auto& ref : FlowState::Instance()->Opponents)
        if (Mouche* fly = ref.get(); Alive(fly) && (Screen(fly->transform().position()) - land).Magnitude() < reach)
            ++inReach;
    if (inReach >= bombWorthFlies) Tap("Bomb");
}

// Unlike ChooseTarget, this also counts flies below the frog.
int AutoPlayer::FliesInSight() const {
    const float top = float(engine::Screen::height);
    int n = 0;
    for (const auto& ref : FlowState::Instance()->Opponents)
        if (Mouche* fly = ref.get(); Alive(fly) && Screen(fly->transform().position()).y <= top) ++n;
    return n;
}

// Asks for at most one bonus a frame, the shield first. A branch that matches ends the chain even
// if its press is dropped, and the test simply runs again next frame.
void AutoPlayer::MaybeUseBonus(Vector2 frog) {
    FlowState* flow = FlowState::Instance();
    RobotFrog* robot = RobotFrog::Instance();
    const bool free = flow->trainingMode || flow->tutorialMode;
    // Training and tutorial ignore the stock, but a bonus that is still running is not asked for
    // again.
    auto ready = [&](int32_t stock, bool active) { return !active && (stock > 0 || free); };
    int bullets = 0;
    for (engine::SceneObject* bullet : engine::Scene::Active().FindAllWithTag("bulletDeMouche")) {
        const Vector2 at = Screen(bullet->transform().position());
        // Counts falling bullets above the frog within a quarter of the screen width on either
        // side: 250 pixels each way on a width of 1000.
        if (at.y > frog.y && ScreenVelocity(bullet).y < 0 && std::fabs(at.x - frog.x) < 0.25f * engine::Screen::width)
            ++bullets;
    }
    const bool bomb = !engine::Scene::Active().FindObjectsOfType<Bombe>().empty();
    const int flies = FliesInSight();
    // A bomb is fatal and bullets are not: the last shield is kept for bombs until life runs low.
    const bool bulletsCall = bullets >= threateningBullets && (robot->vieCounter < shieldLife || flow->nbBonus2 > 1);
    if (ready(flow->nbBonus2, flow->bonus2Activebouclierantibombe) && (bomb || bulletsCall))
        Tap("Bonus2");
    else if (ready(flow->nbBonus1, flow->bonus1Active) && flies >= crowdedFlies)
        Tap("Bonus1");
    else if (ready(flow->nbBonus4, flow->bonus4ActiveMiniFrogs) && flies >= denseFlies)
        Tap("Bonus4");
    else if (ready(flow->nbBonus3, flow->bonus3Activerouedentee) && !robot->isBerserk && flies >= denseFlies)
        Tap("Bonus3");
}

void AutoPlayer::PressOnAfterTheLevel() {
    FlowState* flow = FlowState::Instance();
    // The score display belongs to the level's timeline: let it finish, then leave the message a moment.
    if (flow->IsRoutineRunning(Constantes::DeroulerLeNiveau)) return;
    engine::Button* next = flow->uiBtnNextOrReload.get();
    engine::EventSystem* events = engine::EventSystem::current();
    if (!next || !next->sceneObject()->activeInHierarchy() || !next->IsInteractable() || !events ||
        events->currentSelectedGameObject() != next->sceneObject()) {
        // The button must stay usable and selected for the whole delay; a lapse starts the wait
        // over.
        endClock_ = 0;
        return;
    }
    endClock_ += engine::Time::unscaledDeltaTime;
    if (endClock_ < nextLevelDelay) return;
    // If the press does not move the game on, another full delay passes before the next one.
    endClock_ = 0;
    Tap("UISubmit");
}

// Sends an axis only when it changes, trusting axisX_ and axisY_ to match the input manager. An
// override set elsewhere would not be noticed until the wanted value changes.
void AutoPlayer::SetAxes(float x, float y) {
    auto& input = engine::InputManager::Get();
    if (x != axisX_) input.SetAxisOverride(kMoveX, x);
    if (y != axisY_) input.SetAxisOverride(kMoveY, y);
    axisX_ = x;
    axisY_ = y;
}

void AutoPlayer::SetFire(bool held) {
    if (held != fire_) engine::InputManager::Get().SetActionOverride(kFire, held);
    fire_ = held;
}

// A press asked for while another is pending is dropped, not queued, so callers must be ready to
// ask again.
void AutoPlayer::Tap(const std::string& action) {
    if (!tapped_.empty()) return;  // one press at a time: each lasts one frame
    engine::InputManager::Get().SetActionOverride(action, true);
    tapped_ = action;
}

void AutoPlayer::ReleaseTaps() {
    if (tapped_.empty()) return;
    engine::InputManager::Get().SetActionOverride(tapped_, false);
    tapped_.clear();
}

// Can run every frame while idle, since unchanged values are not sent again. Dropping the target
// keeps drift from being measured across the gap.
void AutoPlayer::Release() {
    ReleaseTaps();
    SetAxes(0, 0);
    SetFire(false);
    target_ = {};
    targetSeen_ = false;
}

}  // namespace Korvane::Tessalon
