// The frog's start-up, its place on the screen, its colours and its life; the frame handler is in
// RobotFrogControls.cpp, the shot in RobotFrogFire.cpp, the hits in RobotFrogCollisions.cpp, the slash in
// RobotFrogSlash.cpp, the sounds in RobotFrogSounds.cpp, the vibrations in RobotFrogVibration.cpp.
#include "game/player/RobotFrog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/MenuState.h"
#include "game/core/base/Ui.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/Munition.h"
#include "game/resources/AssetsLoadingHelper.h"

namespace Korvane::Tessalon {

namespace {
using engine::Vector2;
using engine::Vector3;

constexpr float kScreenMargin = 30;  // pixels kept clear on the left, right and top edges
}  // namespace

// Built on the first call and shared by all later ones, so every draw continues one sequence.
std::mt19937& RobotFrog::_randomizer() {
    static std::mt19937 generator(engine::Application::SeedFor(0xF406u));
    return generator;
}

// Types without a case of their own, Arme_001 among them, bring 20.
int RobotFrog::LoadQuantity(ArmeEnum type) {
    switch (type) {
        case ArmeEnum::Arme_002:
            return Constantes::ARME002_LOAD_QTY;
        case ArmeEnum::Arme_003:
            return Constantes::ARME003_LOAD_QTY;
        case ArmeEnum::Arme_004:
            return Constantes::ARME004_LOAD_QTY;
        case ArmeEnum::Arme_005:
            return Constantes::ARME005_LOAD_QTY;
        case ArmeEnum::Arme_006:
            return Constantes::ARME006_LOAD_QTY;
        case ArmeEnum::Arme_BombPackante:
            return Constantes::ARMEBOMBPACKANTE_LOAD_QTY;
        default:
            return 20;
    }
}

void RobotFrog::Awake() { player = engine::InputManager::GetPlayer(playerId); }

// The name matters: StopRoutinesButStartUp looks the routine up by it.
void RobotFrog::Start() { StartRoutine("StartUp", StartUp()); }

// Leaves the frog where it is when the spot, the body or its sprite is missing, or when the scale
// is not positive, since the scale is divided by below.
void RobotFrog::StandOnMenu() {
    engine::RectTransform* spot = menuSpot.get();
    engine::SpriteRenderer* body = flyingfrogSR.get();
    const float scale = transform().localScale().x;
    if (!spot || !body || !body->sprite || scale <= 0) return;
    menuStandSafeArea_ = engine::Screen::safeArea();
    // The body grows about the frog's origin: its half size and its centre's offset, on the screen, at the fury's
    // size.
    const engine::Rect world = body->bounds();
    const Vector2 lo = ScreenOf({world.xMin(), world.yMin(), 0}), hi = ScreenOf({world.xMax(), world.yMax(), 0});
    const Vector2 origin = ScreenOf(transform().position());
    // With a kingsize twice the present scale, grow is 2: a body now 100 pixels wide gets a half
    // width of 100.
    const float grow = Constantes::kingsize.x / scale;
    const Vector2 half{(hi.x - lo.x) / 2 * grow, (hi.y - lo.y) / 2 * grow};
    // The transform places the origin, not the body's centre, so this distance is taken off again
    // when the position is set.
    const Vector2 offset{((lo.x + hi.x) / 2 - origin.x) * grow, ((lo.y + hi.y) / 2 - origin.y) * grow};
    const engine::Rect area = spot->screenRect();
    const engine::Rect safe = engine::Screen::safeArea();
    float centreX = area.xMin() + half.x;
    centreX = std::min(centreX, safe.xMax() - kScreenMargin - half.x);
    // The left limit is applied last, so it wins when the body is too wide for both margins.
    centreX = std::max(centreX, safe.xMin() + kScreenMargin + half.x);
    const Vector3 at =
        Helpers::ScreenToWorldPosition2D(Vector3{centreX - offset.x, area.yMin() + half.y - offset.y, 0});
    transform().SetPosition({at.x, at.y, 0});
}

engine::Routine RobotFrog::StartUp() {
    std::unique_lock lock(syncLock);
    if (!player || player->id != playerId) player = engine::InputManager::GetPlayer(playerId);  // set after Awake
    camera = Helpers::MainCamera();
    rigidbody = GetComponent<engine::Rigidbody2D>();
    collider = GetComponent<engine::Collider2D>();
    if (!detecteurBombe) detecteurBombe = GetComponent<DetecteurBombe>();
    SetFrogTrueColor();
    Ui::Show(roueDentee, false);
    isRoueDenteeVisible = false;
    // Done before the wait below, so the frog already has its place while the assets load.
    ReturnToRest();

    co_await engine::WaitUntil([] {
        AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
        FlowState* flow = FlowState::Instance();
        return loader && loader->isInitialized && flow && flow->isInitialized;
    });

    // The slash's munition sits on the frog's own object and starts disabled.
    slashSaber = sceneObject()->AddComponent<Munition>();
    slashSaber->Force = 5;
    slashSaber->Traverse = true;
    slashSaber->SetEnabled(false);

    co_await LoadSounds();

    if (engine::SceneObject* impact = impactDeBalleDoNotUse.get()) {
        impactDeBalle = engine::Scene::Instantiate(impact);
        if (impactDeBalle) impactDeBalle->DontDestroyOnLoad();
    }
    // This runs inside the StartUp routine itself, which is why the stop it triggers has to spare
    // that name.
    ReinitFrog();
    for (auto* obj : {flame.get(), bullet.get(), laser.get()})
        if (obj) obj->DontDestroyOnLoad();
    munitionVelocity = {0, Constantes::munitionSpeed};
    munitionLaserVelocity = {0, Constantes::munitionLaserSpeed};
    Ui::OnClick(uiBtnBarreFureur, this, &RobotFrog::uiBtnBarreFureur_onClick);
    // Set last, after the sounds, the impact copy, the bounds and the fury button's handler are in
    // place.
    isInitialized = true;
}

// Takes a default place first, for example pixel (750, 100) for a safe area of 1000 by 800, which
// stays if StandOnMenu cannot do its work. Recording comes last, so it holds whichever place won.
void RobotFrog::ReturnToRest() {
    const engine::Rect safe = engine::Screen::safeArea();
    const Vector3 start = Helpers::ScreenToWorldPosition2D(Vector3{0.75f * safe.width, 0.125f * safe.height, 0});
    transform().SetPosition({start.x, start.y, 0});
    StandOnMenu();  // beside the menu's buttons once its pictures can tell where they leave room
    RecordPosition();
}

// The bounds are for the frog's origin in screen pixels. Without a MenuState, just the safe area
// and its margins count.
void RobotFrog::SetScreenBounds() {
    const engine::Rect safe = engine::Screen::safeArea();
    minX = safe.xMin() + kScreenMargin;
    maxX = safe.xMax() - kScreenMargin;
    minY = safe.yMin();
    maxY = safe.yMax() - kScreenMargin;

    // The whole frog on its cloud stays in the field: off the top bar, the tutorial's box and the side columns.
    MenuState* ui = MenuState::Instance();
    if (!ui) return;
    ui->SetUiLimitsForSprites();
    const engine::Rect body = BodyScreenExtents();
    // The extents are relative to the origin, so xMin is zero or negative: a field starting at 200
    // with a body reaching 40 to the left gives 240.
    minX = std::max(minX, ui->uiFieldScreenPointMinX - body.xMin());
    maxX = std::min(maxX, ui->uiFieldScreenPointMaxX - body.xMax());
    // The bottom stays the safe area's edge: the frog's band there is the game's own difficulty.
    maxY = std::min(maxY, ui->uiFieldScreenPointMaxY - body.yMax());
    // A field narrower than the frog keeps it centred in what there is.
    if (minX > maxX) minX = maxX = (minX + maxX) / 2;
    // Crossed limits meet in the middle, 600 and 500 both becoming 550, because std::clamp in
    // ClampedScreenToWorld needs a minimum that is not above the maximum.
    if (minY > maxY) minY = maxY = (minY + maxY) / 2;
}

engine::Rect RobotFrog::BodyScreenExtents() const {
    // Relative to the frog's own screen point: the body and the cloud under it.
    const Vector2 origin = ScreenOf(transform().position());
    // Starting from zero keeps the origin inside the box, and a frog without any sprite gets an
    // empty one.
    float left = 0, bottom = 0, right = 0, top = 0;
    const engine::SceneObject* cloud = sceneObject()->FindChild(kCloudChild);
    for (const engine::SpriteRenderer* sr :
         {flyingfrogSR.get(), cloud ? cloud->GetComponent<engine::SpriteRenderer>() : nullptr}) {
        if (!sr || !sr->sprite) continue;
        const engine::Rect world = sr->bounds();
        const Vector2 a = ScreenOf({world.xMin(), world.yMin(), 0}) - origin;
        const Vector2 b = ScreenOf({world.xMax(), world.yMax(), 0}) - origin;
        // Both corners go into each minimum and maximum, so the result does not depend on which
        // corner lands lower or further left on the screen.
        left = std::min({left, a.x, b.x});
        right = std::max({right, a.x, b.x});
        bottom = std::min({bottom, a.y, b.y});
        top = std::max({top, a.y, b.y});
    }
    return {left, bottom, right - left, top - bottom};
}

Vector2 RobotFrog::ScreenOf(Vector3 world) {
    const Vector3 s = Helpers::WorldToScreenPosition2D(world);
    return {s.x, s.y};
}

// Uses the limits from the last SetScreenBounds call, so they must be refreshed when the safe area
// or the field changes. The result lies on the z = 0 plane.
Vector3 RobotFrog::ClampedScreenToWorld(Vector2 screen) const {
    const Vector3 w = Helpers::ScreenToWorldPosition2D(
        Vector3{std::clamp(screen.x, minX, maxX), std::clamp(screen.y, minY, maxY), 0});
    return {w.x, w.y, 0};
}

// Takes a step in screen pixels. A hidden crosshair first appears at the frog, so the step counts
// from there and not from where it was last seen.
void RobotFrog::MoveCrosshairBy(float dx, float dy) {
    engine::SceneObject* cross = crosshairs.get();
    if (!cross) return;
    if (!cross->activeSelf()) {
        cross->transform().SetPosition(transform().position());
        cross->SetActive(true);
    }
    const Vector2 at = ScreenOf(cross->transform().position());
    // Clamping at each step means that pushing against an edge builds up no excess to undo on the
    // way back.
    cross->transform().SetPosition(ClampedScreenToWorld({at.x + dx, at.y + dy}));
}

// The dodge ends even without a crosshair, in which case the frog stays put. The move precedes the
// mini frogs' step because they become turrets where the frog lands.
void RobotFrog::JumpToCrosshair() {
    if (crosshairs) transform().SetPosition(crosshairs->transform().position());
    dodge = false;
    LeaveMiniFrogsAsTurrets();
}

void RobotFrog::SetLife(float life) {
    // The counter keeps the raw value and just the bar is clamped: a life of -0.2 is stored as it
    // is and shows an empty bar.
    vieCounter = life;
    if (BarreDeVie) BarreDeVie->fillAmount = std::clamp(vieCounter, 0.0f, 1.0f);
}

void RobotFrog::StopRoutinesButStartUp() {
    // Once start-up has finished, every routine can go. While it runs, the four named below are
    // stopped and others carry on.
    if (!IsRoutineRunning("StartUp")) return StopAllRoutines();
    for (const char* r : {"Fire", "Slash", "Rougir", "DemoAngerDestruction"}) StopRoutine(r);
}

void RobotFrog::ReinitFrog() {
    std::lock_guard lock(syncLock);
    FlowState* flow = FlowState::Instance();
    // In the tutorial no routine is stopped here; the resets below still happen.
    if (!flow || !flow->tutorialMode) {
        // A released fury outlives the pause; every level start clears it before coming here.
        if (isBerserk)
            for (const char* r : {"Fire", "Slash"}) StopRoutine(r);
        else
            StopRoutinesButStartUp();
    }
    malade = false;
    Ui::Show(bouche, false);
    Ui::Show(dessusBouche, false);
    Ui::Show(fingerTouch, false);
    // Measured afresh on each call, as the safe area, the field and the body's size all enter into
    // the bounds.
    SetScreenBounds();
    RecordPosition();
    if (player) player->StopVibration();
}

// Keeps the world and screen coordinates in step with the transform. Code that moves the frog has
// to call this afterwards, or the recorded column and the flame stay behind.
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

// Sets the tint of the body, both mouth layers and the belly mask together; missing layers are
// skipped.
void RobotFrog::SetFrogColor(engine::Color color) {
    for (auto* sr : {flyingfrogSR.get(), boucheSR.get(), bouche_dessusSR.get(), ventre_maskSR.get()})
        if (sr) sr->color = color;
}

void RobotFrog::SetFrogTrueColor() { SetFrogColor(engine::Color{0, 1, 0, 1}); }

// Stopping the old run first gives a new hit its full three red frames; otherwise the earlier run
// would restore the colour too soon.
void RobotFrog::RestartRougir() {
    StopRoutine("Rougir");
    StartRoutine("Rougir", Rougir());
}

engine::Routine RobotFrog::Rougir() {
    if (m_ShuttingDown) co_return;
    SetFrogColor(engine::Color{1, 0, 0, 1});
    // Counted in frames, not seconds: about 0.05 s at 60 frames per second.
    for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame();
    // The berserk flag is read after the wait, so a change during the red frames still leads to
    // the right colour.
    SetFrogColor(isBerserk ? engine::Color{1, 1, 1, 1} : engine::Color{0, 1, 0, 1});
}

}  // namespace Korvane::Tessalon
