/*
 * Runs one enemy fly or boss from its first buzz to its fall. Update moves it and makes it shoot,
 * FixedUpdate drives the descent, and the contact callbacks start FrappeMouche, which lowers
 * ResistanceActuelle through TakeDamage. The killing hit launches AnimateFallingFly, while
 * KillSequence waits on CanBeDestroyed before it deactivates the object. The frame, physics and
 * contact callbacks share one lock across flies, and m_ShuttingDown turns late calls into no-ops.
 * SetScreenBounds must run before the fly wanders, because WanderStep clamps to its limits and
 * they start at zero.
 */
#include "game/level/Mouche.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/MenuState.h"
#include "game/core/base/SpeechBubble.h"
#include "game/level/AutoDestroy.h"
#include "game/player/Munition.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

using engine::Vector2;
using engine::Vector3;

namespace {
const std::string kBombePackante = "BombePackante";
const std::string kMunitionTag = "munition";
const std::string kPlayerTag = "Player";
const std::string kBackground = "Background";

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool Paused() {
    FlowState* flow = FlowState::Instance();
    // With no flow controller the game counts as running.
    return flow && flow->jeuEnPause;
}
}  // namespace

Mouche::KindValues Mouche::ValuesOf(MouchesEnum kind) {
    const int k = int(kind);
    KindValues v;
    // The enum constant's name decides what is a boss, so renaming a constant can change its
    // values here.
    v.isBoss = EnumName(kind).find("_Boss_") != std::string_view::npos;
    if (v.isBoss) {
        v.Vitesse = float(5 * k);
        // The clamp bites at both ends: value 4 would give 800 and is raised to 1000, value 12
        // would give 2400 and is cut to 2200.
        v.Resistance = float(std::clamp(200 * k, 1000, 2200));
        v.toxic = true;
        v.shootEveryFrames = 50;
    } else {
        // Ordinary kinds get slower and tougher as the value grows. Value 3 gives speed 5 and
        // resistance 7, is toxic and has no shooting interval.
        v.Vitesse = float(8 - k);
        v.Resistance = float(k + 4);
        v.toxic = k == 3 || k == 6;
        v.shootEveryFrames = (k == 2 || k == 4 || k == 5 || k == 6) ? 100 : 0;
    }
    return v;
}

std::mt19937& Mouche::_randomizer() {
    // One generator serves all flies and is seeded on first use. It is not thread-safe, so draws
    // belong under syncObj, as in Start and ShootingStep.
    static std::mt19937 generator(uint32_t(engine::Application::SeedFor({.multiplier = 2654435761u})));
    return generator;
}

std::recursive_mutex& Mouche::syncObj() {
    // Recursive, so a callback raised on the same thread while another one holds the lock does not
    // deadlock.
    static std::recursive_mutex lock;
    return lock;
}

bool Mouche::PackingBombExists() { return engine::Scene::Active().FindWithTag(kBombePackante) != nullptr; }

// ---- bounds ----

