/*
 * Builds the frog's bullet, laser and flame, then the weapons manager with its two bomb templates
 * and the links to its bar. Build opens the sprites bundle once and hands it, wrapped in Pictures,
 * to a builder for each weapon; sizes, forces and drawing orders come from WeaponsTuning. The
 * shots and bombs start from Template, which leaves them inactive, while MovingTrigger, Particles
 * and Blast add the parts that several of them share. The HUD must be filled before Build runs,
 * because its slot references are copied at that moment.
 */
#include "game/scene/WeaponsSceneBuilder.h"

#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/level/AutoDestroy.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/Explosion.h"
#include "game/player/LaserMunition.h"
#include "game/player/Munition.h"
#include "game/player/MunitionsManager.h"
#include "game/player/ParticleCollisionSender.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/scene/HudSceneBuilder.h"
#include "game/scene/WeaponsTuning.h"

namespace Korvane::Tessalon {

namespace {
using engine::Color;
using engine::SceneObject;
using T = WeaponsTuning;

// Looks pictures up in the bundle. A bundle that could not be opened gives null pictures, so the
// builders still make their objects, with empty renderers or untextured particles.
struct Pictures {
    std::shared_ptr<engine::AssetBundle> bundle;
    std::shared_ptr<engine::Sprite> Sprite(const std::string& name) const {
        // The type is written engine::Sprite because inside Pictures the bare name Sprite means
        // this method.
        return bundle ? bundle->LoadAsset<engine::Sprite>(name) : nullptr;
    }
    std::shared_ptr<engine::Texture> Texture(const std::string& name) const {
        return bundle ? bundle->LoadAsset<engine::Texture>(name) : nullptr;
    }
};

// Makes the inactive, lasting object that a weapon is built on. Force and traverse count only when
// harmful is true: the bombs pass false and get neither the tag nor a Munition.
SceneObject* Template(const std::string& name, bool harmful, int force, bool traverse) {
    SceneObject* obj = SceneObject::Create(name);
    obj->DontDestroyOnLoad();
    obj->SetActive(false);  // only its copies are shown
    if (harmful) {
        obj->SetTag("munition");
        auto* munition = obj->AddComponent<Munition>();
        munition->Force = force;
        munition->Traverse = traverse;
    }
    return obj;
}

// Gives a shot a kinematic body without gravity, so that game code moves it and not the physics
// forces, and a lifetime of 5 seconds. It adds no collider: the caller adds its own and marks it
// as a trigger.
void MovingTrigger(SceneObject* obj) {
    auto* body = obj->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    obj->AddComponent<AutoDestroy>()->seconds = T::shotLifetime;
}

// Settings common to the flame and the blasts. In world space, particles already emitted stay on
// their course when the emitter moves, so the jet trails behind a moving frog.
engine::ParticleSystem* Particles(SceneObject* obj, std::shared_ptr<engine::Texture> texture, int order) {
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    ps->texture = std::move(texture);
    ps->simulationSpace = engine::SimulationSpace::World;
    ps->SetSortingOrder(order);
    return ps;
}

// A one-shot blast part: everything at once, played each time its object is shown.
engine::ParticleSystem* Blast(SceneObject* parent, const std::string& name, std::shared_ptr<engine::Texture> texture,
                              int count, float lifetime, engine::FloatRange speed, engine::FloatRange size, Color from,
                              Color to, int order) {
    SceneObject* obj = SceneObject::Create(name, parent);
    obj->SetActive(false);
    auto* ps = Particles(obj, std::move(texture), order);
    ps->looping = false;
    ps->duration = lifetime;
    ps->maxParticles = count;
    // Lifetimes spread over the last 30 percent, so the particles do not all vanish together: 0.42
    // gives 0.294 to 0.42 seconds.
    ps->startLifetime = {lifetime * 0.7f, lifetime};
    ps->startSpeed = speed;
    ps->startSize = size;
    // Upright: the software renderer blits upright quads but fills turned ones triangle by triangle.
    ps->startRotation = {0, 0};
    ps->startColor = {from, to};
    // With no steady rate, the burst at time zero supplies all the particles. Its minimum and
    // maximum are both count, which is also the cap set above.
    ps->rateOverTime = 0;
    ps->bursts = {engine::Burst{0, count, count, 1, 0.01f}};
    ps->shape = engine::ParticleShape::Circle;
    ps->shapeRadius = 0.4f;
    ps->colorOverLifetimeEnabled = true;
    // Nearly opaque for just over half the life, then a quick fade: a particle living 0.42 seconds
    // starts to fade out at about 0.23.
    ps->colorOverLifetime.alphaKeys = {{0, 1}, {0.55f, 0.9f}, {1, 0}};
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime.keys = {{0, 0.5f}, {0.35f, 1.0f}, {1, 1.15f}};
    return ps;
}

SceneObject* BuildBullet(const Pictures& pictures) {
    SceneObject* bullet = Template("bullet", true, T::bulletForce, false);
    auto* sr = bullet->AddComponent<engine::SpriteRenderer>();
    sr->sprite = pictures.Sprite("bullet");
    sr->SetSortingOrder(T::shotSortingOrder);
    bullet->transform().SetLocalScale({T::bulletScale, T::bulletScale, 1});
    MovingTrigger(bullet);
    auto* capsule = bullet->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetDirection(engine::CapsuleDirection2D::Vertical);
    capsule->SetSize(T::bulletCapsule);
    capsule->SetOffset(T::bulletCapsuleOffset);
    capsule->SetIsTrigger(true);
    return bullet;
}

// The beam starts at the object's origin and runs kLength upwards. Line, glow and collider all use
// that length, so they stay matched if it changes.
SceneObject* BuildLaser(const Pictures& pictures) {
    SceneObject* laser = Template("laser", true, T::laserForce, true);
    MovingTrigger(laser);
    auto* line = laser->AddComponent<engine::LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, LaserMunition::kLength, 0}});
    line->startWidth = T::laserWidth * 0.6f;
    line->endWidth = T::laserWidth;
    line->startColor = Color{0.85f, 1, 1, 0.9f};
    line->endColor = Color{1, 1, 1, 1};
    // One above the glow, so the core stays visible: 9 over 8, both still under the frog's layers
    // from 10 up.
    line->SetSortingOrder(T::shotSortingOrder + 1);
    laser->AddComponent<LaserMunition>();
    // The beam's glow around the line's hard core.
    SceneObject* glow = SceneObject::Create("glow", laser);
    // Lifted by half the length because the sprite is stretched around its centre, whereas the
    // line starts at the origin.
    glow->transform().SetLocalPosition({0, LaserMunition::kLength / 2, 0});
    auto* sr = glow->AddComponent<engine::SpriteRenderer>();
    sr->sprite = pictures.Sprite("laser_beam");
    if (sr->sprite) {
        const engine::Vector2 size = sr->sprite->size();
        // Guards the divisions below. The scale turns the sprite's own size into the wanted one:
        // the width is 1.4 * 0.32 * 2 = 0.896 units, so a sprite 2 units wide is scaled by 0.448.
        if (size.x > 0 && size.y > 0)
            glow->transform().SetLocalScale(
                {T::laserGlowWidth * T::laserWidth * 2 / size.x, LaserMunition::kLength / size.y, 1});
    }
    sr->SetSortingOrder(T::shotSortingOrder);
    auto* box = laser->AddComponent<engine::BoxCollider2D>();
    // Wider than the 0.32 core but narrower than the glow, so a fly touching just the glow's edge
    // is not hit.
    box->SetSize({T::laserColliderWidth, LaserMunition::kLength});
    box->SetOffset({0, LaserMunition::kLength / 2});
    box->SetIsTrigger(true);
    return laser;
}

