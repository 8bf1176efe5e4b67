#pragma once
// Builds the content of a level: its flies, pickups, background and music. The waves are not data: they follow
// from the level number by fixed rules.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/base/ArmeEnum.h"
#include "game/core/base/BonusEnum.h"
#include "game/core/base/LevelEnum.h"
#include "game/core/base/MouchesEnum.h"
#include "game/core/base/MusicEnum.h"
#include "game/core/base/Singleton.h"

namespace Korvane::Tessalon {

class Mouche;
class Bonus;
class ArmeLoad;

class SceneManager : public Singleton<SceneManager> {
public:
    using Path = std::shared_ptr<const std::vector<engine::Vector3>>;

    static constexpr const char* MUSIC_001_FILE = "01";
    static constexpr const char* MUSIC_002_FILE = "02";
    static constexpr const char* MUSIC_003_FILE = "03";
    static constexpr const char* MUSIC_004_FILE = "04";
    static constexpr const char* MUSIC_005_FILE = "05";
    static constexpr const char* MUSIC_006_FILE = "06";
    static constexpr const char* MUSIC_007_FILE = "07";
    static constexpr const char* MUSIC_008_FILE = "08";
    static constexpr const char* BACKGROUND_INF_LEVEL001 = "background_inf_001";
    static constexpr const char* BACKGROUND_INF_LEVEL002 = "background_inf_002";
    static constexpr const char* BACKGROUND_INF_LEVEL003 = "background_inf_003";
    static constexpr const char* BACKGROUND_INF_LEVEL004 = "background_inf_004";
    static constexpr const char* BACKGROUND_INF_LEVEL005 = "background_inf_005";
    static constexpr const char* BACKGROUND_INF_LEVEL006 = "background_inf_006";
    static constexpr const char* BACKGROUND_INF_LEVEL007 = "background_inf_007";
    static constexpr const char* BACKGROUND_INF_LEVEL008 = "background_inf_008";
    static constexpr const char* BACKGROUND_SUP_LEVEL001 = "background_sup_001";
    static constexpr const char* BACKGROUND_SUP_LEVEL002 = "background_sup_002";
    static constexpr const char* BACKGROUND_SUP_LEVEL003 = "background_sup_003";
    static constexpr const char* BACKGROUND_SUP_LEVEL004 = "background_sup_004";
    static constexpr const char* BACKGROUND_SUP_LEVEL005 = "background_sup_005";
    static constexpr const char* BACKGROUND_SUP_LEVEL006 = "background_sup_006";
    static constexpr const char* BACKGROUND_SUP_LEVEL007 = "background_sup_007";
    static constexpr const char* BACKGROUND_SUP_LEVEL008 = "background_sup_008";
    static constexpr float MUSIC_VOLUME = 0.75f;

    // Every random draw of the level builder. Seeded by --seed when given.
    static std::mt19937& _randomizer();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int RandomRange(int minInclusive, int maxExclusive);
    static std::recursive_mutex& syncLock();

    // Set in the scene.
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::SpriteRenderer> background_inf_SR;
    engine::Ref<engine::SpriteRenderer> background_inf_repeat_SR;
    engine::Ref<engine::SpriteRenderer> background_sup_SR;
    engine::Ref<engine::SpriteRenderer> background_sup_repeat_SR;

    bool isInitialized = false;
    float currentCoef = 0.5f;  // training speed factor
    int currentStepCoef = 1;   // training speed step, 1 to 5
    bool isSceneLoading = false;

    // Formation paths, built once at start-up for the safe area of that moment.
    Path fileIndiennePath01;
    Path fileIndiennePath02;
    Path fileIndiennePath03;
    Path fileIndiennePath04;
    Path fileIndiennePath05;
    Path fileIndiennePath06;

    MusicEnum currentMusic = MusicEnum::MUSIC_001;
    std::shared_ptr<engine::AssetBundle> musicBundle;
    std::shared_ptr<engine::AssetBundle> backgroundsBundle;
    std::shared_ptr<engine::AudioClip> music_clip;
    std::shared_ptr<engine::Sprite> background_inf;
    std::shared_ptr<engine::Sprite> background_sup;
    int currentBackgroundNumber = 1;
    bool isMusicLoading = false;
    bool isMusicLoaded = false;
    bool isBackgroundLoading = false;
    bool isBackgroundLoaded = false;

