#pragma once
// What the features read of the menus and bars and ask of them: whether the menu is open, the screen band the
// flying sprites must keep clear of the bars, the level's progress bar, and the options' web links. The interface
// manager (game/core/flow/UIManager) is the one implementation.
#include <string>
#include <string_view>

#include "game/core/base/FlowFacade.h"

namespace Korvane::Tessalon {

class MenuState : public FlowFacade<MenuState> {
public:
    bool isMenuOpen = false;

    // Limits for the moving sprites, refreshed by SetUiLimitsForSprites (screen pixels or world units).
    float screenpositionScreenHeight = 0;
    float worldpositionScreenHeight = 0;
    float glidyWorldPointHeight = 0;
    float glidyWorldPointMaxY = 0;
    float glidyScreenPointHeight = 0;
    float glidyScreenPointMaxY = 0;
    float uiBarWorldPointMinY = 0;
    float uiBarScreenPointMinY = 0;
    float uiBarScreenPointHeight = 0;
    float uiBarWorldPointHeight = 0;
    float uiArmesBarScreenPointMinY = 0;
    float uiArmesBarWorldPointMinY = 0;
    // The play field clear of the interface, in screen pixels: the inner edges of the side columns and the lowest
    // bottom of the top bar and the tutorial's box; the safe area's edges where those are hidden.
    float uiFieldScreenPointMinX = 0;
    float uiFieldScreenPointMaxX = 0;
    float uiFieldScreenPointMaxY = 0;

    virtual void CacherMenu() = 0;
    virtual void CacherMessageEtBouton() = 0;
    // Advances the level's progress bar.
    virtual void ProgressOnRoad(int progressValue) = 0;
    virtual void SetUiLimitsForSprites() = 0;

    // The two web links of the options, from the settings file of the read-only data folder. A missing or
    // unreadable file, a missing key or an address that is not http or https gives the default (and a log line).
    struct WebLinks {
        std::string homePageUrl = "https://www.korvane.com/";
        std::string manualUrl = "https://www.korvane.com/games/brinwick/manual";
        // The info text links to "manual" and "home" by name, so the addresses stay settings; any other link id
        // is returned as it is.
        std::string Resolve(const std::string& linkId) const;
    };
    static constexpr const char* kHomePageKey = "homePage";
    static constexpr const char* kManualKey = "manualPage";
    // Far above the few lines it holds.
    static constexpr size_t kMaxSettingsBytes = 64 * 1024;
    static WebLinks LoadWebLinks(const std::string& settingsPath);
    // The same from the file's text; settingsPath only names it in the log.
    static WebLinks ParseWebLinks(std::string_view text, const std::string& settingsPath);
    // dataPath()/settings.json
    static WebLinks LoadWebLinks();
    // The one way to open a web link: in the browser, or a notice saying none opened and where to go.
    virtual void OpenLink(const std::string& url) = 0;
};

}  // namespace Korvane::Tessalon
