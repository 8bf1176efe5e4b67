/*
 * Builds the objects a level is played on: a SceneManager under the managers object, a music
 * source below it and four background pieces under a root of their own. Build creates the
 * SceneManager first and fills its fields as each part is made, while MakePiece gives the four
 * pieces the same set of components. The pieces come in pairs, one plain and one repeater for each
 * layer, and both of a pair share one sprite, speed and sorting order.
 */
#include "game/scene/LevelSceneBuilder.h"

#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/FullwidthSprite.h"
#include "game/level/RepeatingBackground.h"
#include "game/level/SceneManager.h"
#include "game/level/ScrollingObject.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/scene/LevelTuning.h"

namespace Korvane::Tessalon {

namespace {

// The body is kinematic with no gravity, so physics does not add a fall to the scrolling speed. A
// negative yvel means downwards: at -0.6 the lower layer covers 6 units in 10 seconds, while the
// upper one at -1.5 covers 15.
engine::SpriteRenderer* MakePiece(engine::SceneObject* parent, const std::string& name, bool isRepeater,
                                  int sortingOrder, float yvel, std::shared_ptr<engine::Sprite> picture) {
    engine::SceneObject* piece = engine::SceneObject::Create(name, parent);
    auto* sr = piece->AddComponent<engine::SpriteRenderer>();
    sr->SetSortingLayerName("Background");
    sr->SetSortingOrder(sortingOrder);
    sr->sprite = std::move(picture);
    auto* body = piece->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    piece->AddComponent<FullwidthSprite>();
    piece->AddComponent<RepeatingBackground>()->isRepeater = isRepeater;
    auto* scrolling = piece->AddComponent<ScrollingObject>();
    scrolling->xvel = 0;
    scrolling->yvel = yvel;
    return sr;
}

}  // namespace

SceneManager* LevelSceneBuilder::Build(engine::SceneObject* managers, engine::Camera* camera) {
    engine::SceneObject* object = engine::SceneObject::Create("SceneManager", managers);
    auto* builder = object->AddComponent<SceneManager>();
    builder->camera = camera;

    engine::SceneObject* music = engine::SceneObject::Create("Music", object);
    auto* source = music->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;  // the builder starts it once the first clip is loaded
    source->mix = engine::AudioMix::Music;
    builder->musicAudioSource = source;

    // The scene's own pictures are the first area's, shown until a level of another area is built.
    std::shared_ptr<engine::Sprite> inf, sup;
    // If the bundle does not open, both sprites stay null and the four pieces are still built, so
    // the renderer fields of the SceneManager are set either way.
    if (auto bundle = AssetsLoadingHelper::OpenNow(AssetsBundlesEnum::backgrounds)) {
        inf = bundle->LoadAsset<engine::Sprite>(SceneManager::BACKGROUND_INF_LEVEL001);
        sup = bundle->LoadAsset<engine::Sprite>(SceneManager::BACKGROUND_SUP_LEVEL001);
    }
    // Created without a parent, unlike the SceneManager, and kept across scene loads together with
    // the pieces below it.
    engine::SceneObject* backgrounds = engine::SceneObject::Create("Backgrounds");
    backgrounds->DontDestroyOnLoad();
    builder->background_inf_SR =
        MakePiece(backgrounds, "background_inf", false, LevelTuning::lowerLayerOrder, LevelTuning::lowerLayerYVel, inf);
    builder->background_inf_repeat_SR = MakePiece(backgrounds, "background_inf_repeat", true,
                                                  LevelTuning::lowerLayerOrder, LevelTuning::lowerLayerYVel, inf);
    builder->background_sup_SR =
        MakePiece(backgrounds, "background_sup", false, LevelTuning::upperLayerOrder, LevelTuning::upperLayerYVel, sup);
    builder->background_sup_repeat_SR = MakePiece(backgrounds, "background_sup_repeat", true,
                                                  LevelTuning::upperLayerOrder, LevelTuning::upperLayerYVel, sup);
    return builder;
}

}  // namespace Korvane::Tessalon
