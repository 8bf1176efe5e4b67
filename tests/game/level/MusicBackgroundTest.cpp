/*
 * Checks how the level's scene manager picks, loads and fades the music and the background
 * pictures for a level, and how the scrolling background pieces scale and wrap. The fixture writes
 * real bundles to a temporary directory, opens them and hands them to the builder with an audio
 * source and four renderers. A test then starts a routine by name, steps simulated frames and
 * samples volume, alpha, clip or sprite while it runs. Game time scale and the application data
 * path are shared by the whole process, so the tests that change them set them back.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "LevelBuilderFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "game/level/FullwidthSprite.h"
#include "game/level/RepeatingBackground.h"
#include "game/level/ScrollingObject.h"
#include "game/scene/LevelSceneBuilder.h"
#include "tests/engine/assets/BundleWriter.h"

namespace Korvane::Tessalon::test {
namespace {

// A mono 16-bit WAV of a quiet square wave; written into a sized buffer (GCC 12 misreads growing inserts).
testbundles::Bytes Track(int frames, int rate = 22050) {
    // The first 44 bytes are the WAV header and each mono sample takes two more, so 44100 frames
    // make 88244 bytes. The buffer has its final size from the start, and everything below writes
    // at fixed offsets into it.
    testbundles::Bytes b(44 + size_t(frames) * 2);
    // WAV numbers are little-endian, so the lowest byte goes first: 22050 is 0x5622 and is stored
    // as 22 56 00 00.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); };
    std::memcpy(&b[0], "RIFF", 4);
    // The RIFF size leaves out the eight bytes of the tag and the size itself, hence 36 and not 44
    // plus the samples.
    put32(4, uint32_t(36 + frames * 2));
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, uint32_t(rate));
    // Bytes per second, then bytes per frame (32) and bits per sample (34). All three follow from
    // one channel of two bytes, so a change to the sample format must touch them together.
    put32(28, uint32_t(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&b[36], "data", 4);
    put32(40, uint32_t(frames * 2));
    // The sign flips every 50 frames, so one wave takes 100 frames, about 220 Hz at the default
    // rate. The cast stores negative samples as two's complement.
    for (int i = 0; i < frames; ++i) put16(44 + size_t(i) * 2, uint16_t((i / 50) % 2 ? 4000 : -4000));
    return b;
}

// Small bundles of the eight tracks and sixteen pictures (64 x 128 pixels at 100 per unit), opened directly.
class MusicBackgroundTest : public LevelBuilderTest {
protected:
    void SetUp() override {
        LevelBuilderTest::SetUp();
        engine::Audio::Init(engine::Audio::Output::None);
        // Naming the directory after the running test keeps the bundles of different tests apart.
        dir = testbundles::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());

        testbundles::BundleWriter music;
        // The manifest is assembled as text: this opens two objects, each entry after the first
        // brings its own leading comma, and the closing braces are added when it is written.
        std::string manifest = R"({"bundle": "musicbundle", "assets": {)";
        for (int i = 1; i <= 8; ++i) {
            std::string name = "0" + std::to_string(i);
            // Two seconds of sound at the default rate. The asset is called 01 to 08 without the
            // extension, and that is the name ClipName later reports.
            music.File(name + ".wav", Track(22050 * 2));
            manifest +=
                (i > 1 ? "," : "") + ("\"" + name + "\": {\"kind\": \"audio\", \"file\": \"" + name + ".wav\"}");
        }
        music.Manifest(manifest + "}}").Write((dir / "musicbundle").string());

        testbundles::BundleWriter backgrounds;
        manifest = R"({"bundle": "backgroundsbundle", "assets": {)";
        bool first = true;
        for (const char* layer : {"inf", "sup"})
            for (int i = 1; i <= 8; ++i) {
                // Gives background_inf_001 to background_inf_008, then the same for sup. These
                // must match the names that BackgroundInfName and BackgroundSupName return.
                std::string name = std::string("background_") + layer + "_00" + std::to_string(i);
                backgrounds.File(name + ".png", testbundles::MakeSolidPng(64, 128, 0x336699ffu), true);
                manifest += (first ? "" : ",") +
                            ("\"" + name + "\": {\"kind\": \"image\", \"file\": \"" + name + ".png\", \"ppu\": 100}");
                first = false;
            }
        backgrounds.Manifest(manifest + "}}").Write((dir / "backgroundsbundle").string());

        musicBundle = engine::AssetBundle::Open((dir / "musicbundle").string());
        backgroundsBundle = engine::AssetBundle::Open((dir / "backgroundsbundle").string());
        ASSERT_TRUE(musicBundle && backgroundsBundle);
        // The builder gets its bundles directly, so most tests can start a routine without going
        // through the loader. The start-up test takes them away again.
        builder->musicBundle = musicBundle;
        builder->backgroundsBundle = backgroundsBundle;

        source = engine::SceneObject::Create("Music")->AddComponent<engine::AudioSource>();
        // The source must stay silent until a routine starts it, otherwise the checks on isPlaying
        // would prove nothing.
        source->playOnAwake = false;
        builder->musicAudioSource = source;

        // This picture is in neither bundle, so its name tells a renderer that was left alone from
        // one that received a loaded picture.
        scenePicture = engine::Sprite::Create(engine::Texture::Create(64, 128, "scene"), 100);
        scenePicture->name = "scene";
        for (auto* field : {&builder->background_inf_SR, &builder->background_inf_repeat_SR,
                            &builder->background_sup_SR, &builder->background_sup_repeat_SR}) {
            auto* sr = engine::SceneObject::Create("piece")->AddComponent<engine::SpriteRenderer>();
            sr->sprite = scenePicture;
            // A tint that is not white, with three different channels, reveals a fade that
            // overwrites the colour instead of changing only its alpha.
            sr->color = {0.5f, 0.6f, 0.7f, 1};
            *field = sr;
        }
        Frames(1);  // the first frame has no duration
    }
    void TearDown() override {
        LevelBuilderTest::TearDown();
        engine::Audio::Shutdown();
        std::filesystem::remove_all(dir);
    }

    void Run(const char* name, engine::Routine routine) { builder->StartRoutine(name, std::move(routine)); }
    // Sample 0 of a recording test is the state before any frame, and sample n the state after n
    // frames. The state after the last permitted frame is not tested, so maxFrames needs some
    // slack.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // The condition is tested once per frame, before it (tests record samples inside it).
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return false;
    }
    // Brings the music to its state at the first area: track 01 at volume 0.75. Tests of later
    // changes start from here.
    void StartMusic() {
        Run("InitializeMusic", builder->InitializeMusic());
        ASSERT_TRUE(FramesUntil([&] { return !builder->IsRoutineRunning("InitializeMusic"); }));
    }
    std::string ClipName() const { return source->clip ? source->clip->name() : ""; }
    // The loading flags alone are not enough: the fade-in has to be over too, so that a volume
    // read afterwards is the final one.
    bool MusicSettled() const {
        return builder->isMusicLoaded && !builder->isMusicLoading && !builder->IsRoutineRunning("FadeMusicFromBlack");
    }
    bool BackgroundSettled() const {
        return builder->isBackgroundLoaded && !builder->isBackgroundLoading &&
               !builder->IsRoutineRunning("FadeBackgroundFromBlack");
    }
    std::vector<engine::SpriteRenderer*> Renderers() const {
        return {builder->background_inf_SR.get(), builder->background_inf_repeat_SR.get(),
                builder->background_sup_SR.get(), builder->background_sup_repeat_SR.get()};
    }

    std::filesystem::path dir;
    std::shared_ptr<engine::AssetBundle> musicBundle, backgroundsBundle;
    engine::AudioSource* source = nullptr;
    std::shared_ptr<engine::Sprite> scenePicture;
};

// The rows fit areas of ten levels, (level - 1) / 10. Music stops at the last index while
// backgrounds start over after eight: level 91 is area 9, which gives music 7 but background 9 % 8
// + 1 = 2. The rows sit on both sides of the borders, such as 10 and 11 or 80 and 81.
TEST(MusicBackgroundRules, AreaOfALevel) {
    struct Row {
        int level, music, background;
    } rows[] = {{1, 0, 1},  {9, 0, 1},  {10, 0, 1}, {11, 1, 2}, {20, 1, 2},  {21, 2, 3},  {71, 7, 8},
                {80, 7, 8}, {81, 7, 1}, {85, 7, 1}, {91, 7, 2}, {160, 7, 8}, {161, 7, 1}, {245, 7, 1}};
    for (const Row& r : rows) {
        EXPECT_EQ(SceneManager::MusicIndexOf(r.level), r.music) << r.level;
        EXPECT_EQ(SceneManager::BackgroundNumberOf(r.level), r.background) << r.level;
    }
    EXPECT_STREQ(SceneManager::MusicFileName(MusicEnum::MUSIC_001), "01");
    EXPECT_STREQ(SceneManager::MusicFileName(MusicEnum::MUSIC_008), "08");
    // A value outside the enum falls back to the first track, and likewise to the first picture
    // below.
    EXPECT_STREQ(SceneManager::MusicFileName(static_cast<MusicEnum>(12)), "01");
    EXPECT_STREQ(SceneManager::BackgroundInfName(LevelEnum::Level03), "background_inf_003");
    EXPECT_STREQ(SceneManager::BackgroundSupName(LevelEnum::Level08), "background_sup_008");
    EXPECT_STREQ(SceneManager::BackgroundSupName(static_cast<LevelEnum>(9)), "background_sup_001");
}

TEST_F(MusicBackgroundTest, StartUpWaitsForTheOthersThenPlaysTheFirstTrackAndBuildsThePaths) {
    builder->fileIndiennePath01.reset();
    builder->fileIndiennePath06.reset();
    // The bundles are now reachable only through the loader, so finding one in the builder
    // afterwards proves that start-up fetched it.
    loader->assetsBundles[AssetsBundlesEnum::music] = musicBundle;
    loader->assetsBundles[AssetsBundlesEnum::backgrounds] = backgroundsBundle;
    builder->musicBundle.reset();
    builder->backgroundsBundle.reset();
    LoadingProgress::screenInitialized = [] { return true; };
    loader->isInitialized = true;

    // Everything but the texts is ready, so these frames show that this one condition is enough to
    // hold start-up back.
    Frames(10);
    EXPECT_FALSE(builder->isInitialized) << "the texts are not ready";
    EXPECT_FALSE(source->isPlaying());
    texts->isReady = true;
    ASSERT_TRUE(FramesUntil([&] { return builder->isInitialized; }));

    EXPECT_EQ(builder->musicBundle, musicBundle);
    EXPECT_EQ(ClipName(), "01");
    EXPECT_EQ(builder->music_clip, source->clip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->priority, 0);
    EXPECT_FLOAT_EQ(source->volume, 0.75f);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(builder->currentMusic, MusicEnum::MUSIC_001);
    EXPECT_EQ(builder->currentBackgroundNumber, 1);
    EXPECT_EQ(builder->background_inf_SR->sprite, scenePicture) << "nothing is loaded for the background";
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(builder->FileIndiennePath(i)) << i;
        EXPECT_EQ(builder->FileIndiennePath(i)->size(), 18u);
    }
}

TEST_F(MusicBackgroundTest, TheSameAreaKeepsMusicAndBackground) {
    StartMusic();
    auto clip = source->clip;
    // Levels 9 and 10 are in the same area as the start, music index 0 and background 1, so both
    // requests must change nothing.
    for (int level : {9, 10}) {
        Run("SetMusic", builder->SetMusic(level));
        Run("SetBackground", builder->SetBackground(level));
        // Ninety frames are one and a half seconds, longer than the fade-out of either music or
        // background. Checking each frame catches a short dip that a check at the end would miss.
        for (int f = 0; f < 90; ++f) {
            Frames(1);
            ASSERT_FLOAT_EQ(source->volume, 0.75f) << "level " << level << " frame " << f;
            for (auto* sr : Renderers()) ASSERT_FLOAT_EQ(sr->color.a, 1.0f);
        }
        EXPECT_EQ(source->clip, clip);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_TRUE(MusicSettled());
        EXPECT_TRUE(BackgroundSettled());
        EXPECT_EQ(builder->background_sup_SR->sprite, scenePicture);
    }
}

TEST_F(MusicBackgroundTest, ANewAreaFadesTheMusicOutForASecondThenIn) {
    StartMusic();
    Run("SetMusic", builder->SetMusic(11));
    // No frame has run since the routine was started, so it must do this part of its work at once,
    // before its first wait.
    EXPECT_EQ(builder->currentMusic, MusicEnum::MUSIC_002);
    EXPECT_TRUE(builder->isMusicLoading);

    std::vector<float> volumes;
    std::vector<std::string> clips;
    ASSERT_TRUE(FramesUntil([&] {
        volumes.push_back(source->volume);
        clips.push_back(ClipName());
        return MusicSettled();
    }));
    // Down by 0.1 a frame and held at 0 until a whole second of frames has passed, with the old clip.
    EXPECT_NEAR(volumes[1], 0.65f, 1e-5);
    // From 0.75 in steps of 0.1 the volume is 0.05 after seven frames and is held at 0 from the
    // eighth on.
    EXPECT_FLOAT_EQ(volumes[9], 0.0f);
    EXPECT_EQ(clips[55], "01");
    EXPECT_FLOAT_EQ(volumes[55], 0.0f);
    // If the new clip never shows up, find returns the end, changed equals the size and the next
    // check fails before the index is used.
    size_t changed = size_t(std::find(clips.begin(), clips.end(), "02") - clips.begin());
    ASSERT_LT(changed, clips.size());
    EXPECT_GE(changed, 60u);
    // Then up by 0.1 a frame from silence and 0.75 after eight frames.
    EXPECT_LE(clips.size() - changed, 10u);
    // Each sample must be above the one before, the last included. The fade-in therefore has to
    // end in the same frame that reaches 0.75, without an extra frame at full volume.
    for (size_t i = changed + 1; i < volumes.size(); ++i) EXPECT_GT(volumes[i], volumes[i - 1]) << i;
    EXPECT_FLOAT_EQ(source->volume, 0.75f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(builder->music_clip->name(), "02");
}

TEST_F(MusicBackgroundTest, TwoQuickRequestsForOneAreaLoadTheClipOnce) {
    StartMusic();
    Run("SetMusic", builder->SetMusic(11));
    // Levels 11 and 15 share music index 1, and this request arrives while the first is still
    // loading.
    Run("SetMusic", builder->SetMusic(15));
    int changes = 0;
    auto last = source->clip;
    bool risen = false, droppedAfterRise = false;
    float previous = source->volume;
    ASSERT_TRUE(FramesUntil([&] {
        if (source->clip != last) ++changes, last = source->clip;
        // Only a rise with the new clip counts, so the fade-out of the old clip cannot be taken
        // for a drop after the rise.
        if (source->volume > previous && ClipName() == "02") risen = true;
        if (risen && source->volume < previous) droppedAfterRise = true;
        previous = source->volume;
        // Waiting for the SetMusic name as well keeps the sampling going until the second request
        // has finished, not just the first one's fade.
        return !builder->IsRoutineRunning("SetMusic") && MusicSettled();
    }));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(droppedAfterRise) << "the second request finds the clip in place";
    EXPECT_EQ(ClipName(), "02");
    EXPECT_FLOAT_EQ(source->volume, 0.75f);

    // Level 85 plays the last track; its background is the first area's again.
    Run("SetMusic", builder->SetMusic(85));
    ASSERT_TRUE(FramesUntil([&] { return !builder->IsRoutineRunning("SetMusic") && MusicSettled(); }));
    EXPECT_EQ(ClipName(), "08");
    EXPECT_EQ(builder->currentMusic, MusicEnum::MUSIC_008);
}

TEST_F(MusicBackgroundTest, ANewAreaFadesTheBackgroundOutAndIn) {
    Run("SetBackground", builder->SetBackground(11));
    EXPECT_EQ(builder->currentBackgroundNumber, 2);
    std::vector<float> alphas;
    std::vector<std::string> pictures;
    ASSERT_TRUE(FramesUntil([&] {
        alphas.push_back(builder->background_inf_SR->color.a);
        pictures.push_back(builder->background_inf_SR->sprite->name);
        return BackgroundSettled();
    }));
    size_t changed = size_t(std::find(pictures.begin(), pictures.end(), "background_inf_002") - pictures.begin());
    ASSERT_LT(changed, pictures.size());
    EXPECT_GE(changed, 30u) << "half a second of real time before the new pictures";
    // Out: from 1 down to about a half (the interpolation only gets to its midpoint), then 0.
    EXPECT_FLOAT_EQ(alphas[0], 1.0f);
    EXPECT_NEAR(alphas[1], 1.0f - 1.0f / 60, 1e-4);
    float lowestFading = 1;
    for (size_t i = 0; i < changed; ++i)
        if (alphas[i] > 0) lowestFading = std::min(lowestFading, alphas[i]);
    EXPECT_NEAR(lowestFading, 0.5f, 0.02f);
    // The pictures may only be swapped while nothing is visible, so the sample just before the
    // change has to be fully transparent.
    EXPECT_FLOAT_EQ(alphas[changed - 1], 0.0f);
    // In: from 0 up to about a half, then 1.
    float highestRising = 0;
    // The last sample is left out because it is already the settled value 1, which would hide the
    // midpoint reached before it.
    for (size_t i = changed; i + 1 < alphas.size(); ++i) highestRising = std::max(highestRising, alphas[i]);
    EXPECT_NEAR(highestRising, 0.5f, 0.02f);
    for (auto* sr : Renderers()) {
        // The extra parentheses keep the macro from splitting the braces at their commas.
        EXPECT_EQ(sr->color, (engine::Color{0.5f, 0.6f, 0.7f, 1})) << "the tint is kept";
    }
    EXPECT_EQ(builder->background_inf_repeat_SR->sprite->name, "background_inf_002");
    EXPECT_EQ(builder->background_sup_SR->sprite->name, "background_sup_002");
    EXPECT_EQ(builder->background_sup_repeat_SR->sprite->name, "background_sup_002");

    // Level 85 goes back to the first area's pictures.
    Run("SetBackground", builder->SetBackground(85));
    ASSERT_TRUE(FramesUntil([&] { return !builder->IsRoutineRunning("SetBackground") && BackgroundSettled(); }));
    EXPECT_EQ(builder->currentBackgroundNumber, 1);
    EXPECT_EQ(builder->background_inf_SR->sprite->name, "background_inf_001");
    EXPECT_EQ(builder->background_sup_repeat_SR->sprite->name, "background_sup_001");
}

TEST_F(MusicBackgroundTest, SlowGameTimeCannotLeaveTheBackgroundFadedOut) {
    // With the slowed-time bonus the fade-out outlasts the half second of real time before the new pictures.
    engine::Time::timeScale = 0.25f;
    Run("SetBackground", builder->SetBackground(21));
    ASSERT_TRUE(FramesUntil([&] { return !builder->IsRoutineRunning("SetBackground") && BackgroundSettled(); }));
    // Two more seconds, so that a fade-out still running beside the fade-in would pull the alpha
    // below 1 and be seen.
    Frames(120);
    for (auto* sr : Renderers()) EXPECT_FLOAT_EQ(sr->color.a, 1.0f);
    // The time scale is static and would otherwise slow down the tests that follow.
    engine::Time::timeScale = 1;
}

// A fade over n seconds moves by 0.75 / n a step: five seconds give 0.15, so 0.75 goes to 0.6 at
// once and to 0.45 a second later.
TEST_F(MusicBackgroundTest, QuietLevelFadesStepOncePerRealSecondAndHoldWhilePaused) {
    StartMusic();
    Run("FadeMusicToBlackOnTime", builder->FadeMusicToBlackOnTime(5));
    EXPECT_NEAR(source->volume, 0.6f, 1e-5) << "the first step comes at once";
    Frames(61);
    EXPECT_NEAR(source->volume, 0.45f, 1e-5);

    flow->jeuEnPause = true;
    Frames(60);
    // The reference value is taken one second into the pause, so a step already under way when it
    // began does not count. The five seconds after it must then change nothing.
    float paused = source->volume;
    Frames(300);
    EXPECT_FLOAT_EQ(source->volume, paused) << "no step while paused";
    flow->jeuEnPause = false;
    ASSERT_TRUE(FramesUntil([&] { return !builder->IsRoutineRunning("FadeMusicToBlackOnTime"); }));
    EXPECT_FLOAT_EQ(source->volume, 0.0f);

    Run("FadeMusicFromBlackOnTime", builder->FadeMusicFromBlackOnTime(20));
    EXPECT_NEAR(source->volume, 0.0375f, 1e-5);
    // Ten steps of 60 or 61 frames need 600 to 610 frames and the eleventh at least 660, so 630
    // falls clearly between them. With the immediate first step that makes eleven steps of 0.0375,
    // or 0.4125.
    Frames(60 * 10 + 30);  // ten more real seconds (the simulated clock may need 61 frames for one)
    EXPECT_NEAR(source->volume, 0.0375f * 11, 1e-4);
    // Nine of the twenty steps are left, so twelve seconds of frames are enough.
    ASSERT_TRUE(FramesUntil([&] { return !builder->IsRoutineRunning("FadeMusicFromBlackOnTime"); }, 60 * 12));
    EXPECT_FLOAT_EQ(source->volume, 0.75f);
}

// ---- Background pieces ----

class BackgroundPiecesTest : public MusicBackgroundTest {
protected:
    // Builds one background piece with the components they have in a level. The fields are set
    // right after each component is added, before any frame runs. A null sprite is allowed and
    // stands for a picture that arrives late; a yvel of 0 leaves the piece where it is put.
    engine::SceneObject* Piece(bool repeater, std::shared_ptr<engine::Sprite> sprite, float yvel = 0) {
        engine::SceneObject* obj = engine::SceneObject::Create(repeater ? "repeat" : "base");
        obj->AddComponent<engine::SpriteRenderer>()->sprite = std::move(sprite);
        auto* body = obj->AddComponent<engine::Rigidbody2D>();
        // A kinematic body without gravity moves only by the velocity it is given, so the
        // scrolling speed stays constant.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetGravityScale(0);
        obj->AddComponent<FullwidthSprite>();
        obj->AddComponent<RepeatingBackground>()->isRepeater = repeater;
        obj->AddComponent<ScrollingObject>()->yvel = yvel;
        return obj;
    }
    // One world unit wider than the view of a half-height 10 camera on a 16:9 screen.
    static constexpr float kScale = (2 * 10 * (1600.0f / 900.0f) + 1) / 0.64f;
};

TEST_F(BackgroundPiecesTest, FullWidthScaleIsAppliedOnceTheSpriteIsThere) {
    engine::SceneObject* withSprite = Piece(false, scenePicture);
    engine::SceneObject* late = Piece(true, nullptr);
    Frames(2);
    EXPECT_TRUE(withSprite->GetComponent<FullwidthSprite>()->fullwidthed);
    EXPECT_NEAR(withSprite->transform().localScale().x, kScale, 1e-3);
    EXPECT_NEAR(withSprite->transform().localScale().y, kScale, 1e-3);
    EXPECT_FALSE(late->GetComponent<FullwidthSprite>()->fullwidthed);
    // Without a sprite there is no width to scale by, so the piece has to keep its scale of 1 and
    // try again later.
    EXPECT_EQ(late->transform().localScale().x, 1.0f);

    late->GetComponent<engine::SpriteRenderer>()->sprite = scenePicture;
    Frames(2);
    EXPECT_TRUE(late->GetComponent<FullwidthSprite>()->fullwidthed);
    EXPECT_NEAR(late->transform().localScale().x, kScale, 1e-3);
    // The scale is computed once: a wider picture later keeps it.
    late->GetComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(engine::Texture::Create(128, 64), 100);
    // Twice the width would need half the scale, about 28.6, so an unchanged value shows that it
    // was not computed again.
    Frames(2);
    EXPECT_NEAR(late->transform().localScale().x, kScale, 1e-3);
    // The piece waited for its scale before taking its length and place.
    EXPECT_NEAR(late->GetComponent<RepeatingBackground>()->backgroundVerticalLength, 1.28f * kScale, 1e-2);
    // A repeater starts one length above the origin and the base piece at the origin, which stacks
    // the two without a gap.
    EXPECT_NEAR(late->transform().position().y, 1.28f * kScale, 1e-2);
    EXPECT_EQ(withSprite->transform().position(), (engine::Vector3{0, 0, 0}));
}

TEST_F(BackgroundPiecesTest, APieceBelowItsLengthJumpsUpByTwiceIt) {
    engine::SceneObject* base = Piece(false, scenePicture);
    Frames(2);
    const float length = base->GetComponent<RepeatingBackground>()->backgroundVerticalLength;
    ASSERT_GT(length, 0);
    base->transform().SetPosition({0, -length, 0});
    Frames(3);
    EXPECT_FLOAT_EQ(base->transform().position().y, -length) << "exactly at -length is not yet below it";
    base->transform().SetPosition({0, -length - 0.5f, 0});
    // Called directly so that no frame or physics step comes between the move and the check. The
    // jump takes -length - 0.5 to length - 0.5, keeping the overshoot, so the distance to the
    // other piece is preserved.
    base->GetComponent<RepeatingBackground>()->FixedUpdate();
    EXPECT_NEAR(base->transform().position().y, length - 0.5f, 1e-3) << "in the same fixed step";
}

TEST_F(BackgroundPiecesTest, TwoScrollingPiecesLeapfrogAndAlwaysCoverTheView) {
    engine::SceneObject* base = Piece(false, scenePicture, -30);
    engine::SceneObject* repeat = Piece(true, scenePicture, -30);
    Frames(3);
    const float length = base->GetComponent<RepeatingBackground>()->backgroundVerticalLength;
    int wraps = 0;
    float lastBase = base->transform().position().y;
    // The base piece wraps after about 73 units and then every 146, so at about 73 and 219. A
    // third wrap would need 366, which is why at least two are expected.
    for (int f = 0; f < 60 * 12; ++f) {  // 360 units of scrolling: several turns of 2 x 73
        Frames(1);
        float a = base->transform().position().y, b = repeat->transform().position().y;
        // The pieces scroll down, so the base piece can only be higher than in the previous frame
        // if it has jumped.
        if (a > lastBase) ++wraps;
        lastBase = a;
        float spacing = std::fmod(std::fabs(a - b), 2 * length);
        // The distance is folded into one turn of two lengths, so it does not matter which piece
        // is on top. The tolerance allows for one frame of movement, 30 / 60 = 0.5 units, between
        // the two.
        ASSERT_NEAR(std::min(spacing, 2 * length - spacing), length, 0.7f) << "frame " << f;
        // Positions are centres, so half a length gives the outer edges, and the view reaches from
        // -10 to 10. Together with the spacing check this also rules out a gap in the middle.
        ASSERT_LE(std::min(a, b) - length / 2, -10.0f) << "bottom of the view uncovered at frame " << f;
        ASSERT_GE(std::max(a, b) + length / 2, 10.0f) << "top of the view uncovered at frame " << f;
    }
    EXPECT_GE(wraps, 2);
    EXPECT_NEAR(base->GetComponent<engine::Rigidbody2D>()->velocity().y, -30, 1e-3);
}

TEST_F(MusicBackgroundTest, TheSceneBuilderLaysOutTheLevelObjects) {
    // Points the application at the test's directory, so the pictures the scene shows come from
    // the small bundles written in SetUp.
    engine::Application::SetDataPath(dir.string());
    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    SceneManager* placed = LevelSceneBuilder::Build(managers, camera);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->camera.get(), camera);
    ASSERT_TRUE(placed->musicAudioSource);
    struct Row {
        engine::SpriteRenderer* sr;
        bool repeater;
        bool upper;
    } rows[] = {{placed->background_inf_SR.get(), false, false},
                {placed->background_inf_repeat_SR.get(), true, false},
                {placed->background_sup_SR.get(), false, true},
                {placed->background_sup_repeat_SR.get(), true, true}};
    for (const Row& r : rows) {
        ASSERT_TRUE(r.sr);
        EXPECT_EQ(r.sr->sortingLayerName(), "Background");
        EXPECT_LT(r.sr->sortingOrder(), 1) << "a falling fly (order 1) shows in front of the background";
        EXPECT_EQ(r.sr->GetComponent<RepeatingBackground>()->isRepeater, r.repeater);
        EXPECT_TRUE(r.sr->GetComponent<FullwidthSprite>());
        // The speed must be negative, since a piece is moved back up only after it has sunk below
        // its length.
        EXPECT_LT(r.sr->GetComponent<ScrollingObject>()->yvel, 0);
        EXPECT_TRUE(r.sr->GetComponent<engine::Rigidbody2D>()->isKinematic());
        ASSERT_TRUE(r.sr->sprite) << "the scene shows the first area's pictures";
        EXPECT_EQ(r.sr->sprite->name, r.upper ? "background_sup_001" : "background_inf_001");
    }
    EXPECT_LT(rows[0].sr->sortingOrder(), rows[2].sr->sortingOrder()) << "the upper layer draws over the lower";
    // The path is static and TearDown deletes the directory it points to, so it must not stay set
    // for later tests.
    engine::Application::SetDataPath("");
}

}  // namespace
}  // namespace Korvane::Tessalon::test
