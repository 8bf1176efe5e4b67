#pragma once
// Forgets every manager and its shutting-down flag, and clears the loading-progress hooks: game fixtures call it
// before and after each test (after the scene is reset, since destroying a manager marks it shutting down), so no
// test meets another's managers.
#include "game/controllers/ControllerMapperFaceManager.h"
#include "game/core/flow/BulleBDManager.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LoadingScreen.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/LevelSelector.h"
#include "game/economy/StarsManager.h"
#include "game/economy/StuffManager.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/persistence/SavedGameManager.h"
#include "game/player/CameraShake.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"
#include "game/ui/CanvasInteractableManager.h"

namespace testsupport {

inline void ResetManagers() {
    using namespace Korvane::Tessalon;
    AssetsLoadingHelper::ResetForTests();
    LocalizationManager::ResetForTests();
    LoadingScreen::ResetForTests();
    SpriteFactory::ResetForTests();
    SceneManager::ResetForTests();
    StarsManager::ResetForTests();
    StuffManager::ResetForTests();
    LevelSelector::ResetForTests();
    SavedGameManager::ResetForTests();
    UIManager::ResetForTests();
    Deroulement::ResetForTests();
    RobotFrog::ResetForTests();
    MunitionsManager::ResetForTests();
    CameraShake::ResetForTests();
    BulleBDManager::ResetForTests();
    CanvasInteractableManager::ResetForTests();
    ControllerMapperFaceManager::ResetForTests();
    LoadingProgress::sink = nullptr;
    LoadingProgress::screenInitialized = nullptr;
}

}  // namespace testsupport
