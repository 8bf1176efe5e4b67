/*
 * Checks the factory that makes flies, pickups and weapon loads, from two sides. The first group
 * takes a factory prepared by the fixture, asks it for objects and inspects their names, effects,
 * physics and sounds. The second group writes small asset bundles to a temporary folder and lets a
 * new factory build its templates from them, which needs a strict order: bundles on disk, then the
 * loader run to its end, then the factory. The templates sit inactive in one dictionary for each
 * family, and what the factory hands out is inactive too until a caller activates it.
 */
#include <filesystem>
#include <regex>
#include <thread>

#include "LevelFixture.h"
#include "engine/platform/Application.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/level/RotatingObject.h"
#include "game/resources/LoadingProgress.h"
#include "game/scene/FlyEffectsBuilder.h"
#include "tests/engine/assets/BundleWriter.h"
#include "tests/support/HeadlessScene.h"

namespace Korvane::Tessalon::leveltest {
namespace {

class SpriteFactoryTest : public LevelTest {
protected:
    // The base set-up comes first because Build fills the factory it provides with the effect
    // objects that flies receive copies of.
    void SetUp() override {
        LevelTest::SetUp();
        FlyEffectsBuilder::Build(*factory);
    }
    // Keeps the order of the children, so a comparison with a list also fixes the order in which
    // the effects are attached.
    static std::vector<std::string> ChildNames(Mouche* fly) {
        std::vector<std::string> names;
        for (auto& child : fly->sceneObject()->children()) names.push_back(child->name());
        return names;
    }
};

// A random (version 4) UUID in lower case: the third group starts with 4 and the fourth with 8, 9,
// a or b.
const std::regex kIdentifier("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

TEST_F(SpriteFactoryTest, FormationFliesAreNamedNumberedAndCarryTheirOwnEffects) {
    auto flies = factory->GetMouches(MouchesEnum::Mouche_002, 3, false, true);
    ASSERT_EQ(flies.size(), 3u);
    // Numbers in the names start at 1 while the list starts at 0. An identifier has 36 characters:
    // 32 digits and 4 dashes.
    const std::regex name("Mouche_002_00([1-3])_(.{36})");
    std::set<std::string> identifiers;
    for (size_t i = 0; i < flies.size(); ++i) {
        Mouche* fly = flies[i].get();
        std::smatch m;
        // The match keeps iterators into the string, so the name needs a variable that lives as
        // long as the match; a temporary would not do.
        const std::string& n = fly->sceneObject()->name();
        ASSERT_TRUE(std::regex_match(n, m, name)) << n;
        EXPECT_EQ(m[1].str(), std::to_string(i + 1));
        EXPECT_TRUE(std::regex_match(m[2].str(), kIdentifier)) << m[2].str();
        identifiers.insert(m[2].str());
        EXPECT_FALSE(fly->sceneObject()->activeSelf());
        EXPECT_TRUE(fly->isFileMouche);
        // An ordinary fly has these six effects and no others; the toxic smoke and the boss's
        // death belong to particular kinds.
        EXPECT_EQ(ChildNames(fly), (std::vector<std::string>{"fumeeMoucheAbattue(Clone)", "bulletDeMouche(Clone)",
                                                             "impactDeBalle(Clone)", "impactDeFlammes(Clone)",
                                                             "impactDeLaser(Clone)", "impactDeSlash(Clone)"}));
        // The child's own flag is checked, because the fly is inactive as well and would hide an
        // effect left switched on until the fly itself is activated.
        for (auto& child : fly->sceneObject()->children()) EXPECT_FALSE(child->activeSelf());
        EXPECT_EQ(fly->impactDeBalle->parent(), fly->sceneObject());
        EXPECT_FALSE(fly->mortDeBoss);
        EXPECT_FALSE(fly->fumeeToxique);
        // Each fly has copies of its own, not the factory's objects.
        EXPECT_NE(fly->bulletDeMouche.get(), factory->bulletDeMouche.get());
    }
    // A set drops duplicates, so three entries mean three different identifiers.
    EXPECT_EQ(identifiers.size(), 3u);
    EXPECT_NE(flies[0]->impactDeBalle.get(), flies[1]->impactDeBalle.get());
}

TEST_F(SpriteFactoryTest, ToxicFliesGetTheToxicSmokeAndBossesTheirDeath) {
    // The returned list is gone after this statement while the pointer is used further on, so the
    // test relies on the list not owning the fly.
    Mouche* toxic = factory->GetMouches(MouchesEnum::Mouche_004, 1, false, false).front().get();
    ASSERT_TRUE(toxic->fumeeToxique);
    EXPECT_EQ(toxic->fumeeToxique->tag(), "fumeeToxique");
    EXPECT_FALSE(toxic->mortDeBoss);
    EXPECT_FALSE(toxic->isFileMouche);

    Mouche* boss = factory->GetMouches(MouchesEnum::Mouche_Boss_001, 1, false, false).front().get();
    EXPECT_TRUE(boss->mortDeBoss);
    EXPECT_FALSE(boss->fumeeToxique);
    // The six common effects plus mortDeBoss.
    EXPECT_EQ(ChildNames(boss).size(), 7u);
}

TEST_F(SpriteFactoryTest, NoFliesAskedNoFliesMade) {
    // Counting the scene's objects shows that a count of zero or below leaves nothing behind,
    // which an empty list alone would not prove.
    const size_t before = engine::Scene::Active().ObjectCount();
    EXPECT_TRUE(factory->GetMouches(MouchesEnum::Mouche_001, 0, false, false).empty());
    EXPECT_TRUE(factory->GetMouches(MouchesEnum::Mouche_001, -3, false, false).empty());
    EXPECT_EQ(engine::Scene::Active().ObjectCount(), before);
}

TEST_F(SpriteFactoryTest, TemplatesCarryTheKindsValuesAndSounds) {
    for (MouchesEnum kind : {MouchesEnum::Mouche_003, MouchesEnum::Mouche_Boss_001}) {
        engine::SceneObject* t = factory->dicoSpritesObjects.at(kind).get();
        const int k = int(kind);
        EXPECT_EQ(t->name(), std::string(EnumName(kind)));
        EXPECT_FALSE(t->activeSelf());
        EXPECT_EQ(t->layer(), 9);
        EXPECT_EQ(t->transform().localScale(), (engine::Vector3{0.7f, 0.7f, 0.7f}));
        auto* body = t->GetComponent<engine::Rigidbody2D>();
        EXPECT_TRUE(body->isKinematic());
        EXPECT_EQ(body->gravityScale(), 0);
        EXPECT_FALSE(t->GetComponent<engine::Collider2D>()->isTrigger());
        EXPECT_EQ(t->GetComponent<engine::SpriteRenderer>()->maskInteraction,
                  engine::SpriteMaskInteraction::VisibleOutsideMask);
        // The order of the two sources matters, since they are told apart by index: the first
        // loops and starts by itself, the second waits to be played.
        auto sources = t->GetComponents<engine::AudioSource>();
        ASSERT_EQ(sources.size(), 2u);
        // Bosses start at enum value 8, so Mouche_Boss_001 gets a pitch of 1 + 8 / 10 = 1.8 and
        // plays its loop at full volume, where a common fly has half.
        const bool boss = k >= 8;
        EXPECT_EQ(sources[0]->priority, 200);
        EXPECT_TRUE(sources[0]->loop);
        EXPECT_TRUE(sources[0]->playOnAwake);
        EXPECT_EQ(sources[0]->volume, boss ? 1.0f : 0.5f);
        EXPECT_FLOAT_EQ(sources[0]->pitch, 1 + k / 10.0f);  // 1.8 for the first boss
        EXPECT_EQ(sources[1]->priority, 50);
        EXPECT_FALSE(sources[1]->loop);
        EXPECT_FALSE(sources[1]->playOnAwake);
        EXPECT_EQ(sources[1]->volume, 0.5f);
        Mouche* fly = t->GetComponent<Mouche>();
        // A template starts with its full resistance, and so do the flies copied from it.
        EXPECT_EQ(fly->ResistanceActuelle, fly->ResistanceInitiale);
        EXPECT_EQ(fly->isBoss, boss);
    }
}

TEST_F(SpriteFactoryTest, PickupsAreNamedForTheFrogAndMoveAtTheirKindsSpeed) {
    for (BonusEnum kind : EnumValues<BonusEnum>()) {
        Bonus* bonus = factory->GetBonus(kind);
        ASSERT_TRUE(bonus);
        const std::string& n = bonus->sceneObject()->name();
        const std::string prefix = std::string(EnumName(kind)) + "_";
        // Searching backwards from position 0 can match at the very start alone, so this is a test
        // for the prefix. What follows must be the bare identifier: pickups carry no running
        // number as flies do.
        ASSERT_EQ(n.rfind(prefix, 0), 0u) << n;
        EXPECT_TRUE(std::regex_match(n.substr(prefix.size()), kIdentifier)) << n;
        EXPECT_EQ(bonus->TypeBonus, kind);
        EXPECT_EQ(bonus->Vitesse, 5 * int(kind) + 1);
        EXPECT_FALSE(bonus->sceneObject()->activeSelf());
        // The opposite of a fly: the collider is a trigger and the body is dynamic, not kinematic.
        EXPECT_TRUE(bonus->GetComponent<engine::Collider2D>()->isTrigger());
        EXPECT_EQ(bonus->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_NEAR(bonus->transform().localScale().x, 1.3f, 1e-6);
    }
    const std::pair<ArmeEnum, int> loads[] = {
        {ArmeEnum::Arme_002, 6}, {ArmeEnum::Arme_006, 26}, {ArmeEnum::Arme_BombPackante, 31}};
    for (auto [kind, vitesse] : loads) {
        ArmeLoad* load = factory->GetLoad(kind);
        ASSERT_TRUE(load);
        EXPECT_EQ(load->sceneObject()->name().rfind(std::string(EnumName(kind)) + "_", 0), 0u);
        EXPECT_EQ(load->Type, kind);
        EXPECT_EQ(load->Vitesse, vitesse);
    }
    // Null is a normal answer here, so callers have to check before they use a load.
    EXPECT_EQ(factory->GetLoad(ArmeEnum::Arme_001), nullptr);  // the basic weapon has no load
}

// ---- start-up from the bundles ----

class SpriteFactoryStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::quiet = true;
        testsupport::StartHeadlessScene();
        testsupport::ResetManagers();
        reports = 0;
        // Adds up the units reported during loading, so that a test can compare the total with the
        // number the factory announces.
        LoadingProgress::sink = [this](int units) { reports += units; };
        LoadingProgress::screenInitialized = [] { return true; };
        // The folder takes the name of the running test, which keeps the bundles of the tests
        // apart.
        dir = testbundles::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::Application::SetDataPath(dir.string());
    }
    // The scene goes before the folder, so no component is left that could still want its bundles.
    // The time step and the render switch are global and would otherwise carry over into the next
    // test.
    void TearDown() override {
        engine::Scene::Reset();
        testsupport::ResetManagers();
        engine::Time::simulatedDelta = 0;
        engine::Frame::render = true;
        std::filesystem::remove_all(dir);
    }
    // Every bundle the loader opens; the sprites bundle holds every picture but those left out.
    void WriteBundles(const std::string& leftOut) {
        std::vector<std::string> pictures = {"malefice256", "malefice512", "malefice1024"};
        for (MouchesEnum k : EnumValues<MouchesEnum>()) pictures.push_back(EnumNameLower(k));
        for (BonusEnum k : EnumValues<BonusEnum>()) pictures.push_back(EnumNameLower(k));
        for (ArmeEnum k : EnumValues<ArmeEnum>())
            if (k != ArmeEnum::Arme_001) pictures.push_back(EnumNameLower(k));
        testbundles::BundleWriter sprites;
        std::string manifest = R"({"bundle": "spritesbundle", "assets": {)";
        bool first = true;
        for (const std::string& p : pictures) {
            // Skipping before the comma is written and before the flag is cleared keeps the
            // manifest valid JSON, even if the first picture is the one left out.
            if (p == leftOut) continue;
            manifest += std::string(first ? "" : ",") + "\"" + p + "\": {\"kind\": \"image\", \"file\": \"" + p +
                        ".png\", \"ppu\": 100}";
            sprites.File(p + ".png", testbundles::MakeSolidPng(32, 32, 0x40a040ff));
            first = false;
        }
        sprites.Manifest(manifest + "}}").Write((dir / "spritesbundle").string());
        testbundles::BundleWriter sounds;
        sounds
            .Manifest(R"({"bundle": "soundsbundle", "assets": {
            "sf_mouche_01": {"kind": "audio", "file": "a.wav"}, "prout": {"kind": "audio", "file": "b.wav"},
            "sf_guepe": {"kind": "audio", "file": "c.wav"}}})")
            .File("a.wav", testbundles::MakeWav(200))
            .File("b.wav", testbundles::MakeWav(200))
            .File("c.wav", testbundles::MakeWav(200))
            .Write((dir / "soundsbundle").string());
        for (const char* name :
             {"languagesbundle", "backgroundsbundle", "musicbundle", "uibundle", "stuffbundle", "controller_prompts"})
            testbundles::BundleWriter()
                .Manifest(std::string(R"({"bundle": ")") + name + R"(", "assets": {}})")
                .Write((dir / name).string());
    }
    SpriteFactory* StartFactory() {
        auto* loader = engine::SceneObject::Create("AssetsLoadingHelper")->AddComponent<AssetsLoadingHelper>();
        // At most 3000 frames, with a short sleep after each to give work outside the main thread
        // time to finish. Running out of frames raises no failure here, so a test must check
        // isInitialized on the factory it gets back.
        for (int i = 0; i < 3000 && !loader->isInitialized; ++i) {
            engine::Frame::Run();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        reports = 0;  // the factory's own from here
        auto* f = engine::SceneObject::Create("SpriteFactory")->AddComponent<SpriteFactory>();
        for (int i = 0; i < 3000 && !f->isInitialized; ++i) {
            engine::Frame::Run();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return f;
    }
    std::filesystem::path dir;
    int reports = 0;
};

TEST_F(SpriteFactoryStartUp, LoadsEveryPictureAndSoundAndBuildsTheTemplates) {
    WriteBundles("");
    SpriteFactory* f = StartFactory();
    ASSERT_TRUE(f->isInitialized);
    // The same number as there are pictures: 16 flies and bosses, 4 bonuses, 6 loads and 3
    // overlays make 29. A kind added to an enum changes this figure and a dictionary size below.
    EXPECT_EQ(reports, 29);
    EXPECT_EQ(f->GetInitialLoadingEventsNumber(), 29);  // as many as it reports
    EXPECT_EQ(f->dicoSpritesObjects.size(), 16u);
    EXPECT_EQ(f->dicoBonusObjects.size(), 4u);
    EXPECT_EQ(f->dicoLoadsObjects.size(), 6u);
    EXPECT_EQ(f->dicoSpritesObjects.at(MouchesEnum::Mouche_Boss_008)->name(), "Mouche_Boss_008");
    ASSERT_TRUE(f->bossAudioclip);
    EXPECT_EQ(f->dicoSpritesObjects.at(MouchesEnum::Mouche_Boss_002)->GetComponents<engine::AudioSource>()[0]->clip,
              f->bossAudioclip);
    EXPECT_EQ(f->dicoSpritesObjects.at(MouchesEnum::Mouche_002)->GetComponents<engine::AudioSource>()[1]->clip,
              f->moucheTouchedAudioclip);
    for (auto* overlay : {f->malefice256.get(), f->malefice512.get(), f->malefice1024.get()}) {
        ASSERT_TRUE(overlay);
        EXPECT_FALSE(overlay->activeSelf());
        // At 15 degrees a frame an overlay makes a full turn in 24 frames.
        EXPECT_EQ(overlay->GetComponent<RotatingObject>()->z, 15);
        EXPECT_EQ(overlay->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 1);
    }
}

TEST_F(SpriteFactoryStartUp, AMissingPictureIsLoggedAndOnlyItsKindIsMissing) {
    WriteBundles("mouche_005");
    // Capture has to start before the factory does, because the message is written while the
    // templates are built.
    engine::Log::StartCapture();
    SpriteFactory* f = StartFactory();
    auto lines = engine::Log::StopCapture();
    ASSERT_TRUE(f->isInitialized);  // the game still starts
    EXPECT_EQ(f->dicoSpritesObjects.count(MouchesEnum::Mouche_005), 0u);
    EXPECT_EQ(f->dicoSpritesObjects.size(), 15u);
    // Two flies are asked for, yet a kind without a template gives an empty list instead of an
    // error.
    EXPECT_TRUE(f->GetMouches(MouchesEnum::Mouche_005, 2, false, false).empty());
    bool logged = false;
    for (auto& l : lines)
        if (l.text.find("Korvane.Tessalon") == 0 && l.text.find("mouche_005") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace Korvane::Tessalon::leveltest
