/*
 * Gives each fly test a fresh scene and the helpers to fill it. SetUp resets the scene, the
 * physics settings and the managers, places the camera, the managers and the frog, and then fills
 * the factory's template tables, which must be ready before Fly asks for a fly. Fly and Shot build
 * on that, and Frames advances the engine. Time, frame and manager state is global, so TearDown
 * puts back what a test may have changed.
 */
#pragma once
// A minimal level scene: the main camera over a 1280 x 720 screen (36 pixels per world unit), the managers the flies
// talk to, and a sprite factory whose templates are made from a plain 256-pixel picture (1.792 units at scale 0.7).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"
#include "game/core/flow/BulleBDManager.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/level/Mouche.h"
#include "game/level/SpriteFactory.h"
#include "game/player/Munition.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"
#include "tests/support/HeadlessScene.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon::leveltest {

// A square texture of one opaque colour, size pixels along each side. The size decides a fly's
// bounds, so flyPx holds only for the 256-pixel picture used in SetUp.
inline std::shared_ptr<engine::Texture> Picture(int size) {
    std::vector<engine::Color> pixels(size_t(size * size), engine::Color{0.2f, 0.6f, 0.3f, 1});
    auto texture = engine::Texture::Create(size, size, "test");
    texture->SetPixels(pixels);
    return texture;
}

class LevelTest : public ::testing::Test {
protected:
    // 720 pixels over twice the camera's half-height of 10; it must change together with the
    // screen or camera values in SetUp.
    static constexpr float ppu = 36;         // screen pixels per world unit
    static constexpr float flyPx = 64.512f;  // a fly's picture on screen: 2.56 units x 0.7 x 36

    void SetUp() override {
        engine::Log::quiet = true;
        testsupport::StartHeadlessScene();
        engine::Physics2D::Get().ResetSettings();
        engine::Screen::SetSize(1280, 720);
        engine::Screen::safeInsets = {};
        testsupport::ResetManagers();
        // The wander table is static and outlives the scene, so one filled by an earlier test
        // would be kept by the next fly.
        Mouche::rndMvt.clear();

        engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 10;

        flow = engine::SceneObject::Create("Deroulement")->AddComponent<Deroulement>();
        ui = engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
        engine::SceneObject* frogObject = engine::SceneObject::Create("RobotFrog");
        frogObject->transform().SetPosition({0, -8, 0});
        frog = frogObject->AddComponent<RobotFrog>();
        factory = engine::SceneObject::Create("SpriteFactory")->AddComponent<SpriteFactory>();
        factory->SetEnabled(false);  // templates are made by hand, not from the bundles
        const auto picture = Picture(256);
        for (MouchesEnum kind : EnumValues<MouchesEnum>())
            factory->dicoSpritesObjects[kind] = factory->GenerateSprite(kind, picture, false);
        for (BonusEnum kind : EnumValues<BonusEnum>())
            factory->dicoBonusObjects[kind] = factory->GenerateBonus(kind, Picture(160), false);
        for (ArmeEnum kind : EnumValues<ArmeEnum>())
            if (kind != ArmeEnum::Arme_001)
                factory->dicoLoadsObjects[kind] = factory->GenerateLoad(kind, Picture(160), false);
    }
    void TearDown() override {
        engine::Scene::Reset();
        testsupport::ResetManagers();
        engine::Time::simulatedDelta = 0;
        // A dying boss halves the time scale, and a test that ends during its fall would slow the
        // next one.
        engine::Time::timeScale = 1;
        engine::Frame::render = true;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Frame::Run();
    }
    // One active fly at a place, started.
    Mouche* Fly(MouchesEnum kind, engine::Vector3 at = {0, 0, 0}, bool degagez = false) {
        // The place is set before activation, and the frame lets the fly's start run. degagez only
        // goes to the factory; a test of that stage must also set flow->isDegagezLesMouchesStage.
        // The scene owns the fly, so the pointer is good only while the fly is in it.
        Mouche* fly = factory->GetMouches(kind, 1, degagez, false).front().get();
        fly->transform().SetPosition(at);
        fly->sceneObject()->SetActive(true);
        Frames(1);
        return fly;
    }
    // A harmful object (a shot, the saw wheel) at a place; with a trigger it touches what it overlaps.
    static engine::SceneObject* Shot(const std::string& name, const std::string& tag, int force, bool traverse,
                                     engine::Vector3 at = {50, 50, 0}, bool trigger = false) {
        // Without a trigger the object just carries its Munition to a hand-made FrappeMouche call,
        // and the default place far off the screen keeps it away from the flies. A hit may destroy
        // it, so callers that look at it later hold a Ref.
        engine::SceneObject* obj = engine::SceneObject::Create(name);
        obj->SetTag(tag);
        obj->transform().SetPosition(at);
        auto* munition = obj->AddComponent<Munition>();
        munition->Force = force;
        munition->Traverse = traverse;
        if (trigger) {
            auto* body = obj->AddComponent<engine::Rigidbody2D>();
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            auto* circle = obj->AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(0.3f);
            circle->SetIsTrigger(true);
        }
        return obj;
    }

    Deroulement* flow = nullptr;
    UIManager* ui = nullptr;
    RobotFrog* frog = nullptr;
    SpriteFactory* factory = nullptr;
};

}  // namespace Korvane::Tessalon::leveltest