// The frog's one flame: shown while "Fire" is held with the flame thrower; the jet leaves from the mouth.
SceneObject* BuildFlame(const Pictures& pictures) {
    // There is no MovingTrigger here: the one flame is kept and shown again, so it must not get a
    // shot's lifetime.
    SceneObject* flame = Template("flame", true, T::flameForce, true);
    SceneObject* jet = SceneObject::Create("flameJet", flame);
    jet->SetTag("munition");
    // The jet has the particles and their collision sender, so it carries its own tag and Munition
    // besides those of its parent. Keep the two forces equal.
    auto* munition = jet->AddComponent<Munition>();
    munition->Force = T::flameForce;
    munition->Traverse = true;
    jet->transform().SetLocalPosition({0, T::flameJetLift, 0});
    auto* ps = Particles(jet, pictures.Texture("flame_particle"), T::flameSortingOrder);
    ps->looping = true;
    ps->duration = 1;
    // Few and large: each is a scaled, tinted blit on the software renderer.
    ps->maxParticles = T::flameParticles;
    // 100 a second living at most 0.5 seconds makes about 50 alive at once, under the cap of 56.
    // Raising the rate or the lifetime past that cap would leave gaps in the jet.
    ps->rateOverTime = T::flameRate;
    ps->startLifetime = {0.38f, 0.5f};
    // Speed times lifetime sets the reach: from about 13 * 0.38 = 4.9 to 17 * 0.5 = 8.5 units,
    // before the upward pull.
    ps->startSpeed = {13, 17};
    ps->startSize = {0.7f, 1.0f};
    ps->startRotation = {0, 0};  // upright, blitted
    ps->startColor = {Color{1, 0.9f, 0.55f, 1}, Color{1, 0.75f, 0.35f, 1}};
    ps->shape = engine::ParticleShape::Cone;
    ps->shapeAngle = 9;
    ps->shapeRadius = 0.12f;
    ps->gravityModifier = -0.2f;  // flames lick upwards
    // Yellow at the mouth, orange then red, ending in a wisp of dark smoke: drawn with alpha, so the hues stay.
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.colorKeys = {{0, Color{1, 1, 0.8f, 1}},
                                       {0.3f, Color{1, 0.82f, 0.25f, 1}},
                                       {0.65f, Color{1, 0.42f, 0.1f, 1}},
                                       {1, Color{0.4f, 0.22f, 0.18f, 1}}};
    ps->colorOverLifetime.alphaKeys = {{0, 1}, {0.65f, 0.85f}, {1, 0}};
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime.keys = {{0, 0.55f}, {0.5f, 1.5f}, {1, 2.0f}};
    ps->blendMode = engine::BlendMode::Alpha;
    // The collision sender added below depends on these messages: without them the flame would be
    // seen but would not report its hits.
    ps->sendCollisionMessages = true;
    jet->AddComponent<ParticleCollisionSender>()->radius = T::flameParticleRadius;
    return flame;
}

