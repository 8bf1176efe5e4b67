#pragma once
// The saved game: SavedGame.dat in the persistent data folder, one line of Base64 of the record's JSON.
// Restored once before the first frame, written again each time "SaveAvancement" runs.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
}

namespace Korvane::Tessalon {

struct TessalonSavedGame {
    bool isVibrationAllowed = true;
    bool isMute = false;
    int32_t currentLevel = 0;
    std::string bonuses;
    std::string munitions;
    int32_t nbStars = 0;
    std::string unlockedLevels;
    std::string beatenBosses;
    std::string equipment;
    std::string equipmentColors;
    std::string unlockedPiecesOfStuff;

    std::string ToJson() const;
    static std::optional<TessalonSavedGame> FromJson(const std::string& text);
};

class SavedGameManager : public Singleton<SavedGameManager> {
public:
    static constexpr const char* kFileName = "SavedGame.dat";

    std::string savedGameFullPath;
    bool isInitialized = false;
    bool isSaving = false;
    bool isRestoring = false;
    bool isClearingSavedGame = false;
    std::optional<TessalonSavedGame> lastRestoredSavedGame;
    std::string lastWrittenEncodedSavedGame;
    bool avancementRestored = false;
    bool isReadyConfirmWipeDataPanel = false;

    // Set in the scene.
    engine::Ref<engine::Button> uiBtnCleanData;
    engine::Ref<engine::SceneObject> uiWipeDataPanel;
    engine::Ref<engine::SceneObject> uiWipeDataPanelLayout;
    engine::Ref<engine::SceneObject> uiConfirmWipeDataPanel;

    // Restores before the first frame (the first Start): the other managers wait for isInitialized.
    void Start() override;

    bool RestoreAvancement();
    TessalonSavedGame AvancementToObject() const;
    // Starts "SaveAvancement" on this component.
    void StartSave();
    engine::Routine SaveAvancement();

    // The wipe panels, also closed by the game flow's cancel chains.
    void uiBtnCancelConfirmWipeData_onClick();
    void uiBtnCloseWipeDataPanel_onClick();

    static std::optional<std::string> EncodeTo64(const std::string& text);
    static std::optional<std::string> DecodeFrom64(const std::string& text);
};

}  // namespace Korvane::Tessalon