void Mouche::SetScreenBounds(engine::SceneObject*, engine::SceneObject*, engine::SceneObject*,
                             bool isDegagezLesMouchesStage) {
    std::lock_guard lock(syncObj());
    if (m_ShuttingDown) return;
    MenuState* ui = MenuState::Instance();
    if (ui) ui->SetUiLimitsForSprites();
    if (!camera) camera = Helpers::MainCamera();

    const engine::Rect safe = engine::Screen::safeArea();
    // Without a menu state the bars take no room, and the limits fall back to the edges of the
    // safe area.
    const float uiBarMinY = ui ? ui->uiBarScreenPointMinY : safe.yMax();
    const float glidyMaxY = ui ? ui->glidyScreenPointMaxY : safe.yMin();

    // The bounds may be asked for before Start has filled sr, hence the lookup.
    engine::SpriteRenderer* renderer = sr ? sr.get() : GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;

    engine::Camera* cam = camera.get();
    // Without a camera, pixels and world units are treated as the same thing.
    auto toScreen = [cam](Vector3 w) { return cam ? cam->WorldToScreenPoint(w) : w; };
    auto worldX = [cam](float sx) { return cam ? cam->ScreenToWorldPoint({sx, 0, 0}).x : sx; };
    auto worldY = [cam](float sy) { return cam ? cam->ScreenToWorldPoint({0, sy, 0}).y : sy; };

    const Vector2 size = renderer->bounds().size();
    const Vector3 origin = toScreen({0, 0, 0});
    // The picture's size in pixels is measured as the screen distance between the world origin and
    // a point one picture width, or height, away.
    const float w = Helpers::Distance2D(toScreen({size.x, 0, 0}), origin);
    const float h = Helpers::Distance2D(toScreen({0, size.y, 0}), origin);

    // A full picture width is kept free on each side besides the 30 pixels: a safe area from 0 to
    // 1000 with w 100 leaves 130 to 870.
    minX = worldX(safe.xMin() + 30 + w);
    maxX = worldX(safe.xMax() - 30 - w);
    // Lies two picture heights below the safe area. WanderStep clamps to this limit, so a higher
    // one would hold the fly in view and OnBecameInvisible could never mark it lost.
    minYclassicStage = worldY(safe.yMin() - 2 * h);
    minYisDegagezLesMouchesStage = worldY(glidyMaxY + h);
    // Bosses, and flies in this stage, are held between the frog's cloud and the interface bar, so
    // they do not leave at the bottom.
    if (isBoss || isDegagezLesMouchesStage) {
        minY = minYisDegagezLesMouchesStage;
        maxY = worldY(uiBarMinY - 30 - h / 2);
    } else {
        minY = minYclassicStage;
        maxY = worldY(safe.yMax() - h / 2);
    }
}

// ---- life cycle ----

void Mouche::Start() {
    std::lock_guard lock(syncObj());
    if (!camera) camera = Helpers::MainCamera();
    rigidbody = GetComponent<engine::Rigidbody2D>();
    collider = GetComponent<engine::Collider2D>();
    sr = GetComponent<engine::SpriteRenderer>();
    const char* idleName = isBoss ? BOSS_AUDIO_FILE : IDLE_AUDIO_FILE;
    // Sources are told apart by the name of their clip, so one without a clip cannot be matched
    // and is passed over.
    for (engine::AudioSource* source : sceneObject()->GetComponents<engine::AudioSource>()) {
        if (!source->clip) continue;
        if (source->clip->name() == TOUCHED_AUDIO_FILE)
            touchedaudioSource = source;
        else if (source->clip->name() == idleName)
            idleaudioSource = source;
    }
    // Depth doubles as a delay: a fly at z 100 starts to buzz after 2 seconds, one at z 0 at once.
    const float delay = transform().position().z / 50.0f;
    if (idleaudioSource) {
        if (delay > 0)
            StartRoutine("StartBuzz", StartBuzzAfter(delay));
        else
            idleaudioSource->Play();
    }
    moucheRndCounter = 0;
    // A table that already has the right size is kept. Otherwise it is filled with steps of -1, 0
    // or 1, which NextRnd hands out in turn.
    if (int(rndMvt.size()) != maxRndMvt) {
        rndMvt.resize(maxRndMvt);
        std::uniform_int_distribution<int> step(-1, 1);
        for (int& r : rndMvt) r = step(_randomizer());
    }
}

engine::Routine Mouche::StartBuzzAfter(float seconds) {
    if (idleaudioSource) idleaudioSource->Stop();
    co_await engine::WaitSeconds(seconds);
    // Checked again after the wait, since shutdown may have begun or the source may have gone in
    // the meantime.
    if (!m_ShuttingDown && idleaudioSource) idleaudioSource->Play();
}