SceneObject* BuildBomb(const Pictures& pictures, const std::string& name, const std::string& picture) {
    // No collider: only the bombs falling on the frog are meant to meet it.
    SceneObject* bomb = Template(name, false, 0, false);
    auto* sr = bomb->AddComponent<engine::SpriteRenderer>();
    sr->sprite = pictures.Sprite(picture);
    sr->SetSortingOrder(T::bombSortingOrder);
    return bomb;
}

// Hangs a blast under the given object, which is the explosive bomb's template or the frog itself.
// The burst sprite starts disabled and the three particle parts start inactive; Explosion receives
// references to all four.
Explosion* BuildExplosion(const Pictures& pictures, SceneObject* bomb) {
    SceneObject* blastObject = SceneObject::Create("Explosion", bomb);
    auto* sr = blastObject->AddComponent<engine::SpriteRenderer>();
    sr->sprite = pictures.Sprite("explosion_burst");
    sr->SetSortingOrder(T::bombSortingOrder + 1);
    sr->SetEnabled(false);
    auto* explosion = blastObject->AddComponent<Explosion>();
    // Orders stack up from the bomb's 25: burst sprite 26, smoke 27, fireball 28, sparks 29.
    const int order = T::bombSortingOrder;
    auto burst = pictures.Texture("explosion_burst");
    auto puff = pictures.Texture("flame_particle");
    // The fireball fills the blast's reach (7.5 units).
    engine::ParticleSystem* ball =
        Blast(blastObject, "explosion1", burst, 1, 0.42f, {0, 0}, {13, 13}, Color::white(), Color::white(), order + 3);
    // Replaces the curve set by Blast. The single 13 unit particle starts at 4.55, is full size at
    // 30 percent of its life and ends at 14.56 across, a radius of 7.28.
    ball->sizeOverLifetime.keys = {{0, 0.35f}, {0.3f, 1.0f}, {1, 1.12f}};
    explosion->explosion1 = ball->sceneObject();
    explosion->explosion2 = Blast(blastObject, "explosion2", puff, 36, 0.4f, {10, 22}, {0.5f, 1.1f},
                                  Color{1, 0.95f, 0.55f, 1}, Color{1, 0.6f, 0.15f, 1}, order + 4)
                                ->sceneObject();
    engine::ParticleSystem* smoke = Blast(blastObject, "explosion3", puff, 18, 0.42f, {3, 8}, {2.2f, 3.6f},
                                          Color{0.42f, 0.36f, 0.36f, 0.9f}, Color{0.6f, 0.52f, 0.48f, 0.9f}, order + 2);
    // Alpha blending lets the grey smoke cover what lies behind it, where additive blending would
    // brighten it.
    smoke->blendMode = engine::BlendMode::Alpha;
    explosion->explosion3 = smoke->sceneObject();
    explosion->sr = sr;
    return explosion;
}

}  // namespace

