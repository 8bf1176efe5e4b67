#pragma once
// Opens the eight asset bundles once at start-up, one at a time, and hands them out for the whole run.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Routine.h"
#include "game/core/base/AssetsBundlesEnum.h"
#include "game/core/base/Singleton.h"

namespace Korvane::Tessalon {

class AssetsLoadingHelper : public Singleton<AssetsLoadingHelper> {
public:
    // Shared by the whole class; re-entrant because the loading routines hold it across their waits.
    static std::recursive_mutex& syncObj();

    std::map<AssetsBundlesEnum, std::shared_ptr<engine::AssetBundle>> assetsBundles;
    std::map<AssetsBundlesEnum, bool> loadedBundles;
    bool isInitialized = false;

    // Units this loader announces to the loading bar: what it reports (ProgressUnits of the eight bundles).
    int GetInitialLoadingEventsNumber() const { return 15; }
    // The open bundle, or null while it has not finished opening (or could not be opened).
    std::shared_ptr<engine::AssetBundle> GetLoadedAssetBundle(AssetsBundlesEnum bundleName);

    engine::Routine LoadAllBundlesFromFile();
    engine::Routine LoadFromFile(AssetsBundlesEnum bundleName);
    // Same set through addressed requests (local paths here); nothing in the game starts them.
    engine::Routine LoadAllBundlesFromURL();
    engine::Routine LoadFromURL(AssetsBundlesEnum bundleName);

    // The bundle's file name ("languagesbundle", ... "controller_prompts"); empty outside the enumeration.
    static std::string BundleFileName(AssetsBundlesEnum bundleName);
    // Loading-bar units for a finished bundle: 4 backgrounds and music, 2 ui, 1 the others.
    static int ProgressUnits(AssetsBundlesEnum bundleName);
    // data folder joined with the file name; empty outside the enumeration.
    static std::string BundlePath(AssetsBundlesEnum bundleName);
    // The cache version of an addressed request: the version string without its dots, as a decimal number.
    static uint32_t CacheVersion(const std::string& applicationVersion);
    // The read-only data folder holding the bundles.
    static std::string DataFolder();
    // A bundle opened at once, for what the scene lays out before the start-up opens them all; null (after the
    // bundle's log line) when it cannot be opened.
    static std::shared_ptr<engine::AssetBundle> OpenNow(AssetsBundlesEnum bundleName);
    // Loads a named asset of an open bundle asynchronously into `into`, waiting a frame at a time; empty when the
    // bundle is not open or has no such asset.
    template <class T>
    static engine::Routine LoadInto(AssetsBundlesEnum bundleName, const char* name, std::shared_ptr<T>& into);

    void Start() override;

private:
    engine::Routine StartUp();
    // Addressed requests that have ended, failed ones included: a failed bundle is never flagged, and start-up
    // must not wait for it for ever.
    std::set<AssetsBundlesEnum> endedRequests;
};

template <class T>
engine::Routine AssetsLoadingHelper::LoadInto(AssetsBundlesEnum bundleName, const char* name,
                                              std::shared_ptr<T>& into) {
    into = nullptr;
    AssetsLoadingHelper* loader = Instance();
    std::shared_ptr<engine::AssetBundle> bundle = loader ? loader->GetLoadedAssetBundle(bundleName) : nullptr;
    if (!bundle) co_return;
    std::shared_ptr<engine::AssetRequest> request = bundle->LoadAssetAsync<T>(name);
    if (!request) co_return;
    while (!request->isDone()) co_await engine::NextFrame();
    into = request->asset<T>();
}

}  // namespace Korvane::Tessalon
