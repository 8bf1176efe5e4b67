/*
 * Paints small textures in code and builds from them eight hidden effect objects that a
 * SpriteFactory keeps as its templates. Paint samples a colour function into a texture, and Burst
 * and Smoke turn a texture into a configured particle system on an object from EffectObject. Build
 * resolves the three scene references first, then makes each object, changes the few settings in
 * which it differs from the helpers' defaults, and stores it on the factory. The roots are
 * inactive and marked to survive scene loads, so they outlast the scene in which Build ran.
 */
#include "game/scene/FlyEffectsBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/level/SpriteFactory.h"
#include "game/player/Munition.h"
#include "game/player/ParticleCollisionSender.h"
#include "game/scene/FlyEffectsTuning.h"

namespace Korvane::Tessalon {

namespace {
// The dense middle of a toxic puff, which hurts: its soft rim does not.
using engine::Color;

// Smoothstep: 0 up to e0, 1 from e1 on, and flat at both ends, so painted edges show no hard step.
// With edges 0 and 1, x = 0.25 gives 0.0625 * 2.5 = 0.156. The edges may be passed in descending
// order, which makes the result fall as x grows; they must not be equal, since their difference is
// the divisor.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Draws a size x size picture from a function of (u, v) in -1..1 (y up).
template <class F>
std::shared_ptr<engine::Texture> Paint(int size, const std::string& name, F&& colourAt) {
    std::vector<Color> pixels(size_t(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, which keeps the picture symmetric about 0: for size 64,
            // the first column gives u = -0.984 and the last +0.984.
            float u = (x + 0.5f) / size * 2 - 1;
            // Row 0 gets the highest v, so the rows are handed to the texture top first.
            float v = 1 - (y + 0.5f) / size * 2;
            pixels[size_t(y * size + x)] = colourAt(u, v);
        }
    auto texture = engine::Texture::Create(size, size, name);
    texture->SetPixels(pixels);
    return texture;
}

// The flies' shot: a toxic green drop with a dark outline, a highlight and a soft glow around it.
std::shared_ptr<engine::Texture> BulletPicture() {
    return Paint(64, "bulletdemouche", [](float u, float v) {
        // A drop pointing up (its direction of travel is the object's up).
        float vy = v + 0.15f;
        // Above the centre the vertical distance counts for less, which stretches the circle into
        // a drop. The body's edge (0.55) lies at vy = 0.55 / sqrt(0.45) = 0.82 going up but at
        // -0.55 going down; the 0.15 shift then centres the drop, from v = -0.70 to 0.67.
        float r = std::sqrt(u * u + vy * vy * (vy > 0 ? 0.45f : 1.0f));
        const float body = 0.55f;
        // Fades from 0.45 at the body's edge to 0 at r = 1. The tests below overwrite this colour,
        // so their order matters: outline over glow, then body over outline.
        float glow = (1 - Smooth(body, 1.0f, r)) * 0.45f;
        Color out{0.55f, 1.0f, 0.35f, glow};
        // The edges are in descending order: alpha is 0 at r = 0.63 and reaches 1 at r = 0.60,
        // inside the outline.
        if (r < body + 0.08f) out = Color{0.13f, 0.18f, 0.10f, Smooth(body + 0.08f, body + 0.05f, r)};  // outline
        if (r < body) {
            // Lit from the upper left: the shade rises with v and falls with u, and is 0.5 at the
            // centre.
            float shade = Smooth(-0.6f, 0.6f, -u * 0.5f + v * 0.8f);
            out = Color::Lerp(Color{0.22f, 0.62f, 0.12f, 1}, Color{0.62f, 0.95f, 0.30f, 1}, shade);
            float hx = u + 0.18f, hy = v - 0.05f;
            if (hx * hx + hy * hy < 0.02f) out = Color{0.95f, 1.0f, 0.85f, 1};  // highlight
        }
        return out;
    });
}

// A four-pointed spark, white so the particles' colours tint it.
std::shared_ptr<engine::Texture> SparkPicture() {
    return Paint(48, "impact_spark", [](float u, float v) {
        float au = std::fabs(u), av = std::fabs(v);
        // The first term is the vertical ray, the second the horizontal one. The square root
        // narrows a ray towards its tip: the vertical one fades out at au = 0.1 / sqrt(av + 0.05),
        // about 0.45 at the centre and 0.1 at av = 0.95.
        float star = std::max(1 - Smooth(0.0f, 0.22f, au * std::sqrt(av + 0.05f) * 2.2f),
                              1 - Smooth(0.0f, 0.22f, av * std::sqrt(au + 0.05f) * 2.2f));
        // Brings the rays to 0 at the unit circle, so they are not cut off by the texture's
        // border.
        float radial = 1 - Smooth(0.0f, 1.0f, std::sqrt(u * u + v * v));
        float core = 1 - Smooth(0.0f, 0.35f, std::sqrt(u * u + v * v));
        // Rays and core overlap in the middle and can add up to more than 1, hence the clamp.
        float a = std::clamp(star * radial + core, 0.0f, 1.0f);
        return Color{1, 1, 1, a};
    });
}

// A soft, lumpy puff of smoke, white with a grey underside.
std::shared_ptr<engine::Texture> PuffPicture() {
    return Paint(64, "smoke_puff", [](float u, float v) {
        // A disc, opaque out to 60 % of its radius and fading to 0 at its rim.
        auto blob = [&](float cx, float cy, float rad) {
            float dx = u - cx, dy = v - cy;
            return 1 - Smooth(rad * 0.6f, rad, std::sqrt(dx * dx + dy * dy));
        };
        // Takes the strongest of the four discs rather than their sum, so overlaps do not exceed
        // 1. The widest reach is 0.35 + 0.5 = 0.85, so the puff ends before the texture does.
        float a =
            std::max({blob(0, 0, 0.7f), blob(-0.35f, -0.15f, 0.5f), blob(0.35f, -0.1f, 0.5f), blob(0.1f, 0.3f, 0.5f)});
        float shade = 0.75f + 0.25f * Smooth(-0.8f, 0.6f, v);
        return Color{shade, shade, shade, a * 0.9f};
    });
}

// A crescent swipe for the saber's slash.
std::shared_ptr<engine::Texture> SlashPicture() {
    return Paint(96, "impact_slash", [](float u, float v) {
        float outer = std::sqrt(u * u + v * v);
        float du = u - 0.25f, dv = v + 0.2f;
        float inner = std::sqrt(du * du + dv * dv);
        // A disc of radius about 0.9 with a smaller one cut out of it, centred 0.32 away towards
        // the lower right. On the upper left the band is opaque from 0.8 - 0.32 = 0.48 to 0.82; on
        // the lower right the cut reaches past the outer rim and nothing is left, which gives the
        // crescent its tips.
        float a = (1 - Smooth(0.82f, 0.92f, outer)) * Smooth(0.68f, 0.8f, inner);
        float edge = Smooth(0.6f, 0.9f, outer);
        return Color{0.85f + 0.15f * edge, 0.95f, 1.0f, a};
    });
}

// Makes the root of a template. It is switched off before the callers add anything, so its
// components are set up on an inactive object.
engine::SceneObject* EffectObject(const std::string& name) {
    engine::SceneObject* obj = engine::SceneObject::Create(name);
    obj->SetActive(false);
    obj->DontDestroyOnLoad();
    return obj;
}

// A one-shot burst that switches its object off when it has played, ready to be restarted.
engine::ParticleSystem* Burst(engine::SceneObject* obj, const std::shared_ptr<engine::Texture>& texture, int count,
                              float lifetime, engine::FloatRange speed, engine::FloatRange size, Color from, Color to) {
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    ps->duration = lifetime;
    ps->looping = false;
    // Twice the count is ample for a single burst; a caller that repeats the burst has to raise
    // the limit itself.
    ps->maxParticles = count * 2;
    ps->startLifetime = {lifetime * 0.6f, lifetime};
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startRotation = {0, 90};
    ps->startColor = {from, to};
    ps->rateOverTime = 0;
    ps->bursts = {engine::Burst{0, count, count, 1, 0.01f}};
    ps->shape = engine::ParticleShape::Circle;
    ps->shapeRadius = 0.1f;
    ps->simulationSpace = engine::SimulationSpace::World;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.alphaKeys = {{0, 1}, {0.6f, 0.9f}, {1, 0}};
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime.keys = {{0, 0.6f}, {0.3f, 1.0f}, {1, 0.2f}};
    ps->texture = texture;
    ps->blendMode = engine::BlendMode::Additive;
    // This is what makes the effect reusable: the object goes inactive by itself, and switching it
    // on again replays it. A child must not use it, or it would stay off when its parent is next
    // switched on.
    ps->stopAction = engine::ParticleStopAction::Disable;
    ps->SetSortingOrder(5);
    return ps;
}

// A smoke trail that keeps puffing while its object is active.
engine::ParticleSystem* Smoke(engine::SceneObject* obj, const std::shared_ptr<engine::Texture>& texture, float rate,
                              float lifetime, float size, Color from, Color to) {
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    ps->duration = 1;
    ps->looping = true;
    // Rate times the longest lifetime is the number of puffs alive at once, plus 8 spare: the
    // falling fly's smoke gets int(24 * 1.1) + 8 = 34.
    ps->maxParticles = int(rate * lifetime) + 8;
    ps->startLifetime = {lifetime * 0.7f, lifetime};
    ps->startSpeed = {0.4f, 1.2f};
    ps->startSize = {size * 0.7f, size};
    ps->startRotation = {0, 360};
    ps->startColor = {from, to};
    ps->rateOverTime = rate;
    ps->shape = engine::ParticleShape::Cone;
    ps->shapeAngle = 30;
    ps->shapeRadius = 0.2f;
    ps->gravityModifier = -0.05f;  // smoke rises a little
    ps->simulationSpace = engine::SimulationSpace::World;
    ps->colorOverLifetimeEnabled = true;
    // Starts at alpha 0, so new puffs fade in instead of popping up.
    ps->colorOverLifetime.alphaKeys = {{0, 0}, {0.15f, 0.85f}, {1, 0}};
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime.keys = {{0, 0.5f}, {1, 1.8f}};
    ps->texture = texture;
    ps->SetSortingOrder(4);
    return ps;
}

// Searches the scene that is active at the time of the call, so an object to be found by name has
// to exist before Build runs.
engine::SceneObject* FindOr(engine::SceneObject* given, const char* name) {
    return given ? given : engine::Scene::Active().Find(name, true);
}
}  // namespace

// Each call makes a fresh set of objects and overwrites the factory's fields; earlier sets are
// neither reused nor destroyed here, so call it once per factory.
void FlyEffectsBuilder::Build(SpriteFactory& factory, engine::SceneObject* uiBarPanel,
                              engine::SceneObject* bonusBarPanel, engine::SceneObject* nuageGlidy) {
    factory.uiBarPanel = FindOr(uiBarPanel, "uiBarPanel");
    factory.bonusBarPanel = FindOr(bonusBarPanel, "uiBonusBarPanel");
    factory.nuageGlidy = FindOr(nuageGlidy, "nuageGlidyFrog");

    // Both textures are shared by several effects; the start colours passed to the helpers tell
    // them apart.
    const auto spark = SparkPicture();
    const auto puff = PuffPicture();

    // Dark smoke trailing a shot-down fly while it falls.
    engine::SceneObject* fumee = EffectObject("fumeeMoucheAbattue");
    Smoke(fumee, puff, 24, 1.1f, 0.9f, Color{0.25f, 0.24f, 0.26f, 1}, Color{0.45f, 0.43f, 0.42f, 1});
    factory.fumeeMoucheAbattue = fumee;

    // Green toxic cloud; its particles touching the frog hurt it.
    engine::SceneObject* toxique = EffectObject("fumeeToxique");
    toxique->SetTag("fumeeToxique");
    auto* toxicSmoke =
        Smoke(toxique, puff, 30, 2.2f, 1.6f, Color{0.45f, 0.85f, 0.15f, 1}, Color{0.65f, 0.95f, 0.3f, 1});
    // A wider speed range and cone than Smoke's defaults, so the cloud spreads out instead of
    // trailing.
    toxicSmoke->startSpeed = {0.2f, 1.6f};
    toxicSmoke->shapeAngle = 70;
    toxicSmoke->sendCollisionMessages = true;
    // The frog's collider is a trigger, which particle contacts skip unless asked.
    auto* contacts = toxique->AddComponent<ParticleCollisionSender>();
    contacts->radius = FlyEffectsTuning::toxicParticleRadius;
    contacts->hitTriggers = true;
    factory.fumeeToxique = toxique;

    // The flies' bullet: its velocity is set by the fly that fires it.
    engine::SceneObject* bullet = EffectObject("bulletDeMouche");
    bullet->SetTag("bulletDeMouche");
    auto* bulletSprite = bullet->AddComponent<engine::SpriteRenderer>();
    // At 100 pixels per unit the picture is 0.64 units wide. The outline ends at 0.63 of the half
    // width, 0.63 * 0.32 = 0.20 units, which matches the collider's radius; change one with the
    // other.
    bulletSprite->sprite = engine::Sprite::Create(BulletPicture(), 100.0f);
    bulletSprite->SetSortingOrder(FlyEffectsTuning::bulletSortingOrder);
    auto* bulletBody = bullet->AddComponent<engine::Rigidbody2D>();
    // Kinematic and without gravity, so the bullet keeps the velocity it is given.
    bulletBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    bulletBody->SetGravityScale(0);
    auto* bulletCollider = bullet->AddComponent<engine::CircleCollider2D>();
    bulletCollider->SetRadius(FlyEffectsTuning::bulletRadius);
    bulletCollider->SetIsTrigger(true);
    auto* bulletMunition = bullet->AddComponent<Munition>();
    bulletMunition->Force = FlyEffectsTuning::bulletForce;
    bulletMunition->Traverse = false;
    factory.bulletDeMouche = bullet;

    // Impacts: a burst of sparks in the weapon's colour.
    engine::SceneObject* balle = EffectObject("impactDeBalle");
    Burst(balle, spark, 14, 0.35f, {2.5f, 6.0f}, {0.25f, 0.55f}, Color{1, 0.95f, 0.5f, 1}, Color{1, 0.65f, 0.2f, 1});
    factory.impactDeBalle = balle;

    engine::SceneObject* flammes = EffectObject("impactDeFlammes");
    auto* flameBurst =
        Burst(flammes, puff, 12, 0.5f, {1.0f, 3.0f}, {0.4f, 0.9f}, Color{1, 0.55f, 0.1f, 1}, Color{1, 0.85f, 0.2f, 1});
    flameBurst->gravityModifier = -0.3f;  // flames lick upwards
    factory.impactDeFlammes = flammes;

    engine::SceneObject* laser = EffectObject("impactDeLaser");
    Burst(laser, spark, 18, 0.3f, {4.0f, 9.0f}, {0.2f, 0.45f}, Color{0.4f, 0.95f, 1, 1}, Color{0.85f, 0.6f, 1, 1});
    factory.impactDeLaser = laser;

    engine::SceneObject* slash = EffectObject("impactDeSlash");
    auto* arc =
        Burst(slash, SlashPicture(), 1, 0.25f, {0.0f, 0.0f}, {1.6f, 1.6f}, Color{1, 1, 1, 1}, Color{0.8f, 0.95f, 1, 1});
    // Burst's 0 to 90 degrees would turn the crescent too far from its painted direction.
    arc->startRotation = {-40, 40};
    // The swipe is one motionless particle, so growth is its only movement; the alpha keys make it
    // vanish.
    arc->sizeOverLifetime.keys = {{0, 0.7f}, {0.4f, 1.1f}, {1, 1.2f}};
    // Not made with EffectObject: a child is hidden and kept along with its root, and its own
    // active flag must stay on to appear with it.
    engine::SceneObject* slashSparks = engine::SceneObject::Create("sparks", slash);
    // Children play with their parent, which switches the whole effect off.
    Burst(slashSparks, spark, 10, 0.3f, {3.0f, 6.0f}, {0.15f, 0.35f}, Color{1, 1, 1, 1}, Color{0.7f, 0.9f, 1, 1})
        ->stopAction = engine::ParticleStopAction::None;
    factory.impactDeSlash = slash;

    // A boss goes out with a big multicoloured blast and a cloud of smoke.
    engine::SceneObject* mort = EffectObject("mortDeBoss");
    auto* blast =
        Burst(mort, spark, 60, 1.4f, {3.0f, 11.0f}, {0.4f, 1.2f}, Color{1, 0.9f, 0.3f, 1}, Color{1, 0.3f, 0.6f, 1});
    // Burst would allow only 60 * 2 = 120 particles. Three bursts 0.35 apart put up to 180 in the
    // air, since the shortest lifetime, 0.84, outlasts the 0.7 between first and last. The last
    // particles die by 0.7 + 1.4 = 2.1, within the duration of 2.2.
    blast->maxParticles = 200;
    blast->bursts = {engine::Burst{0, 60, 60, 3, 0.35f}};
    blast->duration = 2.2f;
    engine::SceneObject* mortSmoke = engine::SceneObject::Create("smoke", mort);
    auto* cloud = Burst(mortSmoke, puff, 24, 1.8f, {0.8f, 3.0f}, {1.2f, 2.4f}, Color{0.35f, 0.32f, 0.38f, 1},
                        Color{0.55f, 0.5f, 0.5f, 1});
    // Additive blending only brightens, so this dark smoke would hardly show with it.
    cloud->blendMode = engine::BlendMode::Alpha;
    cloud->stopAction = engine::ParticleStopAction::None;
    cloud->SetSortingOrder(4);
    factory.mortDeBoss = mort;
}

}  // namespace Korvane::Tessalon
