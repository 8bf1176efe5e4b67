/*
 * Puts the table's text for a key into the display found on the same object. StartUp waits until
 * LocalizationManager is ready and then calls Initialize, which SwitchLanguage calls again after a
 * change of language. Initialize does nothing when the texts are not ready or no display is found.
 */
#include "game/resources/LocalizedText.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"
#include "game/resources/LocalizationManager.h"
#include "game/resources/TextTarget.h"

namespace Korvane::Tessalon {

std::recursive_mutex& LocalizedText::syncObj() {
    static std::recursive_mutex lock;
    return lock;
}

std::vector<LocalizedText::TextFinder>& LocalizedText::textFinders() {
    static std::vector<TextFinder> finders;
    return finders;
}

void LocalizedText::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine LocalizedText::StartUp() {
    std::unique_lock lock(syncObj());
    co_await engine::WaitUntil([] {
        LocalizationManager* m = LocalizationManager::Instance();
        return m && m->GetIsReady();
    });
    Initialize();
}

LocalizedText::TextSetter LocalizedText::FindText() const {
    engine::SceneObject* obj = sceneObject();
    if (!obj) return {};
    // Registered finders go first, and the first that returns a setter wins; TextTarget components
    // are tried after them. That setter holds a plain pointer to the component, so it must be used
    // while the component exists, as Initialize does.
    for (const TextFinder& find : textFinders())
        if (TextSetter set = find(obj)) return set;
    for (const auto& c : obj->components())
        if (auto* t = dynamic_cast<TextTarget*>(c.get())) return [t](const std::string& v) { t->SetText(v); };
    return {};
}

void LocalizedText::Initialize() {
    LocalizationManager* m = LocalizationManager::Instance();
    if (!m || !m->GetIsReady()) return;
    TextSetter set = FindText();
    if (!set) return;
    std::string value = m->GetLocalizedValue(key);
    // An empty value passes this test too, so an empty or blank text leaves what the object
    // already shows, and initialized unchanged.
    if (std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c); })) return;
    set(value);
    initialized = true;
}

}  // namespace Korvane::Tessalon
