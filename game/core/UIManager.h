#pragma once
// The menus, options and messages.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class UIManager : public Singleton<UIManager> {
public:
    bool isInitialized = false;

    // Scene references the sprite limits are measured on.
    engine::Ref<engine::SceneObject> uiBarPanel;      // the top bar (a layout rectangle)
    engine::Ref<engine::SceneObject> uiArmesBarPanel;  // the weapons bar
    engine::Ref<engine::SceneObject> nuageGlidyFrog;  // its sprite's height is the frog's band at the bottom
    engine::Ref<engine::Slider> uiProgressionSlider;  // the level's progress bar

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

    void SetUiLimitsForSprites();
    // Advances the level's progress bar.
    void ProgressOnRoad(int progressValue);

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;
};

}  // namespace Korvane::Tessalon