    // The pickups of the last level built in normal mode (empty entries included), in draw order.
    std::vector<engine::Ref<Bonus>> levelBonuses;
    std::vector<engine::Ref<ArmeLoad>> levelLoads;

    int GetInitialLoadingEventsNumber() const;

    // The level's flies in release order.
    std::vector<engine::Ref<Mouche>> InitializeScene(int levelNumber, bool tutorialMode, bool trainingMode,
                                                     bool isReloadingSameLevel);
    std::vector<engine::Ref<Mouche>> InitializeBoss(int levelNumber, bool placerLesSprites);
    std::vector<engine::Ref<Mouche>> InitializeMouches(int levelNumber, bool bossLevel, bool placerLesSprites);
    std::vector<engine::Ref<Mouche>> GetOneFileMouches(bool isDegagezLesMouchesStage);
    void PlaceMouches(const std::vector<engine::Ref<Mouche>>& list, bool setActive, bool isDegagezLesMouchesStage);
    void PlaceBonuses(const std::vector<engine::Ref<Bonus>>& list, bool setActive, bool isDegagezLesMouchesStage);
    void PlaceLoads(const std::vector<engine::Ref<ArmeLoad>>& list, bool setActive, bool isDegagezLesMouchesStage);
    std::vector<engine::Ref<Bonus>> InitializeBonus(int levelNumber, bool placerLesSprites);
    std::vector<engine::Ref<ArmeLoad>> InitializeLoadArmes(int levelNumber, bool placerLesSprites);
    void RegleVitesseMouches(const std::vector<engine::Ref<Mouche>>& list, bool tutorialMode, bool trainingMode,
                             bool hardcoreMode);
    void MAJTrainingSpeedCoef(int stepCoef);

    // The path of a draw 0 to 5.
    Path FileIndiennePath(int index) const;
    static const std::array<Path SceneManager::*, 6>& PathFields();  // fileIndiennePath01 to 06

    // The rules, for the builder and its readers.
    // How many flies of an ordinary kind a wave of size n holds (none of Mouche_008 or a boss).
    static int WaveCount(MouchesEnum kind, int n);
    // The boss slot w of a boss level, and its boss.
    static int BossSlot(int levelNumber);
    static MouchesEnum BossOf(int slot);
    // The bonus of a draw 0 to 100, none for 0 to 20.
    static std::optional<BonusEnum> BonusOfDraw(int r);
    // Music index 0-7 and background number 1-8 of a level.
    static int MusicIndexOf(int levelNumber);
    static int BackgroundNumberOf(int levelNumber);
    static const char* MusicFileName(MusicEnum music);
    static const char* BackgroundInfName(LevelEnum level);
    static const char* BackgroundSupName(LevelEnum level);

    // Routines (started by these names).
    engine::Routine InitializeMusic();
    engine::Routine LoadMusic(MusicEnum wantedClip);
    engine::Routine SetMusic(int levelNumber);
    engine::Routine LoadBackground(LevelEnum level);
    engine::Routine SetBackground(int levelNumber);
    engine::Routine FadeMusicToBlack();
    engine::Routine FadeMusicFromBlack();
    engine::Routine FadeMusicToBlackOnTime(float time);
    engine::Routine FadeMusicFromBlackOnTime(float time);
    engine::Routine FadeBackgroundToBlack(engine::Ref<engine::SpriteRenderer> renderer);
    engine::Routine FadeBackgroundFromBlack(engine::Ref<engine::SpriteRenderer> renderer);

    // Builds the six paths from the safe area of now (the start-up does it once).
    void BuildFileIndiennePaths();

    void Start() override;

private:
    // Clears a loading flag when its routine ends, however it ends: a routine stopped half-way must not block every
    // later change behind its flag.
    struct FlagGuard {
        bool& flag;
        ~FlagGuard() { flag = false; }
    };

    engine::Routine StartUp();
    engine::Vector3 ScreenToWorld(engine::Vector3 screen) const;
    // The one music fade, to `to` (0 or MUSIC_VOLUME): quick (a tenth a frame), or over `seconds` of real time.
    engine::Routine FadeMusic(float to, std::optional<float> seconds);
    engine::Routine FadeBackground(engine::Ref<engine::SpriteRenderer> renderer, float fromAlpha, float toAlpha);
};

}  // namespace Korvane::Tessalon
