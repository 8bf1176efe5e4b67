/*
 * Keeps the player's progress in one Base64 file and carries it between that file and the running
 * managers. Start fixes the path, moves any older progress out of the preferences, restores the
 * record and only then sets isInitialized, which the save, clear and submit paths wait for. A save
 * builds a record from the managers on top of lastRestoredSavedGame, encodes it and writes it if
 * the text changed. isSaving, isRestoring and isClearingSavedGame keep the waiting routines from
 * overlapping. A save failure is told to the player once, until a write succeeds.
 */
#include "game/persistence/SavedGameManager.h"

#include <cctype>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Ui.h"
#include "game/economy/LevelSelector.h"
#include "game/economy/StarsManager.h"
#include "game/economy/StuffManager.h"
#include "game/persistence/PlayerOptions.h"
#include "game/persistence/SavedGameCodec.h"
#include "game/player/MunitionsManager.h"
#include "game/resources/LocalizationManager.h"
#include "game/ui/DataTag.h"

namespace Korvane::Tessalon {

// Each key MoveFromPlayerPrefsToFile reads must be listed: currentlevel left behind would set off
// the move again at the next start, and ClearSavedGame uses the list to find older progress.
const char* const SavedGameManager::kOlderPrefsKeys[12] = {
    "currentlevel",   "isMute",       "isVibrationAllowed",    "bonuses",   "munitions",       "nbStars",
    "unlockedLevels", "beatenBosses", "unlockedPiecesOfStuff", "equipment", "equipmentColors", "hardcoreBestScore"};

namespace {

// Holds a flag up until the end of the scope, early returns included. It clears the flag rather
// than restoring its former value, so two on the same flag must not be nested.
struct BusyFlag {
    bool& flag;
    explicit BusyFlag(bool& f) : flag(f) { flag = true; }
    ~BusyFlag() { flag = false; }
};

engine::SceneObject* FirstButtonOf(const engine::Ref<engine::SceneObject>& layout) {
    if (!layout) return nullptr;
    auto* first = layout->GetComponentInChildren<engine::Button>();
    return first ? first->sceneObject() : nullptr;
}

bool Blank(const std::string& s) {
    // Empty text counts as blank. The cast matters: isspace is undefined for a negative char.
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// The managers that own the levels, stars and equipment give their strings once they offer them; until then the
// last record's strings are carried over untouched, so nothing saved is lost.
template <class M>
void LevelStrings(M& m, TessalonSavedGame& r) {
    // The requires test works because M is a template parameter: for a manager without the method
    // the line compiles to nothing, where a plain function would fail to compile.
    if constexpr (requires { m.GetUnlockedLevelsAsString(); }) r.unlockedLevels = m.GetUnlockedLevelsAsString();
    if constexpr (requires { m.GetBeatenBossessAsString(); }) r.beatenBosses = m.GetBeatenBossessAsString();
}
template <class M>
void StuffStrings(M& m, TessalonSavedGame& r) {
    if constexpr (requires { m.GetJsonEquipment(); }) r.equipment = m.GetJsonEquipment();
    if constexpr (requires { m.GetJsonColors(); }) r.equipmentColors = m.GetJsonColors();
    if constexpr (requires { m.GetJsonUnlockedPieces(); }) r.unlockedPiecesOfStuff = m.GetJsonUnlockedPieces();
}
template <class M>
void ClearStars(M& m) {
    if constexpr (requires { m.SubstractStars(m.nbStars); })
        m.SubstractStars(m.nbStars);
    else
        m.nbStars = 0;
}
template <class M>
void ClearLevels(M& m) {
    if constexpr (requires { m.ClearUnlockedLevels(); }) m.ClearUnlockedLevels();
    if constexpr (requires { m.ClearBeatenBosses(); })
        m.ClearBeatenBosses();
    else
        m.beatenBosses.clear();
}
template <class M>
void ClearStuff(M& m) {
    if constexpr (requires { m.ClearUnlockedPiecesOfStuff(); }) m.ClearUnlockedPiecesOfStuff();
    if constexpr (requires { m.ClearEquipment(); }) m.ClearEquipment();
}

}  // namespace

std::optional<std::string> SavedGameManager::EncodeTo64(const std::string& text) {
    return SavedGameCodec::EncodeTo64(text);
}
std::optional<std::string> SavedGameManager::DecodeFrom64(const std::string& text) {
    return SavedGameCodec::DecodeFrom64(text);
}
bool SavedGameManager::IsUtf8(const std::string& text) { return SavedGameCodec::IsUtf8(text); }

// --- Start-up ---------------------------------------------------------------------------------------------------

void SavedGameManager::Start() {
    const std::string version = "v" + engine::Application::version();
    if (uiTxtVersion) uiTxtVersion->text = version;
    if (uiTxtVersionFromLoadingCanvas)  // optional: the loading screen shows no version
        uiTxtVersionFromLoadingCanvas->text = version;

    savedGameFullPath = engine::Files::Join(engine::Application::persistentDataPath(), kFileName);
    anotherCopyRunning = engine::Application::persistentDataReadOnly();
    if (anotherCopyRunning) {
        // Two copies writing one file lose each other's progress: the first one keeps the folder.
        engine::Log::Warning("SavedGameManager", "another copy of the game is running on " +
                                                     engine::Application::persistentDataPath() +
                                                     ": this copy will not save the progress");
        TellSaveProblem(kAnotherCopyKey);
    }
    // The move comes first: when it takes over older progress it fills lastRestoredSavedGame, and
    // the restore then applies that record instead of reading the file.
    MoveFromPlayerPrefsToFile();
    RestoreAvancement();

    if (!uiConfirmWipeDataPanelDatatag && uiConfirmWipeDataPanel)
        uiConfirmWipeDataPanelDatatag = uiConfirmWipeDataPanel->AddComponent<DataTag>();
    if (!uiSubmitDown) {
        // Copied so that the callback holds the player's id and not a pointer to this object; a
        // later change of playerId has no effect on it.
        const int32_t id = playerId;
        uiSubmitDown = [id] {
            engine::InputManager& im = engine::InputManager::Get();
            if (!im.isReady()) return false;
            for (const auto& p : im.players())
                if (p->id == id) return p->GetButtonDown("UISubmit");
            return false;
        };
    }
    Ui::OnClick(uiBtnCleanData, this, &SavedGameManager::uiBtnCleanData_onClick);
    Ui::OnClick(uiBtnCloseWipeDataPanel, this, &SavedGameManager::uiBtnCloseWipeDataPanel_onClick);
    Ui::OnClick(uiBtnOKConfirmWipeData, this, &SavedGameManager::uiBtnOKConfirmWipeData_onClick);
    Ui::OnClick(uiBtnCancelConfirmWipeData, this, &SavedGameManager::uiBtnCancelConfirmWipeData_onClick);
    Ui::OnClick(uiBtnCloseSaveProblemPanel, this, &SavedGameManager::uiBtnCloseSaveProblemPanel_onClick);
    Ui::OnClick(uiBtnWipeSettings, this, [](SavedGameManager& saved) {
        saved.StartRoutine("uiBtnWipeSettings_onClick", saved.uiBtnWipeSettings_onClick());
    });
    Ui::OnClick(uiBtnWipeSavedGame, this, [](SavedGameManager& saved) {
        saved.StartRoutine("uiBtnWipeSavedGame_onClick", saved.uiBtnWipeSavedGame_onClick());
    });
    // Set last: SaveAvancement and ClearSavedGame wait for it, so neither can run before the
    // stored progress is in place.
    isInitialized = true;
}

// Takes over progress from the preferences, with currentlevel as the sign that there is some. A
// blank, unreadable or out-of-range level ends the move with the preferences untouched.
void SavedGameManager::MoveFromPlayerPrefsToFile() {
    const std::string levelText = engine::Prefs::GetString("currentlevel");
    if (Blank(levelText)) return;
    size_t used = 0;
    long long level = 0;
    try {
        // used stops after the digits, so "12 " passes the check below and "12x" does not; text
        // without a number or too big for long long throws.
        level = std::stoll(levelText, &used);
    } catch (const std::exception&) {
        return;  // not a number: left as it is
    }
    if (!Blank(levelText.substr(used)) || level <= 0 || level > TessalonSavedGame::kMaxLevel) return;

    BusyFlag saving(isSaving);
    // The file only exists once this game has written it, so it is newer than any preference: a move whose keys
    // were not deleted in time must not overwrite it.
    if (engine::Files::Exists(savedGameFullPath)) {
        engine::Log::Warning("SavedGameManager", "older progress found beside a saved game: the saved game is kept");
        DeleteOlderPrefs();
        return;
    }
    TessalonSavedGame r;
    r.currentLevel = int32_t(level);
    // Only a stored 1 counts as yes; a missing key means not muted and vibration allowed.
    r.isMute = engine::Prefs::GetInt("isMute", 0) == 1;
    r.isVibrationAllowed = engine::Prefs::GetInt("isVibrationAllowed", 1) == 1;
    r.bonuses = engine::Prefs::GetString("bonuses");
    r.munitions = engine::Prefs::GetString("munitions");
    r.nbStars = std::max(0, engine::Prefs::GetInt("nbStars", 0));
    r.unlockedLevels = engine::Prefs::GetString("unlockedLevels");
    r.beatenBosses = engine::Prefs::GetString("beatenBosses");
    r.unlockedPiecesOfStuff = engine::Prefs::GetString("unlockedPiecesOfStuff");
    r.equipment = engine::Prefs::GetString("equipment");
    r.equipmentColors = engine::Prefs::GetString("equipmentColors");
    // Kept before the write, so this run plays on with the older progress even if the file cannot
    // be written.
    lastRestoredSavedGame = r;

    std::optional<std::string> encoded = EncodeTo64(r.ToJson());
    const engine::FileResult written =
        encoded ? WriteFile(*encoded) : engine::FileResult{engine::FileFailure::Other, "not UTF-8"};
    if (written) {
        lastWrittenEncodedSavedGame = *encoded;
        DeleteOlderPrefs();
    } else {
        // The preferences stay the only stored copy until a save succeeds.
        olderPrefsToDelete_ = true;
        // The two save failures keep their established wording, unstamped: reports and checks quote it.
        engine::Log::Error("Korvane.Tessalon Error moving saved game to file: " + written.error);
        if (!anotherCopyRunning) TellSaveProblem(SaveProblemKey(written.failure));
    }
}

void SavedGameManager::DeleteOlderPrefs() {
    for (const char* key : kOlderPrefsKeys) engine::Prefs::DeleteKey(key);
    if (!engine::Prefs::Save() && !anotherCopyRunning)
        engine::Log::Error("SavedGameManager", "Error deleting the older stored progress");
    olderPrefsToDelete_ = false;
}

// True when a record was applied. False leaves the managers as they are: no file, a damaged file,
// no data folder or a wipe under way.
bool SavedGameManager::RestoreAvancement() {
    if (isClearingSavedGame) return false;
    if (lastRestoredSavedGame) {
        // The record in memory is at least as new as the file: a save updates it even when the
        // write fails.
        ApplyRecord(*lastRestoredSavedGame);
        return true;
    }
    BusyFlag restoring(isRestoring);
    if (engine::Application::persistentDataPath().empty()) return false;
    // Regular files only, read within the limit: a FIFO, a device or a folder in its place is not waited on.
    const engine::FileText file = engine::Files::ReadRegularFile(savedGameFullPath, kMaxFileBytes);
    // No file is an ordinary new game, so it is sorted out before the failures that set a file
    // aside.
    if (file.failure == engine::FileFailure::Missing) return false;
    if (!file) {
        KeepCorruptFileAside(file.error);
        return false;
    }
    // This game never leaves an empty file: one is damage like any other, and kept.
    if (Blank(file.text)) {
        KeepCorruptFileAside("empty");
        return false;
    }
    std::string why;
    std::optional<TessalonSavedGame> record = SavedGameCodec::Decode(file.text, &why);
    if (!record) {
        KeepCorruptFileAside(why);
        return false;
    }
    ApplyRecord(*record);
    lastRestoredSavedGame = std::move(record);
    avancementRestored = true;
    return true;
}

// Deals with a file that cannot be used in one of three ways: left alone while another copy uses
// the folder, set aside under another name, or, if that fails, flagged in corruptPending_ so that
// WriteFile tries again.
void SavedGameManager::KeepCorruptFileAside(const std::string& reason) {
    if (anotherCopyRunning) {
        engine::Log::Error("SavedGameManager", "saved game unreadable (" + reason +
                                                   "); left as it is for the copy of the game that uses the folder");
        return;
    }
    const std::string aside = engine::Files::KeepAside(savedGameFullPath, "corrupt");
    if (aside.empty()) {
        corruptPending_ = true;
        engine::Log::Error("SavedGameManager", "saved game unreadable (" + reason + ") and could not be set aside");
        return;
    }
    corruptPending_ = false;
    corruptFileKeptAs = aside;
    engine::Log::Error("SavedGameManager",
                       "saved game unreadable (" + reason + "); kept as " + aside + ", starting with a new game");
}

// Pushes the record into FlowState and MunitionsManager, skipping one that does not exist. Stars,
// levels and equipment are not set here; they stay in the record.
void SavedGameManager::ApplyRecord(const TessalonSavedGame& record) {
    if (FlowState* flow = FlowState::Instance()) {
        flow->isMute = record.isMute;
        flow->isVibrationAllowed = record.isVibrationAllowed;
        if (flow->uiBtnToggleVibration) flow->uiBtnToggleVibration->SetIsOnWithoutNotify(record.isVibrationAllowed);
        flow->level = record.currentLevel;
        if (!record.bonuses.empty()) {
            // The four places follow the argument order of BonusesString in AvancementToObject, as
            // the five below follow MunitionsString; change both sides together. Empty text is
            // skipped, leaving the current counts.
            int b[4];
            TessalonSavedGame::ParseGroups(record.bonuses, 2, b, 4);
            flow->nbBonus1 = b[0];
            flow->nbBonus2 = b[1];
            flow->nbBonus3 = b[2];
            flow->nbBonus4 = b[3];
        }
    }
    if (MunitionsManager* m = MunitionsManager::Instance(); m && !record.munitions.empty()) {
        int v[5];
        TessalonSavedGame::ParseGroups(record.munitions, 3, v, 5);
        m->nbMunitions002 = v[0];
        m->nbMunitions003 = v[1];
        m->nbMunitions004 = v[2];
        m->nbMunitions005 = v[3];
        m->nbBombPackantes = v[4];
    }
}

// --- Saving -----------------------------------------------------------------------------------------------------

TessalonSavedGame SavedGameManager::AvancementToObject() const {
    // Starting from the last record keeps the saved values of managers that are absent or not
    // started; with no record, a default one is the base.
    TessalonSavedGame r = lastRestoredSavedGame.value_or(TessalonSavedGame{});
    if (FlowState* flow = FlowState::Instance()) {
        r.isVibrationAllowed = flow->isVibrationAllowed;
        r.isMute = flow->isMute;
        r.currentLevel = flow->LevelToResume();
        r.bonuses = TessalonSavedGame::BonusesString(flow->nbBonus1, flow->nbBonus2, flow->nbBonus3, flow->nbBonus4);
    }
    if (MunitionsManager* m = MunitionsManager::Instance())
        r.munitions = TessalonSavedGame::MunitionsString(m->nbMunitions002, m->nbMunitions003, m->nbMunitions004,
                                                         m->nbMunitions005, m->nbBombPackantes);
    // A manager that has not started yet has not read the record: its defaults must not replace what was saved.
    if (StarsManager* stars = StarsManager::Instance(); stars && stars->isInitialized) r.nbStars = stars->nbStars;
    if (LevelSelector* levels = LevelSelector::Instance(); levels && levels->isInitialized) LevelStrings(*levels, r);
    if (StuffManager* stuff = StuffManager::Instance(); stuff && stuff->isInitialized) StuffStrings(*stuff, r);
    return r;
}

void SavedGameManager::StartSave() { StartRoutine("SaveAvancement", SaveAvancement()); }

engine::Routine SavedGameManager::SaveAvancement() {
    // Waiting for the end of the frame lets its later changes into the save. The loop then holds
    // back until start-up is over and no other save, restore or wipe runs; SaveAvancementNow makes
    // no such check itself.
    co_await engine::EndOfFrame();
    while (!isInitialized || isSaving || isRestoring || isClearingSavedGame) co_await engine::NextFrame();
    SaveAvancementNow();
}

// Returns true when the file holds the current progress, whether written now or unchanged since
// the last write, and false when it could not be brought up to date.
bool SavedGameManager::SaveAvancementNow() {
    BusyFlag saving(isSaving);
    TessalonSavedGame record = AvancementToObject();
    std::optional<std::string> encoded = EncodeTo64(record.ToJson());
    // Replaced even if the write fails, so later saves and restores build on the newest progress.
    lastRestoredSavedGame = std::move(record);
    if (!encoded) {
        engine::Log::Error("Korvane.Tessalon Error writing saved game to file");  // established wording, unstamped
        return false;
    }
    // RestoreAvancement does not set the text compared here, so the first save after reading a
    // file writes even without a change.
    if (*encoded == lastWrittenEncodedSavedGame) return true;
    if (anotherCopyRunning) return false;  // the player was told at start-up
    const engine::FileResult written = WriteFile(*encoded);
    if (!written) {
        engine::Log::Error("Korvane.Tessalon Error writing saved game to file: " + written.error);
        TellSaveProblem(SaveProblemKey(written.failure));
        return false;
    }
    // Set only after a successful write; otherwise the next save would take unchanged progress as
    // stored and not try again.
    lastWrittenEncodedSavedGame = std::move(*encoded);
    if (olderPrefsToDelete_) DeleteOlderPrefs();
    SaveSucceeded();
    return true;
}

engine::FileResult SavedGameManager::WriteFile(const std::string& encoded) {
    if (engine::Application::persistentDataPath().empty() || savedGameFullPath.empty())
        return {engine::FileFailure::Other, "no persistent data folder"};
    if (anotherCopyRunning) return {engine::FileFailure::Other, "another copy of the game uses the folder"};
    // An unreadable file is evidence to keep: one more try to move it before it is replaced.
    if (corruptPending_ && engine::Files::Exists(savedGameFullPath)) KeepCorruptFileAside("kept before replacing it");
    // A temporary file of its own beside it, flushed, then renamed over it: a crash leaves the old record or the
    // new one, and a failure leaves the old one.
    engine::FileResult written = engine::Files::WriteAllText(savedGameFullPath, encoded);
    if (written) ++writeCount;
    return written;
}

const char* SavedGameManager::SaveProblemKey(engine::FileFailure failure) {
    switch (failure) {
        case engine::FileFailure::DiskFull:
            return "MSG_SAVE_FAILED_DISK_FULL";
        case engine::FileFailure::ReadOnly:
            return "MSG_SAVE_FAILED_READ_ONLY";
        default:
            return "MSG_SAVE_FAILED";
    }
}

void SavedGameManager::TellSaveProblem(const char* key) {
    // Once per run of failures: every later save tries again without repeating it.
    if (!saveProblemKey.empty()) return;
    // A non-empty key also marks the player as told: after a full disk, a read-only failure shows
    // nothing new until SaveSucceeded clears it. It is set before the routine starts because
    // ShowSaveProblem reads it.
    saveProblemKey = key;
    StartRoutine("ShowSaveProblem", ShowSaveProblem());
}

void SavedGameManager::SaveSucceeded() {
    if (saveProblemKey.empty()) return;
    saveProblemKey.clear();
    // The routine may still be waiting for the texts; left running, it would open the panel with
    // an empty key.
    StopRoutine("ShowSaveProblem");
    // What it said is no longer true.
    Ui::Show(uiSaveProblemPanel, false);
    engine::Log::Info("SavedGameManager", "the progress is saved again");
}

engine::Routine SavedGameManager::ShowSaveProblem() {
    // A problem can arise during Start, before the texts are ready, so the panel waits for them.
    co_await engine::WaitUntil([] {
        LocalizationManager* texts = LocalizationManager::Instance();
        return texts && texts->GetIsReady();
    });
    if (uiTxtSaveProblem) uiTxtSaveProblem->text = LocalizationManager::Instance()->GetLocalizedValue(saveProblemKey);
    Ui::Show(uiSaveProblemPanel, true);
}

// Hides the panel but leaves saveProblemKey set, so the same run of failures does not open it
// again.
void SavedGameManager::uiBtnCloseSaveProblemPanel_onClick() { Ui::Show(uiSaveProblemPanel, false); }

engine::Routine SavedGameManager::ClearSavedGame() {
    while (!isInitialized || isSaving || isRestoring || isClearingSavedGame) co_await engine::NextFrame();
    {
        // While this is up, SaveAvancement waits and RestoreAvancement returns false. The scope
        // ends before the wait for the next frame, so queued saves can go on from there.
        BusyFlag clearing(isClearingSavedGame);
        if (!anotherCopyRunning) engine::Files::Delete(savedGameFullPath);
        // A record left here would be the base of the next save and would be applied by the next
        // restore.
        lastRestoredSavedGame.reset();
        // Forgotten with the file: a new save with the same text would otherwise be skipped and
        // leave no file.
        lastWrittenEncodedSavedGame.clear();
        // Older progress still waiting in the preferences would come back at the next start.
        bool older = false;
        for (const char* key : kOlderPrefsKeys) older = older || engine::Prefs::HasKey(key);
        if (older) DeleteOlderPrefs();
        olderPrefsToDelete_ = false;

        // The live values go too, or the next save would write the wiped progress back.
        if (FlowState* flow = FlowState::Instance()) {
            flow->level = 1;
            flow->ResetLevelValues();
            flow->nbBonus1 = flow->nbBonus2 = flow->nbBonus3 = flow->nbBonus4 = 0;
        }
        if (MunitionsManager* m = MunitionsManager::Instance())
            m->nbMunitions002 = m->nbMunitions003 = m->nbMunitions004 = m->nbMunitions005 = m->nbBombPackantes = 0;
        if (StarsManager* stars = StarsManager::Instance()) ClearStars(*stars);
        if (LevelSelector* levels = LevelSelector::Instance()) ClearLevels(*levels);
        if (StuffManager* stuff = StuffManager::Instance()) ClearStuff(*stuff);
    }
    co_await engine::NextFrame();
    isReadyConfirmWipeDataPanel = false;
}

// --- Wipe screens -----------------------------------------------------------------------------------------------

std::string SavedGameManager::WipeTag() const {
    // Without a tag the answer is empty, and OK then closes the panel without wiping anything.
    return uiConfirmWipeDataPanelDatatag ? uiConfirmWipeDataPanelDatatag->value1 : std::string();
}

void SavedGameManager::uiBtnCleanData_onClick() {
    Ui::Show(uiWipeDataPanel, true);
    Ui::ClearSelection();
    if (engine::SceneObject* first = FirstButtonOf(uiWipeDataPanelLayout)) Ui::Select(first);
    isReadyConfirmWipeDataPanel = false;
}

// The argument must be exactly Settings or SavedGame, since the OK and Cancel handlers compare the
// tag with these words. Other text would show the saved-game question and wipe nothing on OK.
engine::Routine SavedGameManager::ShowConfirmWipe(const char* what) {
    const bool settings = std::strcmp(what, "Settings") == 0;
    if (uiConfirmWipeDataPanelDatatag) uiConfirmWipeDataPanelDatatag->value1 = what;
    if (whatToWipeImg) whatToWipeImg->sprite = settings ? cogIcon : globeIcon;
    if (uiTxtConfirmWipeDataPanel)
        if (LocalizationManager* texts = LocalizationManager::Instance())
            uiTxtConfirmWipeDataPanel->text =
                texts->GetLocalizedValue(settings ? "LBL_CONFIRM_WIPE_SETTINGS" : "LBL_CONFIRM_WIPE_SAVED_GAME");
    Ui::Show(uiConfirmWipeDataPanel, true);
    Ui::ClearSelection();
    // The press that opened the panel must not confirm it.
    co_await engine::EndOfFrame();
    // The first wait may end in the very frame of the press; the second puts a frame in between.
    co_await engine::EndOfFrame();
    isReadyConfirmWipeDataPanel = true;
}

engine::Routine SavedGameManager::uiBtnWipeSettings_onClick() { co_await ShowConfirmWipe("Settings"); }
engine::Routine SavedGameManager::uiBtnWipeSavedGame_onClick() { co_await ShowConfirmWipe("SavedGame"); }

void SavedGameManager::uiBtnOKConfirmWipeData_onClick() {
    const std::string tag = WipeTag();
    if (tag == "Settings") {
        engine::Prefs::DeleteAll();
        // Written now: a wipe the player confirmed must survive a crash.
        if (!engine::Prefs::Save()) engine::Log::Error("SavedGameManager", "Error wiping the stored settings");
        // The options live there: back to their defaults at once, not at the next start.
        PlayerOptions::Current().Load();
        // Load only fills the fields; this passes the new volumes on to the sound output.
        PlayerOptions::Current().ApplyVolumes();
    } else if (tag == "SavedGame") {
        // The wipe may have to wait for a save in progress, so it goes on as a routine while the
        // panel closes at once.
        StartRoutine("ClearSavedGame", ClearSavedGame());
    }
    Ui::Show(uiConfirmWipeDataPanel, false);
    if (tag == "Settings" && uiBtnWipeSettings)
        Ui::Select(uiBtnWipeSettings);
    else if (tag == "SavedGame" && uiBtnWipeSavedGame)
        Ui::Select(uiBtnWipeSavedGame);
    isReadyConfirmWipeDataPanel = false;
}

void SavedGameManager::uiBtnCancelConfirmWipeData_onClick() {
    // The tag still says which button opened the panel; if it says nothing usable, or that button
    // is missing, the first button of the wipe panel is selected.
    const std::string tag = WipeTag();
    Ui::Show(uiConfirmWipeDataPanel, false);
    if (tag == "Settings" && uiBtnWipeSettings)
        Ui::Select(uiBtnWipeSettings);
    else if (tag == "SavedGame" && uiBtnWipeSavedGame)
        Ui::Select(uiBtnWipeSavedGame);
    else if (engine::SceneObject* first = FirstButtonOf(uiWipeDataPanelLayout))
        Ui::Select(first);
    isReadyConfirmWipeDataPanel = false;
}

void SavedGameManager::uiBtnCloseWipeDataPanel_onClick() {
    Ui::Show(uiWipeDataPanel, false);
    Ui::Select(uiBtnCleanData);
    isReadyConfirmWipeDataPanel = false;
}

// Lets the submit press confirm the wipe, but only once ShowConfirmWipe has armed it and while the
// panel is active.
void SavedGameManager::Update() {
    if (!isInitialized || !isReadyConfirmWipeDataPanel) return;
    if (!uiConfirmWipeDataPanel || !uiConfirmWipeDataPanel->activeSelf()) return;
    if (uiSubmitDown && uiSubmitDown()) {
        // Disarmed before the handler runs, so one confirmation cannot be taken twice.
        isReadyConfirmWipeDataPanel = false;
        uiBtnOKConfirmWipeData_onClick();
    }
}

}  // namespace Korvane::Tessalon
