/*
 * Opens the asset bundles from the data folder and keeps them in a map that the rest of the game
 * reads by enum value. Start runs StartUp, which resets the maps and opens the bundles one by one
 * through LoadFromFile; each is stored, flagged as finished and reported to the loading bar.
 * isInitialized is set last, and LocalizationManager waits for it before it asks for its bundle.
 * The loading routines and GetLoadedAssetBundle share one recursive lock, which nested routines
 * take again while their caller holds it.
 */
#include "game/resources/AssetsLoadingHelper.h"

#include <charconv>
#include <cstdlib>

#include "engine/assets/AssetBundleRequest.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/EnumNames.h"
#include "game/resources/LoadingProgress.h"

namespace Korvane::Tessalon {

using engine::Routine;
using engine::WaitUntil;

std::recursive_mutex& AssetsLoadingHelper::syncObj() {
    static std::recursive_mutex lock;
    return lock;
}

std::string AssetsLoadingHelper::BundleFileName(AssetsBundlesEnum bundleName) {
    switch (bundleName) {
        case AssetsBundlesEnum::languages:
            return Constantes::LANGUAGES_BUNDLE_NAME;
        case AssetsBundlesEnum::backgrounds:
            return Constantes::BACKGROUNDS_BUNDLE_NAME;
        case AssetsBundlesEnum::music:
            return Constantes::MUSIC_BUNDLE_NAME;
        case AssetsBundlesEnum::sounds:
            return Constantes::SOUNDS_BUNDLE_NAME;
        case AssetsBundlesEnum::sprites:
            return Constantes::SPRITES_BUNDLE_NAME;
        case AssetsBundlesEnum::ui:
            return Constantes::UI_BUNDLE_NAME;
        case AssetsBundlesEnum::stuff:
            return Constantes::STUFF_BUNDLE_NAME;
        case AssetsBundlesEnum::controller_prompts:
            return Constantes::CONTROLLER_PROMPTS_BUNDLE_NAME;
    }
    // Reached for a value outside the enumeration; BundlePath tests for this empty name.
    return {};
}

// The units add up to 4 + 4 + 2 + 5 x 1 = 15, the number GetInitialLoadingEventsNumber returns.
// Changing a weight or adding a bundle means changing that number too, or the bar's total no
// longer matches what is reported.
int AssetsLoadingHelper::ProgressUnits(AssetsBundlesEnum bundleName) {
    switch (bundleName) {
        case AssetsBundlesEnum::backgrounds:
        case AssetsBundlesEnum::music:
            return 4;
        case AssetsBundlesEnum::ui:
            return 2;
        default:
            return 1;
    }
}

// The platform's data path wins, then the environment variable, then a folder relative to the
// working directory. A variable that is set but empty counts as not set.
std::string AssetsLoadingHelper::DataFolder() {
    if (!engine::Application::dataPath().empty()) return engine::Application::dataPath();
    if (const char* env = std::getenv("TESSALON_DATA_DIR"); env && *env) return env;
    return "data";
}

std::string AssetsLoadingHelper::BundlePath(AssetsBundlesEnum bundleName) {
    std::string file = BundleFileName(bundleName);
    // An empty name is not joined, since the result would otherwise point at the data folder
    // itself.
    return file.empty() ? std::string() : engine::Files::Join(DataFolder(), file);
}

// "1.2.10" becomes "1210" and gives 1210.
uint32_t AssetsLoadingHelper::CacheVersion(const std::string& applicationVersion) {
    std::string digits;
    for (char c : applicationVersion)
        if (c != '.') digits += c;
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The second test catches a number followed by something else: "1.2b" becomes "12b", parsing
    // stops at the b, and the result is 0 with a log line. An empty version or one too large for
    // 32 bits fails the first test.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        engine::Log::Error("AssetsLoadingHelper", "version \"" + applicationVersion + "\" gives no cache version");
        return 0;
    }
    return value;
}

std::shared_ptr<engine::AssetBundle> AssetsLoadingHelper::OpenNow(AssetsBundlesEnum bundleName) {
    return engine::AssetBundle::Open(BundlePath(bundleName));
}

