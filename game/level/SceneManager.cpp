// The level builder's start-up, its draws and its formation paths; the level content is built in
// SceneManagerContent.cpp, the music and backgrounds are changed in SceneManagerMusic.cpp.
#include "game/level/SceneManager.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/base/EnumNames.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/LevelKind.h"
#include "game/core/base/ListExtensions.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/level/FileIndiennePaths.h"
#include "game/level/Mouche.h"
#include "game/level/SpriteFactory.h"
#include "game/player/MunitionsManager.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

using engine::Ref;
using engine::Routine;

std::mt19937& SceneManager::_randomizer() {
    // Created at the first draw and then shared, so for a given seed the order of the draws
    // decides what each one gets.
    static std::mt19937 rng(uint32_t(engine::Application::SeedFor({.salt = 0x5CE4E3A9u, .multiplier = 1})));
    return rng;
}

int SceneManager::RandomRange(int minInclusive, int maxExclusive) {
    // An empty range uses up no draw, and it also keeps the span below from being zero.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Rejection keeps the draw unbiased and identical across standard libraries.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    const uint64_t range = uint64_t(std::mt19937::max()) + 1;
    // The largest multiple of span within the 2^32 possible values. For a span of 101 it is
    // 4294967228, so the top 68 values are drawn again; keeping them would favour the low results.
    const uint64_t limit = range - range % span;
    uint64_t r;
    do r = _randomizer()();
    while (r >= limit);
    return int(int64_t(minInclusive) + int64_t(r % span));
}

std::recursive_mutex& SceneManager::syncLock() {
    static std::recursive_mutex lock;
    return lock;
}

// It reports nothing: a unit announced here would keep the bar short of full.
int SceneManager::GetInitialLoadingEventsNumber() const { return 0; }

void SceneManager::Start() { StartRoutine("StartUp", StartUp()); }

// isInitialized is set last, once the music routine has ended and the paths are built, so whoever
// waits for it finds the paths in place.
Routine SceneManager::StartUp() {
    // The instances are looked up again at each poll because they may not exist yet, and each
    // pointer is tested before its flag is read.
    auto ready = [] {
        AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
        SpriteFactory* factory = SpriteFactory::Instance();
        LocalizationManager* texts = LocalizationManager::Instance();
        return loader && loader->isInitialized && factory && factory->isInitialized && texts && texts->isReady &&
               LoadingProgress::ScreenInitialized();
    };
    while (!ready()) co_await engine::NextFrame();

    if (AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance()) {
        musicBundle = loader->GetLoadedAssetBundle(AssetsBundlesEnum::music);
        backgroundsBundle = loader->GetLoadedAssetBundle(AssetsBundlesEnum::backgrounds);
    }
    currentBackgroundNumber = 1;
    co_await InitializeMusic();
    BuildFileIndiennePaths();
    isInitialized = true;
}

// Maps index 0 to 5 onto the fields numbered 01 to 06, so building and lookup share one order.
const std::array<SceneManager::Path SceneManager::*, 6>& SceneManager::PathFields() {
    using S = SceneManager;
    static constexpr std::array<Path S::*, 6> paths{&S::fileIndiennePath01, &S::fileIndiennePath02,
                                                    &S::fileIndiennePath03, &S::fileIndiennePath04,
                                                    &S::fileIndiennePath05, &S::fileIndiennePath06};
    return paths;
}

void SceneManager::BuildFileIndiennePaths() {
    // Build counts the paths from 1, the table from 0.
    for (size_t i = 0; i < 6; ++i) this->*PathFields()[i] = FileIndiennePaths::Build(int(i) + 1);
}

// Null for an index outside 0 to 5, and also before the paths have been built; callers must test
// for it.
SceneManager::Path SceneManager::FileIndiennePath(int index) const {
    return index >= 0 && index < 6 ? this->*PathFields()[size_t(index)] : nullptr;
}

}  // namespace Korvane::Tessalon
