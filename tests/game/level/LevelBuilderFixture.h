#pragma once
// A 1600 x 900 screen with a main camera of half-height 10 at the origin, a sprite factory whose templates are
// made here from a blank texture (no bundles), and a level builder on that camera. No frame runs unless a test
// asks, so the managers' own start-ups stay out of the way.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/core/base/EnumNames.h"
#include "game/core/base/Helpers.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/player/MunitionsManager.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"
#include "tests/support/HeadlessScene.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon::test {

using Flies = std::vector<engine::Ref<Mouche>>;

class LevelBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::quiet = true;
        testsupport::StartHeadlessScene();
        testsupport::ResetManagers();
        engine::Screen::SetSize(1600, 900);
        engine::Screen::safeInsets = {};

        engine::SceneObject* camObj = engine::SceneObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetLocalPosition({0, 0, -10});
        camera = camObj->AddComponent<engine::Camera>();
        camera->orthographicSize = 10;

        // Placed but not started, so that nothing opens the real bundles; a test may flag them ready.
        loader = engine::SceneObject::Create("AssetsLoadingHelper")->AddComponent<AssetsLoadingHelper>();
        loader->SetEnabled(false);
        texts = engine::SceneObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        texts->SetEnabled(false);
        engine::SceneObject::Create("LoadingScreen")->AddComponent<LoadingScreen>()->SetEnabled(false);

        flow = engine::SceneObject::Create("Deroulement")->AddComponent<Deroulement>();
        flow->SetEnabled(false);
        munitions = engine::SceneObject::Create("MunitionsManager")->AddComponent<MunitionsManager>();
        munitions->SetEnabled(false);

        factory = engine::SceneObject::Create("SpriteFactory")->AddComponent<SpriteFactory>();
        factory->SetEnabled(false);  // its start-up would load the real pictures over these templates
        auto texture = engine::Texture::Create(32, 32, "blank");
        for (MouchesEnum kind : EnumValues<MouchesEnum>())
            factory->dicoSpritesObjects[kind] = factory->GenerateSprite(kind, texture, false);
        for (BonusEnum kind : EnumValues<BonusEnum>())
            factory->dicoBonusObjects[kind] = factory->GenerateBonus(kind, texture, false);
        for (ArmeEnum kind : EnumValues<ArmeEnum>())
            if (kind != ArmeEnum::Arme_001)
                factory->dicoLoadsObjects[kind] = factory->GenerateLoad(kind, texture, false);
        factory->isInitialized = true;

        builder = engine::SceneObject::Create("SceneManager")->AddComponent<SceneManager>();
        builder->camera = camera;
        builder->BuildFileIndiennePaths();
        SceneManager::_randomizer().seed(1234);
    }
    void TearDown() override {
        engine::Scene::Reset();
        testsupport::ResetManagers();
        engine::Time::simulatedDelta = 0;
        engine::Frame::render = true;
    }

    // A level of normal mode, as the flow controller builds it.
    Flies Build(int level, bool training = false) {
        flow->level = training ? 1 : level;
        flow->trainingMode = training;
        return builder->InitializeScene(level, false, training, false);
    }

    static std::map<MouchesEnum, int> CountsOutsideFormation(const Flies& flies) {
        std::map<MouchesEnum, int> counts;
        for (const auto& fly : flies)
            if (fly && !fly->isFileMouche) ++counts[fly->TypeMouche];
        return counts;
    }
    static int FormationFlies(const Flies& flies) {
        int n = 0;
        for (const auto& fly : flies) n += fly && fly->isFileMouche;
        return n;
    }

    // World y of the safe area's top edge, and the world x of a screen x.
    float TopWorldY() const { return camera->ScreenToWorldPoint({0, 900, 0}).y; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Frame::Run();
    }

    engine::Camera* camera = nullptr;
    AssetsLoadingHelper* loader = nullptr;
    LocalizationManager* texts = nullptr;
    Deroulement* flow = nullptr;
    MunitionsManager* munitions = nullptr;
    SpriteFactory* factory = nullptr;
    SceneManager* builder = nullptr;
};

}  // namespace Korvane::Tessalon::test