void Mouche::Update() {
    std::lock_guard lock(syncObj());
    if (m_ShuttingDown) return;
    const bool paused = Paused();
    if (!isLost && !paused) {
        // Goes first because it clears isFileMouche on a fly the bomb takes, which FormationStep
        // then leaves alone.
        PackingBombStep();
        FormationStep();
        if (rigidbody) WanderStep();
        if (!isEaten && ResistanceActuelle > 0) ShootingStep();
    }
    // Stays outside the pause test so that the buzz can follow the pause. Only a paused source is
    // resumed; one that was stopped stays silent.
    if (engine::AudioSource* buzz = idleaudioSource.get()) {
        if (paused && buzz->isPlaying())
            buzz->Pause();
        else if (!paused && buzz->isPaused())
            buzz->UnPause();
    }
    if (TypeMouche != MouchesEnum::Mouche_Boss_007 && sr) {
        RobotFrog* frog = RobotFrog::Instance();
        if (frog) {
            // The pictures face left; mirrored, the fly faces right.
            const float frogX = frog->transform().position().x;
            const float x = transform().position().x;
            // Writes flipX only when the side changes; a frog at exactly the same x counts as
            // being on the right.
            if (sr->flipX && frogX < x)
                sr->flipX = false;
            else if (!sr->flipX && frogX >= x)
                sr->flipX = true;
        }
    }
}

void Mouche::FixedUpdate() {
    std::lock_guard lock(syncObj());
    if (m_ShuttingDown) return;
    // Settles the body type before DescentStep sets a velocity on that body.
    PackingBombStep();
    DescentStep();
}

void Mouche::OnApplicationQuit() { m_ShuttingDown = true; }
void Mouche::OnDestroy() { m_ShuttingDown = true; }

void Mouche::OnCloned(const engine::CloneMap& map) {
    // Copied references still point at the source object's parts. Each one is swapped for the
    // clone's counterpart here, so a new reference field needs a line too, or clones would act on
    // the source's effects.
    camera = camera.Remapped(map);
    rigidbody = rigidbody.Remapped(map);
    collider = collider.Remapped(map);
    sr = sr.Remapped(map);
    touchedaudioSource = touchedaudioSource.Remapped(map);
    idleaudioSource = idleaudioSource.Remapped(map);
    maleficeSR = maleficeSR.Remapped(map);
    for (auto* effect : {&fumeeMoucheAbattue, &fumeeToxique, &bulletDeMouche, &impactDeBalle, &impactDeFlammes,
                         &impactDeLaser, &impactDeSlash, &mortDeBoss})
        *effect = effect->Remapped(map);
}

// ---- movement ----

int Mouche::NextRnd() {
    // Until Start has filled the table the fly gets no random step.
    if (int(rndMvt.size()) != maxRndMvt) return 0;
    // moucheRndNumber shifts the fly's starting place, so flies with different numbers read
    // different entries at the same count: count 4 with number 10 reads entry 15 of a longer
    // table.
    int index = (moucheRndCounter + 1 + moucheRndNumber) % maxRndMvt;
    // In C++ the remainder of a negative sum is negative: -3 with a table of 10 becomes 7.
    if (index < 0) index += maxRndMvt;
    ++moucheRndCounter;
    return rndMvt[size_t(index)];
}

void Mouche::WanderStep() {
    // Each axis takes its own draw, so one step moves the counter on by two.
    const int rx = NextRnd();
    const int ry = NextRnd();
    FlowState* flow = FlowState::Instance();
    float dx, dy;
    if (flow && flow->isDegagezLesMouchesStage) {
        dx = engine::Time::fixedDeltaTime * float(rx) * 0.75f * Vitesse;
        dy = engine::Time::fixedDeltaTime * float(ry) * 0.75f * Vitesse;
    } else if (isBoss) {
        dx = engine::Time::deltaTime * float(rx) * Vitesse;
        dy = engine::Time::deltaTime * float(ry) * Vitesse;
    } else {
        // The sideways step grows with the enum value, with a factor of 11 for value 2, while the
        // vertical one follows Vitesse.
        dx = engine::Time::deltaTime * float(rx) * float(5 * int(TypeMouche) + 1);
        dy = engine::Time::deltaTime * float(ry) * Vitesse;
    }
    const Vector3 p = transform().position();
    transform().SetPosition(
        {engine::Mathf::Clamp(p.x + dx, minX, maxX), engine::Mathf::Clamp(p.y + dy, minY, maxY), p.z});
    // Starts the count over before it can grow without limit and overflow the sum in NextRnd.
    if (moucheRndCounter > maxClampCounter) moucheRndCounter = 0;
}

