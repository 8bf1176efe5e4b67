#pragma once
// The saved game: SavedGame.dat in the persistent data folder, one line of Base64 of the record's JSON.
// Restored once before the first frame, written again each time "SaveAvancement" runs, replaced atomically.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "game/core/base/Singleton.h"
#include "game/persistence/TessalonSavedGame.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class DataTag;

class SavedGameManager : public Singleton<SavedGameManager> {
public:
    static constexpr const char* kFileName = "SavedGame.dat";
    // Far above any record the game writes; a bigger file is not ours and is not read into memory.
    static constexpr uintmax_t kMaxFileBytes = 4u << 20;

    std::string savedGameFullPath;
    bool isInitialized = false;
    bool isSaving = false;
    bool isRestoring = false;
    bool isClearingSavedGame = false;
    std::optional<TessalonSavedGame> lastRestoredSavedGame;
    std::string lastWrittenEncodedSavedGame;
    bool avancementRestored = false;
    bool isReadyConfirmWipeDataPanel = false;
    int32_t playerId = 0;
    // Where the last unreadable file was put aside (empty when none).
    std::string corruptFileKeptAs;
    // How many times the file was written (benchmarks and tests watch it).
    int writeCount = 0;
    // Another running copy of the game holds the save folder: this one restores from it but never writes it.
    bool anotherCopyRunning = false;
    // The text key of the save problem the player was told about; empty again once a save succeeds, so the next
    // failure is told again.
    std::string saveProblemKey;

    // Set in the scene.
    engine::Ref<engine::Button> uiBtnCleanData;
    engine::Ref<engine::SceneObject> uiWipeDataPanel;
    engine::Ref<engine::SceneObject> uiWipeDataPanelLayout;
    engine::Ref<engine::Button> uiBtnCloseWipeDataPanel;
    engine::Ref<engine::Button> uiBtnWipeSettings;
    engine::Ref<engine::Button> uiBtnWipeSavedGame;
    engine::Ref<engine::SceneObject> uiConfirmWipeDataPanel;
    engine::Ref<engine::Text> uiTxtConfirmWipeDataPanel;
    engine::Ref<engine::Image> whatToWipeImg;
    engine::Ref<engine::Button> uiBtnOKConfirmWipeData;
    engine::Ref<engine::Button> uiBtnCancelConfirmWipeData;
    engine::Ref<DataTag> uiConfirmWipeDataPanelDatatag;  // value1: "Settings" or "SavedGame"
    std::shared_ptr<engine::Sprite> globeIcon, cogIcon;
    engine::Ref<engine::Text> uiTxtVersion;
    engine::Ref<engine::Text> uiTxtVersionFromLoadingCanvas;
    // The notice that progress is not being saved, and why.
    engine::Ref<engine::SceneObject> uiSaveProblemPanel;
    engine::Ref<engine::Text> uiTxtSaveProblem;
    engine::Ref<engine::Button> uiBtnCloseSaveProblemPanel;

    // The "UISubmit" press of the input player; replaceable by tests.
    std::function<bool()> uiSubmitDown;

    // The start-up, synchronously before the first frame: the other managers wait for isInitialized.
    void Start() override;
    void Update() override;

    void MoveFromPlayerPrefsToFile();
    bool RestoreAvancement();
    // A copy of the newest record known (moved, restored or saved); nothing after a wipe or before any.
    std::optional<TessalonSavedGame> GetLastRestoredSavedGame() const { return lastRestoredSavedGame; }
    TessalonSavedGame AvancementToObject() const;
    std::string AvancementToJsonString() const { return AvancementToObject().ToJson(); }

    // Starts "SaveAvancement" on this component.
    void StartSave();
    void SaveAvancementWrapper() { StartSave(); }
    // Runs at the end of the frame that asked, so it sees the frame's last changes (a purchase asks before it
    // spends its stars); saves asked in one frame then write once.
    engine::Routine SaveAvancement();
    // The save itself, at once: build, encode, write if changed. False when a write failed.
    bool SaveAvancementNow();
    engine::Routine ClearSavedGame();

    void uiBtnCleanData_onClick();
    void uiBtnCloseWipeDataPanel_onClick();
    void uiBtnCancelConfirmWipeData_onClick();
    void uiBtnOKConfirmWipeData_onClick();
    engine::Routine uiBtnWipeSettings_onClick();
    engine::Routine uiBtnWipeSavedGame_onClick();
    void uiBtnCloseSaveProblemPanel_onClick();

    // The notice's text for a write that failed this way.
    static const char* SaveProblemKey(engine::FileFailure failure);
    static constexpr const char* kAnotherCopyKey = "MSG_SAVE_OTHER_COPY";

    // UTF-8 and Base64 both ways; nothing when the text is not UTF-8 or not strict Base64.
    static std::optional<std::string> EncodeTo64(const std::string& text);
    static std::optional<std::string> DecodeFrom64(const std::string& text);
    static bool IsUtf8(const std::string& text);

    // The keys an older version kept its progress under, all deleted once moved.
    static const char* const kOlderPrefsKeys[12];

private:
    engine::Routine ShowConfirmWipe(const char* what);
    void ApplyRecord(const TessalonSavedGame& record);
    engine::FileResult WriteFile(const std::string& encoded);
    void KeepCorruptFileAside(const std::string& reason);
    void TellSaveProblem(const char* key);
    void SaveSucceeded();
    engine::Routine ShowSaveProblem();
    void DeleteOlderPrefs();
    std::string WipeTag() const;
    bool olderPrefsToDelete_ = false;
    bool corruptPending_ = false;
};

}  // namespace Korvane::Tessalon
