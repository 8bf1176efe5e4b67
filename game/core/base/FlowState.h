#pragma once
// What the features read of the game flow and ask of it: the mode flags, the running level and its kind, the
// bonus stocks, the level's flies, and the few flow operations a feature starts. The flow controller
// (game/core/flow/Deroulement) is the one implementation.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/base/BonusEnum.h"
#include "game/core/base/FlowFacade.h"
#include "game/core/base/TutorialEnum.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace Korvane::Tessalon {

class Mouche;
class MiniFrog;

class FlowState : public FlowFacade<FlowState> {
public:
    bool isInitialized = false;
    bool trainingMode = false;
    bool tutorialMode = false;
    TutorialEnum currentTuto = TutorialEnum::NONE;

    // Running level (0 before any game, 1 to 80 on the world tour) and its kind from the last digit.
    int32_t level = 0;
    bool bossLevel = false;
    bool isMoulonLevel = false;
    bool isDegagezLesMouchesStage = false;
    bool isBombLevel = false;

    // The level's flies in release order.
    std::vector<engine::Ref<Mouche>> Opponents;
    int32_t killedOpponents = 0;  // advanced by the flies as they die

    bool niveauTermine = false;
    bool hasBeenBombed = false;  // a falling bomb reached the frog; the level timeline ends the level on it
    bool jeuEnPause = false;
    float currentTimeScale = 1;  // what the time scale returns to whenever the game is not paused
    bool isLevelReady = false;
    bool hasGameStarted = false;
    bool isMute = false;
    bool isVibrationAllowed = true;

    // In-level bonuses. Stocks 0 to 99.
    int32_t nbBonus1 = 0;
    int32_t nbBonus2 = 0;
    int32_t nbBonus3 = 0;
    int32_t nbBonus4 = 0;
    bool bonus1Active = false;
    bool bonus2Activebouclierantibombe = false;
    bool bonus3Activerouedentee = false;
    bool bonus4ActiveMiniFrogs = false;
    engine::Ref<MiniFrog> miniFrog1, miniFrog2;  // shown while bonus 4 runs; the robot frog leads them

    // Scene references the features use.
    engine::Ref<engine::SceneObject> uiMenuPanel;
    engine::Ref<engine::Button> uiBtnNextOrReload;
    engine::Ref<engine::Toggle> uiBtnToggleVibration;

    virtual void NouvellePartie(bool tutorialMode, bool trainingMode) = 0;
    // The level the resume button should start: the next one once this one is won, so quitting on the end-of-level
    // message keeps the win.
    virtual int32_t LevelToResume() const = 0;
    virtual void Reprendre() = 0;
    virtual void ResetLevelValues() = 0;
    virtual void LiberateOpponents(bool forceAll, std::optional<int32_t> index = std::nullopt) = 0;
    virtual void LiberateBonuses() = 0;
    virtual void StopBonus(BonusEnum bonus) = 0;
    // Ends the saw-wheel bonus at once, leaving the wheel to whoever takes it over.
    virtual void StopBonus3Immediate() = 0;
    virtual void AddBonus(BonusEnum typeBonus, int qte) = 0;
};

}  // namespace Korvane::Tessalon