void Mouche::DescentStep() {
    if (isLost || !isActivated || !rigidbody) return;
    // A body already moving down keeps its velocity, so the speed is set once and not in each
    // physics step.
    if (rigidbody->velocity().y < 0) return;
    FlowState* flow = FlowState::Instance();
    if (flow && (flow->jeuEnPause || flow->isDegagezLesMouchesStage)) return;
    // Bosses only wander, formation flies follow their path, and a packing bomb pulls the flies
    // itself; a descent velocity would fight all three.
    if (isBoss || isFileMouche || PackingBombExists()) return;
    const float level = flow ? float(flow->level) : 0.0f;
    const float k = flow && flow->bossLevel ? 0.5f : 0.125f;
    // With Vitesse 5, level 8, k 0.125 and a step of 0.02 s this gives 6 * 0.02 * -25 = -3. The
    // upper limit of -0.1 keeps the result downward, so the velocity test above holds from then
    // on.
    const float v =
        engine::Mathf::Clamp((Vitesse + k * level) * engine::Time::fixedDeltaTime * -25.0f, -25000.0f, -0.1f);
    rigidbody->SetVelocity({0, v});
}

void Mouche::PackingBombStep() {
    // A falling fly is left out because the rotation reset below would undo the spin of
    // AnimateFallingFly.
    if (isLost || isEaten || isFalling || !rigidbody) return;
    const bool bomb = PackingBombExists();
    // An unrotated quaternion has w equal to 1, so another value means the fly has been turned and
    // must be set upright once the bomb is gone.
    const bool rotated = !(transform().localRotation().w == 1.0f);
    // Update and FixedUpdate both come through here; once the body type matches the bomb's
    // presence and the fly is upright, repeated calls change nothing.
    if (bomb && rigidbody->isKinematic()) {
        // The bomb's effector only pulls dynamic bodies; a fly it pulls out of formation never rejoins it.
        rigidbody->SetBodyType(engine::RigidbodyType2D::Dynamic);
        isFileMouche = false;
    } else if (!bomb && rigidbody->bodyType() == engine::RigidbodyType2D::Dynamic) {
        transform().SetLocalRotation(engine::Quaternion::identity());
        rigidbody->AddForce({0, -2});
        rigidbody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    } else if (!bomb && rotated) {
        transform().SetLocalRotation(engine::Quaternion::identity());
    }
}

void Mouche::FormationStep() {
    if (!isFileMouche || isEaten || ResistanceActuelle <= 0) return;
    // Moves on even frames only. Each move counts a single frame's time, so the factor 8 below
    // comes to about 4 world units a second.
    if (engine::Time::frameCount % 2 != 0) return;
    if (!fileIndiennePath || fileIndiennePath->empty() || PackingBombExists()) return;
    const std::vector<Vector3>& path = *fileIndiennePath;
    const int n = int(path.size());
    // destPoint is the end of the current segment, and 0 means none is chosen. With 18 points it
    // runs from 1 to 17 and then to 0; the next move picks 1 again, which puts the fly back at the
    // first point without flying there. A path of a single point never moves it.
    if (destPoint == 0 || distanceProgressCounter >= 1) {
        distanceProgressCounter = 0;
        destPoint = (destPoint + 1) % n;
        if (destPoint == 0) return;  // past the last point: start over from point 0 next time
        distanceACouvrir = Vector3::Distance(path[size_t(destPoint - 1)], path[size_t(destPoint)]);
    }
    // Progress is a share of the segment, so long and short segments are flown at the same speed:
    // 4 units at 0.02 s add 0.04 per move. Clamp01 stops an overshoot at the end point.
    if (destPoint > 0 && destPoint < n) {
        // Two equal points in a row make an empty segment: it is done at once.
        distanceProgressCounter += distanceACouvrir > 0 ? engine::Time::deltaTime / distanceACouvrir * 8 : 1.0f;
        transform().SetPosition(Vector3::Lerp(path[size_t(destPoint - 1)], path[size_t(destPoint)],
                                              engine::Mathf::Clamp01(distanceProgressCounter)));
    }
}

