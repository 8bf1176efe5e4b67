/*
 * Assembles the player's frog as a stack of sprite layers on one kinematic object and wires its
 * scripts to those layers. Build creates the frog with its slash trail, saw wheel and crosshair,
 * and returns the references its caller needs. AddBonuses works on an existing frog: it adds the
 * glass shield and makes two mini frogs, and stores them on the Deroulement. Both take their
 * pictures from the sprites bundle, and pieces that show only at times start switched off.
 */
#include "game/scene/FrogSceneBuilder.h"

#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/flow/Deroulement.h"
#include "game/level/RotatingObject.h"
#include "game/player/CameraShake.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/MiniFrog.h"
#include "game/player/Munition.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/scene/FrogTuning.h"

namespace Korvane::Tessalon {

namespace {

// Looks pictures up by name in one bundle. Without a bundle Get returns null, so the objects are
// still built and wired, only with no sprite.
struct Pictures {
    std::shared_ptr<engine::AssetBundle> bundle;
    std::shared_ptr<engine::Sprite> Get(const std::string& name) const {
        return bundle ? bundle->LoadAsset<engine::Sprite>(name) : nullptr;
    }
};

// A picture on a child of the frog. Every frog layer shares one canvas, so they all sit at the frog's origin.
engine::SpriteRenderer* Layer(engine::SceneObject* parent, const std::string& name,
                              std::shared_ptr<engine::Sprite> sprite, int orderOffset, bool active = true) {
    engine::SceneObject* obj = engine::SceneObject::Create(name, parent);
    auto* sr = obj->AddComponent<engine::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    // Offsets count from the frog's own order, so one constant moves the whole stack in front of
    // or behind the rest of the scene.
    sr->SetSortingOrder(FrogTuning::sortingOrder + orderOffset);
    if (!active) obj->SetActive(false);
    return sr;
}

// One mini frog: hidden, its three tinted layers faded in by bonus 4.
MiniFrog* BuildMiniFrog(const Pictures& pictures, const char* name, int16_t number, engine::SceneObject* bullet,
                        engine::Ref<engine::SpriteRenderer>& body, engine::Ref<engine::SpriteRenderer>& mouth,
                        engine::Ref<engine::SpriteRenderer>& upperLip) {
    using F = FrogTuning;
    engine::SceneObject* obj = engine::SceneObject::Create(name);
    obj->DontDestroyOnLoad();
    // The subtraction cancels the order that Layer adds, so the body lands exactly on
    // miniFrogSortingOrder, with the mouth and the lip one and two above it.
    constexpr int base = F::miniFrogSortingOrder - F::sortingOrder;  // Layer counts from the frog's order
    // The three layers are written straight into the caller's references, which for the two mini
    // frogs are fields of the Deroulement.
    body = Layer(obj, "miniFrogBody", pictures.Get("minifrog_body"), base);
    mouth = Layer(obj, "miniFrogBouche", pictures.Get("minifrog_mouth"), base + 1);
    upperLip = Layer(obj, "miniFrogBoucheDessus", pictures.Get("minifrog_upperlip"), base + 2);
    // Green with alpha 0: switching the object on is not enough to make it visible, the alpha has
    // to be raised too.
    for (auto* sr : {body.get(), mouth.get(), upperLip.get()}) sr->color = engine::Color{0, 1, 0, 0};
    auto* mini = obj->AddComponent<MiniFrog>();
    mini->miniFrogNumber = number;
    mini->bullet = bullet;
    obj->SetActive(false);
    return mini;
}

}  // namespace

// Call it after the frog's bullet has been assigned, which Build does not do: the mini frogs'
// bullet is copied from it here, and without one they are built with a null bullet.
void FrogSceneBuilder::AddBonuses(RobotFrog& frog, Deroulement& flow) {
    Pictures pictures{AssetsLoadingHelper::OpenNow(AssetsBundlesEnum::sprites)};
    engine::SpriteRenderer* shield =
        Layer(frog.sceneObject(), "glassShield", pictures.Get("glass_shield"), FrogTuning::kGlassShield, false);
    // Transparent as well as inactive, so showing the shield takes both switching it on and
    // raising its alpha.
    shield->color = engine::Color{1, 1, 1, 0};
    flow.glassShield = shield->sceneObject();
    flow.glassShieldSR = shield;

    // A copy, so the new name and scale do not touch the frog's own bullet. Both mini frogs share
    // this one object.
    engine::SceneObject* bullet = frog.bullet ? engine::Scene::Instantiate(frog.bullet.get()) : nullptr;
    if (bullet) {
        bullet->SetName("bulletMiniFrog");  // the flies show a bullet's impact for names beginning "bullet"
        // Multiplies the scale the copy came with, so the mini frogs' bullet stays in proportion
        // to the frog's if that is resized.
        bullet->transform().SetLocalScale(bullet->transform().localScale() * FrogTuning::miniFrogBulletScale);
    }
    flow.miniFrog1 = BuildMiniFrog(pictures, "miniFrog1", 1, bullet, flow.miniFrog1SR, flow.miniFrogBouche1SR,
                                   flow.miniFrogBoucheDessus1SR);
    flow.miniFrog2 = BuildMiniFrog(pictures, "miniFrog2", 2, bullet, flow.miniFrog2SR, flow.miniFrogBouche2SR,
                                   flow.miniFrogBoucheDessus2SR);
}

// The camera may be null: the frog is then built all the same, and no shake component is added or
// returned.
FrogScene FrogSceneBuilder::Build(engine::Camera* mainCamera) {
    Pictures pictures{AssetsLoadingHelper::OpenNow(AssetsBundlesEnum::sprites)};
    FrogScene out;

    engine::SceneObject* frogObject = engine::SceneObject::Create("RobotFrog");
    frogObject->DontDestroyOnLoad();
    frogObject->SetTag("Player");
    auto* body = frogObject->AddComponent<engine::Rigidbody2D>();
    // Physics does not move the frog, neither by gravity nor by collisions; its position is left
    // to code.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    auto* collider = frogObject->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(FrogTuning::colliderRadius);
    collider->SetOffset(FrogTuning::colliderOffset);
    collider->SetIsTrigger(true);  // bullets, pickups and bombs enter it; nothing is pushed around

    // Back to front: cloud, body, belly, mouth, upper lip, eyes and metal (the pieces of equipment go between).
    using F = FrogTuning;
    // FlyEffectsBuilder looks the cloud up by this very name when it is not handed one, so the two
    // names have to stay equal.
    engine::SpriteRenderer* cloud = Layer(frogObject, "nuageGlidyFrog", pictures.Get("frog_cloud"), F::kCloud);
    engine::SpriteRenderer* flyingfrog = Layer(frogObject, "flyingfrog", pictures.Get("flyingfrog"), F::kBody);
    engine::SpriteRenderer* ventre = Layer(frogObject, "ventremask", pictures.Get("frog_bellymask"), F::kBelly);
    // Both mouth pieces start hidden. The detector and the frog script each get references to them
    // below, so a change to these objects concerns both.
    engine::SpriteRenderer* mouth = Layer(frogObject, "bouche", pictures.Get("frog_mouth"), F::kMouth, false);
    engine::SpriteRenderer* lip = Layer(frogObject, "dessusBouche", pictures.Get("frog_upperlip"), F::kUpperLip, false);
    Layer(frogObject, "details", pictures.Get("frog_details"), F::kDetails);

    engine::SpriteRenderer* finger =
        Layer(frogObject, "fingerTouch", pictures.Get("finger_touch"), F::kFingerTouch, false);
    engine::SpriteRenderer* trail = Layer(frogObject, "slashTrail", pictures.Get("slash_trail"), F::kSlashTrail, false);
    trail->color = FrogTuning::slashTrail;
    trail->transform().SetLocalScale({FrogTuning::slashTrailScale, FrogTuning::slashTrailScale, 1});
    // Layer creates it under the frog, so it is detached only afterwards.
    trail->sceneObject()->SetParent(nullptr);  // it follows the slash, not the frog's children
    // Once detached it is a root of its own, no longer kept by the frog's call, so it needs this
    // one, and only after the detaching.
    trail->sceneObject()->DontDestroyOnLoad();

    // The saw wheel spins around the frog; flies recognise it by its name.
    engine::SpriteRenderer* wheel = Layer(frogObject, "rouedentee", pictures.Get("saw_wheel"), F::kSawWheel, false);
    wheel->transform().SetLocalScale({FrogTuning::sawWheelScale, FrogTuning::sawWheelScale, 1});
    // The wheel stays a child of the frog and so moves with it, but has a trigger of its own,
    // apart from the frog's.
    auto* wheelCollider = wheel->sceneObject()->AddComponent<engine::CircleCollider2D>();
    wheelCollider->SetRadius(FrogTuning::sawWheelRadius);
    wheelCollider->SetIsTrigger(true);
    wheel->sceneObject()->AddComponent<RotatingObject>()->z = FrogTuning::sawWheelTurn;
    auto* wheelMunition = wheel->sceneObject()->AddComponent<Munition>();
    // The cast drops any fraction of the tuning value.
    wheelMunition->Force = int(FrogTuning::sawWheelForce);
    wheelMunition->Traverse = true;

    // A root object rather than a layer, so it can be placed without following the frog; it
    // therefore has to be kept across scene loads separately.
    engine::SceneObject* cross = engine::SceneObject::Create("crosshairs");
    cross->DontDestroyOnLoad();
    auto* crossSR = cross->AddComponent<engine::SpriteRenderer>();
    crossSR->sprite = pictures.Get("crosshair");
    crossSR->SetSortingOrder(FrogTuning::sortingOrder + F::kCrosshair);
    cross->SetActive(false);

    // Added before the frog script, which is given a reference to it.
    auto* detector = frogObject->AddComponent<DetecteurBombe>();
    detector->playerId = 0;
    detector->flyingfrogSR = flyingfrog;
    detector->ventremask = ventre->sceneObject();
    detector->bouche = mouth->sceneObject();
    detector->bouchedessus = lip->sceneObject();
    auto* frog = frogObject->AddComponent<RobotFrog>();
    frog->playerId = 0;
    frog->detecteurBombe = detector;
    frog->flyingfrogSR = flyingfrog;
    frog->boucheSR = mouth;
    frog->bouche_dessusSR = lip;
    frog->ventre_maskSR = ventre;
    frog->bouche = mouth->sceneObject();
    frog->dessusBouche = lip->sceneObject();
    frog->fingerTouch = finger->sceneObject();
    frog->slashTrail = trail->sceneObject();
    frog->roueDentee = wheel->sceneObject();
    frog->roueDenteeSR = wheel;
    frog->crosshairs = cross;
    // Called last, when the layers are already assigned and it can rely on them.
    frog->SetFrogTrueColor();

    out.frog = frog;
    out.nuageGlidyFrog = cloud->sceneObject();
    if (mainCamera) out.shake = mainCamera->sceneObject()->AddComponent<CameraShake>();
    return out;
}

}  // namespace Korvane::Tessalon
