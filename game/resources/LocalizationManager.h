#pragma once
// The French or English text table, picked at start-up from the player's choice or the device language and changed
// in play from the options, and the matching label set of the control-remapping screen.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/LabelSet.h"
#include "engine/core/Routine.h"
#include "engine/remap/ControlMapper.h"
#include "game/core/base/LanguagesEnum.h"
#include "game/core/base/Singleton.h"

namespace Korvane::Tessalon {

class LocalizationManager : public Singleton<LocalizationManager> {
public:
    static std::recursive_mutex& syncObj();

    std::optional<std::map<std::string, std::string>> localizedText;  // made on first load
    bool isReady = false;
    std::string missingTextString;
    std::shared_ptr<engine::AssetBundle> languagesBundle;
    LanguagesEnum currentLanguage = LanguagesEnum::fr;
    std::shared_ptr<engine::LabelSet> controlmapperLabels;
    // The remapping screen; it gets the label set of the current language.
    engine::Ref<engine::ControlMapper> controlMapper;

    LocalizationManager();

    int GetInitialLoadingEventsNumber() const { return 3; }
    std::string GetLocalizedValue(const std::string& key);
    // The one way to read a text: the current language's, or the key itself once the manager is gone (quitting).
    static std::string Localized(const std::string& key) {
        LocalizationManager* texts = Instance();
        return texts ? texts->GetLocalizedValue(key) : key;
    }
    bool GetIsReady();
    // Reads the table of a language; when it is missing or unusable, the other language's table, then the English
    // texts built into the game (one log line says which). Either way the manager is ready at its end.
    engine::Routine LoadLocalizedText(LanguagesEnum language);
    LanguagesEnum loadedLanguage = LanguagesEnum::en;  // the table the last load read

    // assets/texts/en.json, compiled in.
    static const char* BuiltInEnglish();

    // fr when the first preferred language (or the --lang override) is French, en for anything else.
    static LanguagesEnum PickLanguage(const std::string& languageOverride, const std::vector<std::string>& preferred);
    static LanguagesEnum DeviceLanguage();
    static const char* LanguageName(LanguagesEnum language);  // "fr", "en": the table's asset name
    // The language the player chose in the options, else the device's.
    static LanguagesEnum ChosenLanguage();
    // Reads the other table and writes every table text of the scene again.
    engine::Routine SwitchLanguage(LanguagesEnum language);

    void Start() override;

private:
    engine::Routine StartUp();
    void LoadControlsLabels(LanguagesEnum language);
};

}  // namespace Korvane::Tessalon