void Mouche::ShootingStep() {
    const KindValues values = ValuesOf(TypeMouche);
    // The zero test comes first, or the modulo would divide by zero for kinds that do not shoot.
    // The frame count is common to all flies, so those with the same interval come up in the same
    // frame.
    if (values.shootEveryFrames <= 0 || engine::Time::frameCount % values.shootEveryFrames != 0) return;
    // Draws -1 or 0 with equal chance, so about half of the occasions lead to a shot.
    std::uniform_int_distribution<int> draw(-1, 0);
    if (draw(_randomizer()) == 0) Shoot();
}

void Mouche::Shoot() {
    engine::SceneObject* bullet = bulletDeMouche.get();
    RobotFrog* frog = RobotFrog::Instance();
    if (!bullet || !frog) return;
    const Vector3 from = transform().position();
    Vector2 direction = (frog->transform().position() - from).xy().Normalized();
    // With the frog on the very same spot there is no direction to take, and the shot goes
    // straight down instead of hanging still.
    if (direction == Vector2{}) direction = {0, -1};
    engine::SceneObject* shot = engine::Scene::Instantiate(bullet, from, nullptr);
    if (!shot) return;
    // Its up direction points at the frog.
    shot->transform().SetEulerAngles({0, 0, std::atan2(-direction.x, direction.y) * engine::Rad2Deg});
    shot->SetActive(true);
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>())
        body->SetVelocity(direction * (Constantes::munitionSpeed / 3.0f));
    shot->AddComponent<AutoDestroy>()->seconds = 10.0f;
}

// ---- contacts ----

void Mouche::Restart(engine::SceneObject* effect) {
    if (!effect) return;
    // Activating an object that is already active changes nothing, so it is switched off first to
    // make the effect play again.
    effect->SetActive(false);
    effect->SetActive(true);
}

void Mouche::OnTriggerEnter2D(engine::Collider2D* other) {
    std::lock_guard lock(syncObj());
    if (m_ShuttingDown || !other || isEaten || ResistanceActuelle < 0) return;
    engine::SceneObject* obj = other->sceneObject();
    const bool isPlayer = obj->CompareTag(kPlayerTag);
    if (!obj->CompareTag(kMunitionTag) && !isPlayer) return;
    const std::string& name = obj->name();
    // The name only picks the effect to show. The damage comes from the Munition component in
    // FrappeMouche, so ammunition with another name still hurts.
    if (StartsWith(name, "bullet")) {
        if (impactDeBalle) impactDeBalle->transform().SetPosition(obj->transform().position());
        Restart(impactDeBalle.get());
    } else if (StartsWith(name, "laser")) {
        Restart(impactDeLaser.get());
    } else if (isPlayer) {
        if (impactDeSlash) impactDeSlash->transform().SetPosition(obj->transform().position());
        Restart(impactDeSlash.get());
    }
    StartRoutine("FrappeMouche", FrappeMouche(obj));
}

void Mouche::OnTriggerStay2D(engine::Collider2D* other) {
    std::lock_guard lock(syncObj());
    if (m_ShuttingDown || !other) return;
    engine::SceneObject* obj = other->sceneObject();
    // Contact is reported for as long as it lasts; accepting only every third frame number thins
    // out the damage.
    if (obj->name() != "rouedentee" || engine::Time::frameCount % 3 != 0) return;
    if (impactDeBalle) impactDeBalle->transform().SetPosition(obj->transform().position());
    StartRoutine("FrappeMouche", FrappeMouche(obj));
    Restart(impactDeBalle.get());
    if (RobotFrog* frog = RobotFrog::Instance()) frog->VibrateMedium(0.2f);
}

