#pragma once
// The player's options kept in the preferences file (prefs.json), never in the saved game: the music and effects
// volumes, the screen shake and the language. Read once at start-up, written at each change.
#include <string>

namespace Korvane::Tessalon {

// Their order is the options button's turn and the order of the names kept in the preferences.
enum class LanguageChoice { Device, French, English };

class PlayerOptions {
public:
    static constexpr const char* kMusicVolumeKey = "optionMusicVolume";
    static constexpr const char* kEffectsVolumeKey = "optionEffectsVolume";
    static constexpr const char* kScreenShakeKey = "optionScreenShake";
    static constexpr const char* kLanguageKey = "optionLanguage";

    float musicVolume = 1;  // 0..1
    float effectsVolume = 1;
    bool isScreenShakeAllowed = true;
    LanguageChoice language = LanguageChoice::Device;
    int revision = 0;  // counts the loads, so the options screen knows when to show them again

    static PlayerOptions& Current();
    // From the preferences; a missing or unusable entry keeps its default (and is logged when unusable).
    void Load();
    // Into the preferences, written at once. False when the file could not be written.
    bool Save() const;
    // The volumes to the sound output.
    void ApplyVolumes() const;

    static const char* LanguageName(LanguageChoice choice);  // "device", "fr", "en"
    static bool ParseLanguage(const std::string& name, LanguageChoice* choice);
};

}  // namespace Korvane::Tessalon