std::shared_ptr<engine::AssetBundle> AssetsLoadingHelper::GetLoadedAssetBundle(AssetsBundlesEnum bundleName) {
    std::lock_guard lock(syncObj());
    // Looked up with find, as operator[] would add a null entry for a bundle that has not been
    // loaded yet.
    auto it = assetsBundles.find(bundleName);
    return it == assetsBundles.end() ? nullptr : it->second;
}

void AssetsLoadingHelper::Start() { StartRoutine("StartUp", StartUp()); }

Routine AssetsLoadingHelper::StartUp() {
    std::unique_lock lock(syncObj());
    assetsBundles.clear();
    loadedBundles.clear();
    // The waits walk this map, so each bundle needs its entry before loading begins: one without
    // an entry would not be waited for.
    for (AssetsBundlesEnum b : EnumValues<AssetsBundlesEnum>()) loadedBundles[b] = false;
    co_await LoadAllBundlesFromFile();
}

Routine AssetsLoadingHelper::LoadAllBundlesFromFile() {
    std::unique_lock lock(syncObj());
    for (AssetsBundlesEnum b : EnumValues<AssetsBundlesEnum>()) co_await LoadFromFile(b);
    // LoadFromFile flags a bundle even when it could not be opened, so a failure does not hold
    // this wait.
    co_await WaitUntil([this] {
        for (auto& [b, done] : loadedBundles)
            if (!done) return false;
        return true;
    });
    isInitialized = true;
}

Routine AssetsLoadingHelper::LoadFromFile(AssetsBundlesEnum bundleName) {
    std::unique_lock lock(syncObj());
    std::string path = BundlePath(bundleName);
    auto request = engine::AssetBundle::OpenAsync(path);
    while (!request->isDone()) co_await engine::NextFrame();
    auto bundle = request->bundle();
    if (!bundle) engine::Log::Error("AssetsLoadingHelper", "bundle \"" + path + "\" could not be opened");
    // A bundle that failed still counts as finished, so start-up completes without it.
    assetsBundles[bundleName] = bundle;
    loadedBundles[bundleName] = true;
    LoadingProgress::Report(ProgressUnits(bundleName));
}

Routine AssetsLoadingHelper::LoadAllBundlesFromURL() {
    std::unique_lock lock(syncObj());
    // Requests that ended in an earlier run must not count as ended in this one.
    endedRequests.clear();
    for (AssetsBundlesEnum b : EnumValues<AssetsBundlesEnum>()) co_await LoadFromURL(b);
    co_await WaitUntil([this] {
        for (auto& [b, done] : loadedBundles)
            if (!done && !endedRequests.count(b)) return false;
        return true;
    });
    isInitialized = true;
}

Routine AssetsLoadingHelper::LoadFromURL(AssetsBundlesEnum bundleName) {
    std::unique_lock lock(syncObj());
    std::string address = BundlePath(bundleName);
    // The version and the checksum only appear in the error line below; the bundle is opened by
    // its address alone.
    const uint32_t cacheVersion = CacheVersion(engine::Application::version());
    const uint32_t checksum = 0;
    // Bundles ship with the game: the address is read by the local bundle reader, never fetched.
    auto request = engine::AssetBundle::OpenAsync(address);
    while (!request->isDone()) co_await engine::NextFrame();
    if (auto bundle = request->bundle()) {
        assetsBundles[bundleName] = bundle;
        loadedBundles[bundleName] = true;
    } else {
        engine::Log::Error("AssetsLoadingHelper", "request for \"" + address + "\" (version " +
                                                      std::to_string(cacheVersion) + ", checksum " +
                                                      std::to_string(checksum) + ") failed");
    }
    // Recorded for success and failure alike. A failed bundle keeps the flag and map entry it had
    // before, so this set is what lets LoadAllBundlesFromURL stop waiting for it.
    endedRequests.insert(bundleName);
    LoadingProgress::Report(ProgressUnits(bundleName));
}

}  // namespace Korvane::Tessalon