void Mouche::OnParticleCollision(engine::SceneObject* other) {
    std::lock_guard lock(syncObj());
    if (m_ShuttingDown || !other) return;
    if (!other->CompareTag(kMunitionTag) || engine::Time::frameCount % 3 != 0) return;
    // The name is read before the hit, because FrappeMouche may destroy the object.
    const bool flame = StartsWith(other->name(), "flame");
    StartRoutine("FrappeMouche", FrappeMouche(other));
    if (flame) Restart(impactDeFlammes.get());
}

void Mouche::OnBecameInvisible() {
    std::lock_guard lock(syncObj());
    if (m_ShuttingDown) return;
    try {
        // A boss is never lost, and a fly that is already lost or eaten keeps the state it has.
        if (isLost || isEaten || isBoss) return;
        FlowState* flow = FlowState::Instance();
        if (!flow || flow->jeuEnPause) return;
        const float screenY = Helpers::WorldToScreenPosition2D(transform().position()).y;
        // Only leaving through the bottom loses the fly; one that slips out at the top or the
        // sides stays in play.
        if (screenY < engine::Screen::safeArea().yMin()) {
            if (idleaudioSource) idleaudioSource->Stop();
            isLost = true;
            SetEnabled(false);
        }
    } catch (const std::exception& e) {
        // The level must still be able to end.
        engine::Log::Error("Mouche", "Exception dans Mouche " + name() + ": " + e.what());
        isLost = true;
        SetEnabled(false);
    }
}

// ---- damage ----

void Mouche::TakeDamage(int damage) {
    if (m_ShuttingDown) return;
    const bool wasAlive = ResistanceActuelle > 0;
    ResistanceActuelle -= float(damage);
    // Only the hit that kills starts the fall; later hits on a dead fly change nothing else.
    if (wasAlive && ResistanceActuelle <= 0) {
        // Switched off at once so that shots no longer hit the falling fly.
        if (collider) collider->SetEnabled(false);
        if (fumeeMoucheAbattue) fumeeMoucheAbattue->SetActive(true);
        if (toxic && !isBoss && fumeeToxique) fumeeToxique->SetActive(true);
        if (isBoss) {
            // The slow motion lasts through the boss's fall, until KillSequence sets the scale
            // back to 1.
            engine::Time::timeScale = 0.5f;
            if (mortDeBoss) mortDeBoss->SetActive(true);
        }
        // This routine clears CanBeDestroyed, which holds KillSequence back until the fall is
        // over.
        if (sceneObject()->activeInHierarchy()) StartRoutine("AnimateFallingFly", AnimateFallingFly());
    }
    if (sceneObject()->activeInHierarchy()) StartRoutine(Constantes::PlayProut, PlayProut());
}

engine::Routine Mouche::FrappeMouche(engine::Ref<engine::SceneObject> other) {
    // A dead fly ignores further hits, so KillSequence runs and the kill is counted once.
    if (m_ShuttingDown || !other || ResistanceActuelle <= 0) co_return;
    Munition* munition = other->GetComponent<Munition>();
    // Nothing harmful; a disabled one is the frog's slash outside a slash: touching the frog hurts no fly.
    if (!munition || !munition->enabled()) co_return;
    const int force = munition->Force;
    const bool traverse = munition->Traverse;
    // Progress is capped at what the boss has left: a hit of 50 on a boss with 30 counts 30. It
    // must come before TakeDamage, which lowers that value.
    if (isBoss)
        if (MenuState* ui = MenuState::Instance())
            ui->ProgressOnRoad(ResistanceActuelle > float(force) ? force : int(ResistanceActuelle));
    TakeDamage(force);
    // Stops an earlier flash first, or it would turn the fly white again in the middle of the new
    // one.
    StopRoutine("Rougir");
    StartRoutine("Rougir", Rougir());
    // Ammunition with Traverse set survives the hit and can strike other flies.
    if (!traverse) engine::Scene::Destroy(other.get());
    if (ResistanceActuelle <= 0) co_await KillSequence();
}

