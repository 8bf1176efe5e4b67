/*
 * Extends the frog scene so that a test can fire real weapons and look at what comes of it. SetUp
 * works in a fixed order: the managers the game expects, a HUD of five buttons, the weapons built
 * on that HUD, frames until the arsenal is initialized, and last the sprites for the flies. A test
 * then places a target with Fly, shoots with FireOnce, and reads the outcome through Shots,
 * Button, IconScale and Counter. These helpers go through arsenal, factory and the inherited frog
 * and flow, so they need a SetUp that succeeded.
 */
#pragma once
// The frog's test scene (player fixture) plus the weapons as the game builds them: the shot templates, the flame,
// the two bombs and the weapons manager with a bar of five buttons, started; and flies made by a sprite factory
// from a plain picture.
#include <string>
#include <vector>

#include "FrogFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/economy/StarsManager.h"
#include "game/level/Mouche.h"
#include "game/level/SpriteFactory.h"
#include "game/player/Explosion.h"
#include "game/player/MunitionsManager.h"
#include "game/player/ParticleCollisionSender.h"
#include "game/resources/LocalizationManager.h"
#include "game/scene/HudSceneBuilder.h"
#include "game/scene/WeaponsSceneBuilder.h"

namespace Korvane::Tessalon::weaponstest {

class WeaponsTest : public playertest::FrogTest {
protected:
    void SetUp() override {
        // This list is static and outlives a scene, so it is emptied before the base fixture
        // starts; otherwise a test would begin with entries left by the one before.
        Mouche::rndMvt.clear();
        playertest::FrogTest::SetUp();
        // A fatal assertion only returns from the function it stands in, so without this check the
        // lines below would run on a scene that is only half built.
        if (HasFatalFailure()) return;
        auto* texts = engine::SceneObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        // Disabled at once and marked ready by hand, as are the two managers below: code that
        // waits for them can go on, and their own start-up is kept out of the test.
        texts->SetEnabled(false);
        texts->isReady = true;
        auto* loading = engine::SceneObject::Create("LoadingScreen")->AddComponent<LoadingScreen>();
        loading->SetEnabled(false);
        loading->isInitialized = true;
        auto* stars = engine::SceneObject::Create("StarsManager")->AddComponent<StarsManager>();
        stars->SetEnabled(false);
        stars->isInitialized = true;
        flow->uiMenuPanel = engine::SceneObject::Create("uiMenuPanel");
        flow->uiMenuPanel->SetActive(false);

        HudScene hud;
        // These tables hold the addresses of the HUD's fields, so the loop can fill the numbered
        // fields by index. The order of the entries must follow the numbers.
        engine::Ref<engine::Button>* buttons[] = {&hud.uiBtnArme001, &hud.uiBtnArme002, &hud.uiBtnArme003,
                                                  &hud.uiBtnArme004, &hud.uiBtnArme005};
        engine::Ref<engine::Image>* icons[] = {&hud.uiIconBtnArme001, &hud.uiIconBtnArme002, &hud.uiIconBtnArme003,
                                               &hud.uiIconBtnArme004, &hud.uiIconBtnArme005};
        engine::Ref<engine::Text>* counters[] = {&hud.uiTxtBtnArme001, &hud.uiTxtBtnArme002, &hud.uiTxtBtnArme003,
                                                 &hud.uiTxtBtnArme004, &hud.uiTxtBtnArme005};
        for (int i = 0; i < 5; ++i) {
            // For i = 0 this gives "001", so the button is uiBtnArme001 and its icon and counter
            // are created as its children.
            const std::string n = "00" + std::to_string(i + 1);
            engine::SceneObject* b = engine::SceneObject::Create("uiBtnArme" + n);
            *buttons[i] = b->AddComponent<engine::Button>();
            *icons[i] = engine::SceneObject::Create("uiIconBtnArme" + n, b)->AddComponent<engine::Image>();
            *counters[i] = engine::SceneObject::Create("uiTxtBtnArme" + n, b)->AddComponent<engine::Text>();
        }
        arsenal = WeaponsSceneBuilder::Build(*frog, hud);
        // The frog's first frames made a bare manager of their own: the built one takes its place.
        for (MunitionsManager* m : engine::Scene::Active().FindObjectsOfType<MunitionsManager>(true))
            if (m != arsenal) engine::Scene::DestroyImmediate(m->sceneObject());
        // Comes after the bare managers are destroyed, so that Instance() cannot settle on one of
        // them; the assertion checks that it now gives the built one.
        MunitionsManager::ResetForTests();
        ASSERT_EQ(MunitionsManager::Instance(), arsenal);
        // Stops at the first frame that finds the arsenal initialized and gives up after ten, so a
        // start-up that hangs fails the test instead of blocking it.
        for (int i = 0; i < 10 && !arsenal->isInitialized; ++i) Frames(1);
        ASSERT_TRUE(arsenal->isInitialized);

        factory = engine::SceneObject::Create("SpriteFactory")->AddComponent<SpriteFactory>();
        factory->SetEnabled(false);
        std::vector<engine::Color> pixels(256 * 256, engine::Color{0.2f, 0.6f, 0.3f, 1});
        auto picture = engine::Texture::Create(256, 256, "fly");
        picture->SetPixels(pixels);
        // The three kinds share the one picture. A test that passes another kind to Fly must first
        // register a sprite for it.
        for (MouchesEnum kind : {MouchesEnum::Mouche_001, MouchesEnum::Mouche_008, MouchesEnum::Mouche_Boss_001})
            factory->dicoSpritesObjects[kind] = factory->GenerateSprite(kind, picture, false);
    }
    void TearDown() override {
        // The step is global, so a test that changed it would otherwise alter the physics of the
        // tests after it.
        engine::Time::fixedDeltaTime = 0.02f;
        playertest::FrogTest::TearDown();
    }