// Fills the frog's weapon references and returns the manager, which belongs to its own lasting
// scene object. The frog's detecteurBombe must already be set to receive its blast; without one
// that step is skipped.
MunitionsManager* WeaponsSceneBuilder::Build(RobotFrog& frog, const HudScene& hud) {
    Pictures pictures{AssetsLoadingHelper::OpenNow(AssetsBundlesEnum::sprites)};
    frog.bullet = BuildBullet(pictures);
    frog.laser = BuildLaser(pictures);
    frog.flame = BuildFlame(pictures);

    SceneObject* managerObject = SceneObject::Create("MunitionsManager");
    managerObject->DontDestroyOnLoad();
    auto* arsenal = managerObject->AddComponent<MunitionsManager>();
    arsenal->playerId = 0;
    arsenal->chosenBombType = BombesEnum::EXPLOSIVE;
    arsenal->bombArme005 = BuildBomb(pictures, "grenadeArme005", "bomb_explosive");
    BuildExplosion(pictures, arsenal->bombArme005.get());
    // The packing bomb gets no Explosion child, unlike the explosive one.
    arsenal->bombePackante = BuildBomb(pictures, "grenadePackante", "bomb_packing");
    // The same blast goes off on the frog when a falling bomb reaches it.
    if (DetecteurBombe* detector = frog.detecteurBombe.get())
        detector->expl = BuildExplosion(pictures, frog.sceneObject());

    // Pairs the HUD's slots with the manager's by index through pointers to members. Both tables
    // must list the weapons in the same order and hold at least five entries, or a button would
    // get another weapon's icon or count.
    for (size_t i = 0; i < 5; ++i) {
        const HudScene::WeaponSlot& from = HudScene::WeaponSlots()[i];
        const MunitionsManager::WeaponSlot& to = MunitionsManager::WeaponSlots()[i];
        arsenal->*to.button = hud.*from.button;
        arsenal->*to.icon = hud.*from.icon;
        arsenal->*to.count = hud.*from.count;
    }
    return arsenal;
}

}  // namespace Korvane::Tessalon
