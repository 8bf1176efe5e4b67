/*
 * Reads the game's web links from a JSON settings file and turns link ids into addresses. The text
 * goes from the file read to ParseWebLinks, which starts from the default links and replaces one
 * only when its setting passes the address check. A failure on the way is logged and leaves the
 * defaults in place, so callers get a full set of links either way.
 */
#include "game/core/base/MenuState.h"

#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace Korvane::Tessalon {

namespace {
// The interface manager's channel: the links are its settings.
const char* const kLog = "UIManager";
}  // namespace

// Other ids come back unchanged, so a caller can pass an address directly.
std::string MenuState::WebLinks::Resolve(const std::string& linkId) const {
    if (linkId == "manual") return manualUrl;
    if (linkId == "home") return homePageUrl;
    return linkId;
}

MenuState::WebLinks MenuState::LoadWebLinks() {
    return LoadWebLinks(engine::Files::Join(engine::Application::dataPath(), "settings.json"));
}

MenuState::WebLinks MenuState::LoadWebLinks(const std::string& settingsPath) {
    const engine::FileText file = engine::Files::ReadRegularFile(settingsPath, kMaxSettingsBytes);
    // A missing file is told apart first because it only earns a warning; the next test reports
    // the remaining failures as errors.
    if (file.failure == engine::FileFailure::Missing) {
        engine::Log::Warning(kLog, "no settings file at " + settingsPath + "; default web links");
        return {};
    }
    if (!file) {
        engine::Log::Error(kLog, "settings file unreadable (" + file.error + "); default web links");
        return {};
    }
    return ParseWebLinks(file.text, settingsPath);
}

MenuState::WebLinks MenuState::ParseWebLinks(std::string_view text, const std::string& settingsPath) {
    WebLinks links;
    std::string error;
    // The size limit is applied again because the text is a parameter and need not come from the
    // file read above.
    const engine::Json settings = engine::ParseJson(text, &error, {.maxBytes = kMaxSettingsBytes, .maxDepth = 8});
    if (settings.is_discarded()) {
        engine::Log::Error(kLog, "settings file " + settingsPath + " unreadable (" + error + "); default web links");
        return links;
    }
    if (!settings.is_object()) {
        engine::Log::Error(kLog, "settings file " + settingsPath + " is not an object; default web links");
        return links;
    }
    // An absent key is passed over silently, a rejected one is logged. Each key is judged alone,
    // so one bad address does not cost the other link.
    auto take = [&](const char* key, std::string& into) {
        auto it = settings.find(key);
        if (it == settings.end()) return;
        // Only web pages leave the game: anything else could start another program.
        if (!it->is_string() || !engine::Application::IsWebAddress(it->get<std::string>())) {
            engine::Log::Warning(kLog, std::string("setting \"") + key +
                                           "\" is not an http or https address of at most " +
                                           std::to_string(engine::Application::kMaxWebAddressBytes) +
                                           " bytes: " + engine::JsonExcerpt(*it) + "; kept " + into);
            return;
        }
        into = it->get<std::string>();
    };
    take(kHomePageKey, links.homePageUrl);
    take(kManualKey, links.manualUrl);
    return links;
}

}  // namespace Korvane::Tessalon