    // A released fly of the level, held at a place by bounds of no size.
    Mouche* Fly(MouchesEnum kind, engine::Vector3 at) {
        engine::Ref<Mouche> fly = factory->GetMouches(kind, 1, false, false).front();
        fly->transform().SetPosition(at);
        fly->sceneObject()->SetActive(true);
        fly->isActivated = true;
        fly->Vitesse = 0;
        flow->Opponents.push_back(fly);
        // Bounds, place and velocity are set after this frame, so whatever the fly's first frame
        // did to them is overwritten. With at.x = 3, minX and maxX are both 3 and leave no room to
        // move.
        Frames(1);
        fly->minX = fly->maxX = at.x;
        fly->minY = fly->maxY = at.y;
        fly->transform().SetPosition(at);
        if (fly->rigidbody) fly->rigidbody->SetVelocity({0, 0});
        return fly.get();
    }
    // Matches the tag and the exact name. The result is empty when nothing matches, and its
    // pointers hold only while the objects live, so take a new list after running frames.
    std::vector<engine::SceneObject*> Shots(const std::string& name) const {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* obj : engine::Scene::Active().FindAllWithTag("munition"))
            if (obj->name() == name) out.push_back(obj);
        return out;
    }
    // n counts from 1 to 5 like the field names, here and in the two helpers below, and is not
    // checked. The references are read from the arsenal, not from the HUD that SetUp filled.
    engine::Button* Button(int n) const {
        const engine::Ref<engine::Button>* b[] = {&arsenal->uiBtnArme001, &arsenal->uiBtnArme002,
                                                  &arsenal->uiBtnArme003, &arsenal->uiBtnArme004,
                                                  &arsenal->uiBtnArme005};
        return b[n - 1]->get();
    }
    float IconScale(int n) const {
        const engine::Ref<engine::Image>* i[] = {&arsenal->uiIconBtnArme001, &arsenal->uiIconBtnArme002,
                                                 &arsenal->uiIconBtnArme003, &arsenal->uiIconBtnArme004,
                                                 &arsenal->uiIconBtnArme005};
        return (*i[n - 1])->transform().localScale().x;
    }
    std::string Counter(int n) const {
        const engine::Ref<engine::Text>* t[] = {&arsenal->uiTxtBtnArme001, &arsenal->uiTxtBtnArme002,
                                                &arsenal->uiTxtBtnArme003, &arsenal->uiTxtBtnArme004,
                                                &arsenal->uiTxtBtnArme005};
        return (*t[n - 1])->text;
    }
    // One shot of the current weapon: once the frog's timer has reached the rate, "Fire" is held for one frame.
    void FireOnce() {
        while (frog->munitionTimer < arsenal->CurrentWeapon->Cadence) Frames(1);
        // The frame after the release matters too: it lets the game see "Fire" up, so that the
        // next call counts as a new press.
        Hold("Fire", true);
        Frames(1);
        Hold("Fire", false);
        Frames(1);
    }
    ArmeEnum Current() const { return arsenal->CurrentType(); }
    // Lets every button pulse (0.4 s of real time) run out.
    static void SettleButtons() { Frames(30); }

    // Neither pointer owns anything: both components belong to the scene and are null until SetUp
    // gets to them.
    MunitionsManager* arsenal = nullptr;
    SpriteFactory* factory = nullptr;
};

}  // namespace Korvane::Tessalon::weaponstest
