/*
 * Loads the text table of one language and answers lookups by key. StartUp waits for the asset
 * bundles and the loading screen, then has LoadLocalizedText read the chosen table, with the other
 * language and the built-in English texts as fallbacks. loadedLanguage records which table was
 * really used, and the control labels and currentLanguage follow it rather than the request.
 * SwitchLanguage goes through the same load during play, then has each LocalizedText in the scene
 * write itself again. Lookups give an empty string until isReady is set.
 */
#include "game/resources/LocalizationManager.h"

#include <cctype>

#include "engine/assets/TextAsset.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/controllers/ControlsLanguageData.h"
#include "game/core/base/Constantes.h"
#include "game/persistence/PlayerOptions.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizedText.h"
#include "game/resources/TextTable.h"

namespace Korvane::Tessalon {

using engine::Routine;
using engine::WaitUntil;

namespace {
const char* kLog = "LocalizationManager";

// "fr", "fr-CA", "FR_fr" are French; the primary subtag decides.
bool IsFrench(const std::string& code) {
    // "fr-CA" stops at the dash and leaves "fr"; "fra" has no separator, stays whole and is not
    // French.
    std::string primary;
    for (char c : code) {
        if (c == '-' || c == '_') break;
        // The cast matters because tolower is undefined for negative values, which a plain char
        // above 127 can be.
        primary += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return primary == "fr";
}
}  // namespace

std::recursive_mutex& LocalizationManager::syncObj() {
    static std::recursive_mutex lock;
    return lock;
}

LocalizationManager::LocalizationManager() : missingTextString(Constantes::LOCALIZED_TEXT_NOT_FOUND) {}

const char* LocalizationManager::LanguageName(LanguagesEnum language) {
    return language == LanguagesEnum::fr ? "fr" : "en";
}

LanguagesEnum LocalizationManager::PickLanguage(const std::string& languageOverride,
                                                const std::vector<std::string>& preferred) {
    // An override decides alone: "de" gives English even on a device set to French.
    if (!languageOverride.empty()) return IsFrench(languageOverride) ? LanguagesEnum::fr : LanguagesEnum::en;
    // The system language is the first of the user's preferred ones.
    return !preferred.empty() && IsFrench(preferred.front()) ? LanguagesEnum::fr : LanguagesEnum::en;
}

LanguagesEnum LocalizationManager::DeviceLanguage() {
    return PickLanguage(engine::Application::languageOverride, engine::Application::preferredLanguages());
}

bool LocalizationManager::GetIsReady() {
    std::lock_guard lock(syncObj());
    return isReady;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) {
    std::lock_guard lock(syncObj());
    // Before the first load the answer is an empty string, not missingTextString. The test also
    // protects the dereference below, because localizedText has no value until LoadLocalizedText
    // has made it.
    if (!isReady) return {};
    auto it = localizedText->find(key);
    return it == localizedText->end() ? missingTextString : it->second;
}

void LocalizationManager::Start() { StartRoutine("StartUp", StartUp()); }

Routine LocalizationManager::StartUp() {
    co_await WaitUntil([] {
        AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
        return loader && loader->isInitialized && LoadingProgress::ScreenInitialized();
    });
    // Fetched again because the pointer used inside the wait was local to it. A null languages
    // bundle is accepted here: LoadLocalizedText then goes to the built-in texts.
    AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
    if (!loader) co_return;
    languagesBundle = loader->GetLoadedAssetBundle(AssetsBundlesEnum::languages);
    co_await LoadLocalizedText(ChosenLanguage());
    // The language of the texts shown, which a broken table may have changed: the labels and catalogues follow.
    const LanguagesEnum language = loadedLanguage;
    currentLanguage = language;
    LoadControlsLabels(language);
}

LanguagesEnum LocalizationManager::ChosenLanguage() {
    const LanguageChoice choice = PlayerOptions::Current().language;
    if (choice == LanguageChoice::Device) return DeviceLanguage();
    return choice == LanguageChoice::French ? LanguagesEnum::fr : LanguagesEnum::en;
}

void LocalizationManager::LoadControlsLabels(LanguagesEnum language) {
    const char* labelsName = language == LanguagesEnum::fr ? "FrenchLabels" : "EnglishLabels";
    if (languagesBundle) controlmapperLabels = languagesBundle->LoadAsset<engine::LabelSet>(labelsName);
    if (!controlmapperLabels) engine::Log::Error(kLog, std::string("no label set \"") + labelsName + "\"");
    if (controlMapper) controlMapper->SetLanguage(std::make_shared<ControlsLanguageData>(controlmapperLabels));
}

Routine LocalizationManager::SwitchLanguage(LanguagesEnum language) {
    // Refused until the first load has ended, as StartUp is what fetches the bundle and starts
    // that load.
    if (!isReady || language == currentLanguage) co_return;
    co_await LoadLocalizedText(language);
    // Taken from the load, not from the argument. If French is asked for and its table is broken,
    // English is read again and stays current, so a later request for French is not turned away as
    // already active and tries once more.
    currentLanguage = loadedLanguage;
    LoadControlsLabels(loadedLanguage);
    // Every text of the tables is written again; texts the code writes follow at their next writing.
    for (LocalizedText* text : engine::Scene::Active().FindObjectsOfType<LocalizedText>(true)) text->Initialize();
}

Routine LocalizationManager::LoadLocalizedText(LanguagesEnum language) {
    std::unique_lock lock(syncObj());
    if (!localizedText) localizedText.emplace();
    // Read aside and put in place at the end: a table changed in play never shows half read. A table that cannot
    // be read must not keep the player on the loading screen: the other language's table
    // stands in, then the English texts built into the game.
    const LanguagesEnum other = language == LanguagesEnum::fr ? LanguagesEnum::en : LanguagesEnum::fr;
    // Shared by all the attempts; TextTable::Read empties it first, so nothing from a rejected
    // table mixes with the next one.
    std::map<std::string, std::string> table;
    const bool first = !isReady;  // only the first reading counts on the loading bar
    std::string problems;
    bool read = false;
    int reported = 0;
    for (LanguagesEnum candidate : {language, other}) {
        const std::string tableName = LanguageName(candidate);
        std::string why;
        // The other language lives in the same bundle, so a second attempt would be pointless.
        if (!languagesBundle) {
            problems = "no languages bundle";
            break;
        }
        auto request = languagesBundle->LoadAssetAsync<engine::TextAsset>(tableName);
        co_await WaitUntil([&request] { return request->isDone(); });
        // The second candidate must not report again, or the bar would get more than its three
        // units.
        if (first && reported == 0) {
            LoadingProgress::Report(1);
            ++reported;
        }
        auto asset = request->asset<engine::TextAsset>();
        if (!asset)
            why = "no such text asset";
        else if (TextTable::Read(asset->text, tableName, table, why)) {
            loadedLanguage = candidate;
            read = true;
            if (candidate != language)
                engine::Log::Error(kLog, problems + "; the \"" + tableName + "\" table is used instead");
            break;
        }
        // Reasons pile up over the attempts, so the line logged when a fallback is used explains
        // each table that was rejected before it.
        problems +=
            (problems.empty() ? "" : "; ") + std::string("text table \"") + tableName + "\" unusable (" + why + ")";
    }
    if (!read) {
        std::string why;
        TextTable::Read(BuiltInEnglish(), "built-in", table, why);
        // Set to English even when French was asked for, so that the control labels match the
        // texts on screen.
        loadedLanguage = LanguagesEnum::en;
        engine::Log::Error(kLog, problems + "; the built-in English texts are used");
    }
    if (first) {
        // Brings the first load to the three units GetInitialLoadingEventsNumber announces,
        // whatever path it took. With a bundle, one was reported in the loop, one is added here
        // and one follows; without a bundle, two are added here and one follows.
        for (; reported < 2; ++reported) LoadingProgress::Report(1);
        LoadingProgress::Report(1);
    }
    *localizedText = std::move(table);
    // Set after the table is in place, because the LocalizedText routines wait for this flag and
    // then read at once.
    isReady = true;
    engine::Log::Info(
        kLog, std::string(loadedLanguage == LanguagesEnum::fr ? "French" : "English") +
                  (read ? " text table \"" + std::string(LanguageName(loadedLanguage)) + "\"" : " built-in table") +
                  " read: " + std::to_string(localizedText->size()) + " texts");
}

}  // namespace Korvane::Tessalon
