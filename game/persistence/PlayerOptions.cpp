/*
 * Moves the options between the shared PlayerOptions object and the preferences store. Load
 * replaces the fields with checked values, and ApplyVolumes must follow for the sound output to
 * change; Save writes the fields as they stand, without checking them.
 */
#include "game/persistence/PlayerOptions.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace Korvane::Tessalon {

namespace {
constexpr const char* kLog = "PlayerOptions";

float VolumeAt(const char* key) {
    // A missing key reads as 1; NaN, infinity and values such as 1.5 or -0.2 are logged and also
    // give 1.
    const float v = engine::Prefs::GetFloat(key, 1);
    if (std::isfinite(v) && v >= 0 && v <= 1) return v;
    engine::Log::Error(kLog, std::string("the stored ") + key + " is not between 0 and 1; full volume instead");
    return 1;
}
}  // namespace

PlayerOptions& PlayerOptions::Current() {
    static PlayerOptions options;
    return options;
}

const char* PlayerOptions::LanguageName(LanguageChoice choice) {
    static constexpr const char* names[] = {"device", "fr", "en"};  // in the order of LanguageChoice
    // Unchecked index: a new LanguageChoice needs its name in this array and a place in
    // ParseLanguage's list.
    return names[int(choice)];
}

bool PlayerOptions::ParseLanguage(const std::string& name, LanguageChoice* choice) {
    for (LanguageChoice c : {LanguageChoice::Device, LanguageChoice::French, LanguageChoice::English})
        if (name == LanguageName(c)) {
            *choice = c;
            return true;
        }
    return false;
}

void PlayerOptions::Load() {
    // Kept aside because the reset below puts revision back to 0 with the other fields: the third
    // load must give 3.
    const int loads = revision + 1;
    *this = PlayerOptions{};
    revision = loads;
    musicVolume = VolumeAt(kMusicVolumeKey);
    effectsVolume = VolumeAt(kEffectsVolumeKey);
    isScreenShakeAllowed = engine::Prefs::GetInt(kScreenShakeKey, 1) != 0;
    const std::string name = engine::Prefs::GetString(kLanguageKey, LanguageName(LanguageChoice::Device));
    // ParseLanguage leaves its target alone on an unknown name, so language keeps the Device set
    // by the reset.
    if (!ParseLanguage(name, &language))
        engine::Log::Error(kLog,
                           "the stored language \"" + name + "\" is none of device, fr, en; the device's instead");
}

bool PlayerOptions::Save() const {
    engine::Prefs::SetFloat(kMusicVolumeKey, musicVolume);
    engine::Prefs::SetFloat(kEffectsVolumeKey, effectsVolume);
    engine::Prefs::SetInt(kScreenShakeKey, isScreenShakeAllowed ? 1 : 0);
    engine::Prefs::SetString(kLanguageKey, LanguageName(language));
    return engine::Prefs::Save();
}

void PlayerOptions::ApplyVolumes() const {
    engine::Audio::SetMixVolume(engine::AudioMix::Music, musicVolume);
    engine::Audio::SetMixVolume(engine::AudioMix::Effects, effectsVolume);
}

}  // namespace Korvane::Tessalon
