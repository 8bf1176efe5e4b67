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

namespace Korvane::Tessalon {

using engine::Routine;
using engine::WaitUntil;

namespace {
const char* kLog = "LocalizationManager";

// "fr", "fr-CA", "FR_fr" are French; the primary subtag decides.
bool IsFrench(const std::string& code) {
    std::string primary;
    for (char c : code) {
        if (c == '-' || c == '_') break;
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
    AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
    if (!loader) co_return;
    languagesBundle = loader->GetLoadedAssetBundle(AssetsBundlesEnum::languages);
    const LanguagesEnum language = ChosenLanguage();
    co_await LoadLocalizedText(language);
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
    if (!isReady || language == currentLanguage) co_return;
    co_await LoadLocalizedText(language);
    currentLanguage = language;
    LoadControlsLabels(language);
    // Every text of the tables is written again; texts the code writes follow at their next writing.
    for (LocalizedText* text : engine::Scene::Active().FindObjectsOfType<LocalizedText>(true)) text->Initialize();
}

Routine LocalizationManager::LoadLocalizedText(LanguagesEnum language) {
    std::unique_lock lock(syncObj());
    if (!localizedText) localizedText.emplace();
    // Read aside and put in place at the end: a table changed in play never shows half read.
    std::map<std::string, std::string> table;
    const bool first = !isReady;
    const std::string tableName = LanguageName(language);
    if (!languagesBundle) {
        engine::Log::Error(kLog, "no languages bundle: the \"" + tableName + "\" texts stay unread");
        co_return;
    }
    auto request = languagesBundle->LoadAssetAsync<engine::TextAsset>(tableName);
    co_await WaitUntil([&request] { return request->isDone(); });

    auto asset = request->asset<engine::TextAsset>();
    if (!asset) {
        engine::Log::Error(kLog, "no text table \"" + tableName + "\"");
        co_return;
    }
    const std::string& text = asset->text;
    if (first) LoadingProgress::Report(1);

    auto data = engine::ParseJson(text, nullptr, false);
    auto items = data.is_object() ? data.find("items") : data.end();
    if (data.is_discarded() || !data.is_object() || items == data.end() || !items->is_array()) {
        engine::Log::Error(kLog, "text table \"" + tableName + "\" is not {\"items\": [...]}");
        co_return;
    }
    if (first) LoadingProgress::Report(1);

    for (const auto& item : *items) {
        auto k = item.is_object() ? item.find("key") : item.end();
        auto v = item.is_object() ? item.find("value") : item.end();
        if (k == item.end() || !k->is_string() || v == item.end() || !v->is_string()) {
            engine::Log::Error(
                kLog, "text table \"" + tableName + "\": an item without key or value " + "is ignored: " + item.dump());
            continue;
        }
        // A repeated key must not keep the game from starting: the first value stays.
        if (!table.emplace(k->get<std::string>(), v->get<std::string>()).second)
            engine::Log::Error(kLog, "text table \"" + tableName + "\" repeats the key \"" + k->get<std::string>() +
                                         "\"; its first value is kept");
    }
    if (first) LoadingProgress::Report(1);
    *localizedText = std::move(table);
    isReady = true;
    engine::Log::Info(kLog, std::string(language == LanguagesEnum::fr ? "French" : "English") + " text table \"" +
                                tableName + "\" read: " + std::to_string(localizedText->size()) + " texts");
}

}  // namespace Korvane::Tessalon