engine::Routine Mouche::ToucheeParUneBombe(Vector3 bombWorldPosition) {
    if (m_ShuttingDown || ResistanceActuelle <= 0) co_return;
    // Measured to the fly's centre; a fly exactly on the radius is still hit.
    if (Helpers::Distance2D(transform().position(), bombWorldPosition) > Constantes::BOMB_RANGE_RADIUS_IN_WORLD_SIZE)
        co_return;
    // Same cap as in FrappeMouche, so that progress never exceeds the resistance left.
    if (isBoss)
        if (MenuState* ui = MenuState::Instance())
            ui->ProgressOnRoad(ResistanceActuelle > float(Constantes::DEGATS_DE_BOMBE) ? Constantes::DEGATS_DE_BOMBE
                                                                                       : int(ResistanceActuelle));
    TakeDamage(Constantes::DEGATS_DE_BOMBE);
    StopRoutine("Rougir");
    StartRoutine("Rougir", Rougir());
    if (ResistanceActuelle <= 0) co_await KillSequence();
}

engine::Routine Mouche::KillSequence() {
    FlowState* flow = FlowState::Instance();
    if (flow) {
        // This stage counts flies one by one; elsewhere a kill adds the starting resistance, so a
        // fly that began with 7 adds 7.
        if (!isBoss && flow->isDegagezLesMouchesStage) {
            flow->killedOpponents += 1;
            if (MenuState* ui = MenuState::Instance()) ui->ProgressOnRoad(1);
        } else {
            flow->killedOpponents += int(ResistanceInitiale);
        }
    }
    if (isBoss) {
        SpeechBubble::Say(Constantes::BULLE_BD_HASTA_LA_VISTA);
    } else {
        // An ordinary fly counts as eaten as soon as it dies, a boss only after its fall.
        isEaten = true;
    }
    if (idleaudioSource) idleaudioSource->Stop();
    while (!CanBeDestroyed) co_await engine::NextFrame();
    if (isBoss) {
        isEaten = true;
        engine::Time::timeScale = 1.0f;
    }
    sceneObject()->SetActive(false);
}

engine::Routine Mouche::AnimateFallingFly() {
    if (m_ShuttingDown) co_return;
    CanBeDestroyed = false;
    isFalling = true;
    if (rigidbody) rigidbody->SetVelocity({0, 0});
    // Compared with a counter that roughly follows game time in seconds, so a toxic fly lingers
    // three times as long as an ordinary one.
    const float limit = isBoss ? 4.0f : (toxic ? 15.0f : 5.0f);
    float counter = 0;
    while (counter < limit) {
        transform().Rotate(0, 0, 60);
        // Each pass shrinks what the last one left, so after 20 passes about 36 percent of the
        // size remains; six passes make a full turn.
        transform().SetLocalScale(transform().localScale() * 0.95f);
        while (Paused()) co_await engine::NextFrame();
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
        // A pass waits for three frame ends, so the latest frame's time is counted three times.
        counter += 3.0f * engine::Time::deltaTime;
        // Behind the scene's foreground once it has fallen a while; toxic flies stay in front with their smoke.
        if (counter >= 1 && !toxic && sr && sr->sortingLayerName() != kBackground) {
            sr->SetSortingLayerName(kBackground);
            sr->SetSortingOrder(1);
        }
    }
    // Releases the wait in KillSequence, which then deactivates the object.
    CanBeDestroyed = true;
}

engine::Routine Mouche::Rougir() {
    if (m_ShuttingDown) co_return;
    if (sr) sr->color = engine::Color::red();
    if (maleficeSR) maleficeSR->color = engine::Color::red();
    // Keeps the red for three frame ends before the colours go back to white.
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    if (sr) sr->color = engine::Color::white();
    if (maleficeSR) maleficeSR->color = engine::Color::white();
}

engine::Routine Mouche::PlayProut() {
    if (m_ShuttingDown) co_return;
    // Nothing here waits; it is a routine only because TakeDamage starts it through StartRoutine.
    if (touchedaudioSource) touchedaudioSource->Play();
    co_return;
}

}  // namespace Korvane::Tessalon
