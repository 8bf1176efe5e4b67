// Building a level's content: level 13 is the largest wave of the first areas (322 flies, each a copy of its
// template with six effect children, placed and sped up), plus its pickups.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/core/base/EnumNames.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/player/MunitionsManager.h"

using namespace Korvane::Tessalon;

namespace {

// Constructing it leaves a scene where InitializeScene can be called straight away: the templates
// are generated, and the flow and the factory exist but are disabled. The benchmark library may
// call the timed function several times for one argument, and each call builds a new LevelScene.
struct LevelScene {
    SceneManager* builder = nullptr;
    Deroulement* flow = nullptr;

    LevelScene() {
        engine::Log::quiet = true;
        // Must come before the ResetForTests calls. Dropping the old scene is what makes its
        // managers set their shutdown flags, so clearing the flags first would leave them set for
        // this run.
        engine::Scene::Reset();
        // A previous run's managers went with its scene and flagged themselves shutting down.
        SceneManager::ResetForTests();
        SpriteFactory::ResetForTests();
        Deroulement::ResetForTests();
        MunitionsManager::ResetForTests();
        UIManager::ResetForTests();
        engine::Time::Reset();
        engine::Screen::SetSize(1920, 1080);
        auto* cam = engine::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->orthographicSize = 10;

        flow = engine::SceneObject::Create("Deroulement")->AddComponent<Deroulement>();
        flow->SetEnabled(false);
        auto* factory = engine::SceneObject::Create("SpriteFactory")->AddComponent<SpriteFactory>();
        factory->SetEnabled(false);
        // Effect objects as the scene gives them, so every copy carries its six children.
        for (auto* field :
             {&factory->fumeeMoucheAbattue, &factory->fumeeToxique, &factory->bulletDeMouche, &factory->impactDeBalle,
              &factory->impactDeFlammes, &factory->impactDeLaser, &factory->impactDeSlash, &factory->mortDeBoss}) {
            // Each of the eight fields gets its own inactive object. They share only the name.
            engine::SceneObject* effect = engine::SceneObject::Create("effect");
            effect->SetActive(false);
            *field = effect;
        }
        // One blank texture serves every template, so no image file is read and the measurement
        // stays on object building.
        auto texture = engine::Texture::Create(128, 128, "fly");
        // Fills one template per enum value, so a level can ask for any kind of fly. The pickups
        // below get the same treatment.
        for (MouchesEnum kind : EnumValues<MouchesEnum>())
            factory->dicoSpritesObjects[kind] = factory->GenerateSprite(kind, texture, false);
        for (BonusEnum kind : EnumValues<BonusEnum>())
            factory->dicoBonusObjects[kind] = factory->GenerateBonus(kind, texture, false);
        // Arme_001 is skipped, so dicoLoadsObjects has no entry under that key.
        for (ArmeEnum kind : EnumValues<ArmeEnum>())
            if (kind != ArmeEnum::Arme_001)
                factory->dicoLoadsObjects[kind] = factory->GenerateLoad(kind, texture, false);
        // Set by hand, and only after the three dictionaries are full, so the flag never announces
        // templates that are not there yet.
        factory->isInitialized = true;

        builder = engine::SceneObject::Create("SceneManager")->AddComponent<SceneManager>();
        // Called once here, before any InitializeScene, which keeps this work out of the timed
        // loop.
        builder->BuildFileIndiennePaths();
        builder->currentBackgroundNumber = SceneManager::BackgroundNumberOf(13);  // no fade: same area
    }
    ~LevelScene() { engine::Scene::Reset(); }
};

// Only InitializeScene is on the clock. What it created is destroyed with the timer paused;
// otherwise the objects of one iteration would still be in the scene during the next, and later
// iterations would run in an ever larger scene.
void BM_BuildLevel(benchmark::State& state) {
    LevelScene scene;
    const int level = int(state.range(0));
    scene.flow->level = level;
    size_t flies = 0;
    for (auto _ : state) {
        std::vector<engine::Ref<Mouche>> list = scene.builder->InitializeScene(level, false, false, false);
        flies = list.size();
        state.PauseTiming();
        for (auto& fly : list)
            if (fly) engine::Scene::DestroyImmediate(fly->sceneObject());
        // Pickups are not in the returned list. They are reached through the builder's own two
        // lists, and each reference is tested before it is followed.
        for (auto& b : scene.builder->levelBonuses)
            if (b) engine::Scene::DestroyImmediate(b->sceneObject());
        for (auto& l : scene.builder->levelLoads)
            if (l) engine::Scene::DestroyImmediate(l->sceneObject());
        state.ResumeTiming();
    }
    // Reports the size of the last list built, which shows how large a wave the time stands for.
    state.counters["flies"] = double(flies);
}
BENCHMARK(BM_BuildLevel)->Arg(13)->Arg(12)->Arg(79)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
