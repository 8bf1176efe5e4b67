/*
 * Runs the saved game through whole start-ups and saves, and checks both the game state and the
 * bytes on disk. Most tests prepare a file or older preferences, start the manager, then compare
 * the flow, munitions and stars managers with the record read back. A second run is imitated
 * inside one test by resetting the scene and the managers while the folder stays. WipeTest adds
 * the wipe panels and drives them frame by frame, and the last test checks DictionaryData alone,
 * without the fixture.
 */
#include <cerrno>
#include <nlohmann/json.hpp>

#include "SavedGameFixture.h"
#include "engine/ui/Button.h"
#include "game/economy/DictionaryData.h"
#include "game/ui/DataTag.h"

namespace Korvane::Tessalon::savetest {

// Bonuses take two digits each and munitions three, joined without separators: 3, 0, 12, 7 becomes
// 03001207, and 200, 0, 5, 999, 1 becomes 200000005999001.
TEST_F(SavedGameTest, SaveWritesBase64OfTheElevenKeysInOrderAndRestoresThem) {
    SavedGameManager* saved = StartSavedGame();
    flow->level = 23;
    flow->isMute = true;
    flow->isVibrationAllowed = false;
    flow->nbBonus1 = 3, flow->nbBonus2 = 0, flow->nbBonus3 = 12, flow->nbBonus4 = 7;
    munitions->nbMunitions002 = 200, munitions->nbMunitions003 = 0, munitions->nbMunitions004 = 5;
    munitions->nbMunitions005 = 999, munitions->nbBombPackantes = 1;
    // The disabled manager does not run its own start-up, so the test marks it started; until then
    // a save keeps the star count of the restored record instead of reading nbStars.
    stars->isInitialized = true;
    stars->nbStars = 41;
    ASSERT_TRUE(saved->SaveAvancementNow());

    const std::string file = ReadFile(SavePath());
    EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos);
    const std::string json = *SavedGameCodec::DecodeFrom64(file);
    // Compared as text, so a change in key order or spacing fails here even if the JSON means the
    // same.
    EXPECT_EQ(json,
              R"({"isVibrationAllowed":false,"isMute":true,"currentLevel":23,"bonuses":"03001207",)"
              R"("munitions":"200000005999001","nbStars":41,"unlockedLevels":"","beatenBosses":"","equipment":"",)"
              R"("equipmentColors":"","unlockedPiecesOfStuff":""})");

    // A new run reads it back.
    engine::Scene::Reset();
    testsupport::ResetManagers();
    flow = Place<Deroulement>("Deroulement");
    munitions = Place<MunitionsManager>("MunitionsManager");
    // The stars manager is not placed again for this run, which is why the star count is checked
    // in the restored record below.
    saved = StartSavedGame();
    EXPECT_TRUE(saved->avancementRestored);
    EXPECT_EQ(flow->level, 23);
    EXPECT_TRUE(flow->isMute);
    EXPECT_FALSE(flow->isVibrationAllowed);
    EXPECT_EQ((std::array{flow->nbBonus1, flow->nbBonus2, flow->nbBonus3, flow->nbBonus4}), (std::array{3, 0, 12, 7}));
    EXPECT_EQ(munitions->nbMunitions005, 999);
    EXPECT_EQ(munitions->nbBombPackantes, 1);
    ASSERT_TRUE(saved->GetLastRestoredSavedGame());
    EXPECT_EQ(saved->GetLastRestoredSavedGame()->nbStars, 41);
}

// Strings are cut into fixed groups from the left, and digits beyond the last group are ignored.
// "12" is filled up to "120", so the first munition gets 120 and not 12. In "0a05x9" the groups 0a
// and x9 give 0, while 05 between them still gives 5. In the last case the fourth munition group
// is 012, which reads as 12.
TEST_F(SavedGameTest, StockStringsArePaddedOnTheRightAndNonDigitGroupsGiveZero) {
    struct Case {
        const char* bonuses;
        const char* munitions;
        std::array<int, 4> b;
        std::array<int, 5> m;
    } cases[] = {
        {"03001207", "200000005999001", {3, 0, 12, 7}, {200, 0, 5, 999, 1}},
        {"0305", "12", {3, 5, 0, 0}, {120, 0, 0, 0, 0}},
        {"0a05x9", "20-000005 99001", {0, 5, 0, 0}, {0, 0, 5, 0, 1}},
        {"0305070911", "1234567890123456789", {3, 5, 7, 9}, {123, 456, 789, 12, 345}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonuses);
        // Each case is a new run in the same folder: the scene and managers are rebuilt, and
        // WriteRecord replaces the file of the case before.
        engine::Scene::Reset();
        testsupport::ResetManagers();
        flow = Place<Deroulement>("Deroulement");
        munitions = Place<MunitionsManager>("MunitionsManager");
        TessalonSavedGame r;
        r.currentLevel = 4;
        r.bonuses = c.bonuses;
        r.munitions = c.munitions;
        WriteRecord(r);
        StartSavedGame();
        EXPECT_EQ((std::array{flow->nbBonus1, flow->nbBonus2, flow->nbBonus3, flow->nbBonus4}), c.b);
        EXPECT_EQ((std::array{munitions->nbMunitions002, munitions->nbMunitions003, munitions->nbMunitions004,
                              munitions->nbMunitions005, munitions->nbBombPackantes}),
                  c.m);
    }
    // Empty strings leave the stocks as they are.
    engine::Scene::Reset();
    testsupport::ResetManagers();
    flow = Place<Deroulement>("Deroulement");
    // Set before the start-up, so a restore that took an empty string for zeros would wipe it out.
    flow->nbBonus2 = 9;
    WriteRecord(TessalonSavedGame{});
    StartSavedGame();
    EXPECT_EQ(flow->nbBonus2, 9);
}

// The level was kept as a string under a lower-case key. Values with no older key get the record's
// defaults, hence 0 stars and an empty bonuses string in the new file.
TEST_F(SavedGameTest, OlderPreferencesAreMovedIntoTheFileThenDeleted) {
    engine::Prefs::SetString("currentlevel", "12");
    engine::Prefs::SetInt("hardcoreBestScore", 77);
    SavedGameManager* saved = StartSavedGame();
    EXPECT_EQ(flow->level, 12);
    EXPECT_FALSE(flow->isMute);
    EXPECT_TRUE(flow->isVibrationAllowed);
    std::optional<TessalonSavedGame> file = ReadRecord();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->currentLevel, 12);
    EXPECT_EQ(file->nbStars, 0);
    EXPECT_EQ(file->bonuses, "");
    // The moved record also counts as the last restored one, so later saves can build on it
    // without reading the file again.
    EXPECT_EQ(saved->GetLastRestoredSavedGame(), file);
    for (const char* key : SavedGameManager::kOlderPrefsKeys) EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    // Deleted on disk too, not only in memory.
    engine::Prefs::Open((dir / "prefs.json").string());
    EXPECT_FALSE(engine::Prefs::HasKey("currentlevel"));
}

// The whole text has to be a number within the level range: "12x" is refused although it begins
// with digits, and "5000" although it is a clean number. A refused level stops the whole move, so
// the valid nbStars stays where it is and no file appears.
TEST_F(SavedGameTest, OlderPreferencesThatAreNotALevelAreLeftAlone) {
    for (const char* level : {"0", "abc", "", "-3", "12x", "5000"}) {
        SCOPED_TRACE(level);
        engine::Scene::Reset();
        testsupport::ResetManagers();
        flow = Place<Deroulement>("Deroulement");
        engine::Prefs::SetString("currentlevel", level);
        engine::Prefs::SetInt("nbStars", 30);
        StartSavedGame();
        EXPECT_FALSE(fs::exists(SavePath()));
        EXPECT_EQ(flow->level, 0);
        EXPECT_EQ(engine::Prefs::GetString("currentlevel"), level);
        EXPECT_EQ(engine::Prefs::GetInt("nbStars"), 30);
    }
}

// The older keys are the only copy of the progress until the file exists, so they may be deleted
// only after a successful write, whether that happens at start-up or in a later save.
TEST_F(SavedGameTest, OlderPreferencesStayUntilAWriteSucceeds) {
    engine::Prefs::SetString("currentlevel", "7");
    engine::Prefs::SetInt("nbStars", 55);
    // The disk refuses the file.
    engine::Files::writeFault = [](engine::Files::WriteStep s) {
        // The returned value is the errno that the step fails with, and 0 lets the step go on.
        return s == engine::Files::WriteStep::Write ? ENOSPC : 0;
    };
    engine::Log::StartCapture();
    SavedGameManager* saved = StartSavedGame();
    EXPECT_TRUE(engine::Log::CapturedContains("Korvane.Tessalon Error moving saved game to file"));
    engine::Log::StopCapture();
    EXPECT_EQ(flow->level, 7);  // applied for this run all the same
    EXPECT_EQ(engine::Prefs::GetInt("nbStars"), 55);

    // The fault is still in place, so this save fails too and must leave the keys alone.
    EXPECT_FALSE(saved->SaveAvancementNow());
    EXPECT_TRUE(engine::Prefs::HasKey("currentlevel"));

    engine::Files::writeFault = nullptr;
    ASSERT_TRUE(saved->SaveAvancementNow());
    // The test never gives the stars manager a count, so 55 can only have come from the older
    // preference.
    EXPECT_EQ(ReadRecord()->nbStars, 55);
    EXPECT_FALSE(engine::Prefs::HasKey("currentlevel"));
}

// When both exist the file wins: level 31 stays in the game and on disk, and the older key is
// deleted without being applied.
TEST_F(SavedGameTest, OlderPreferencesNeverOverwriteAnExistingSavedGame) {
    TessalonSavedGame newer;
    newer.currentLevel = 31;
    WriteRecord(newer);
    engine::Prefs::SetString("currentlevel", "2");
    StartSavedGame();
    EXPECT_EQ(flow->level, 31);
    EXPECT_EQ(ReadRecord()->currentLevel, 31);
    EXPECT_FALSE(engine::Prefs::HasKey("currentlevel"));
}

// Each case fails at a different stage: size, Base64, UTF-8, JSON, or the types and ranges of the
// fields. All must end alike, with default state, no restored record and the bad content kept
// under another name.
TEST_F(SavedGameTest, UnreadableFilesStartWithDefaultsAndAreKeptAside) {
    const std::string whole = *SavedGameCodec::EncodeTo64(TessalonSavedGame{}.ToJson());
    auto b64 = [](const std::string& s) { return *SavedGameCodec::EncodeTo64(s); };
    const std::string notUtf8B64 = "eHj/";  // the bytes 78 78 ff, which the encoder refuses to make
    // Dividing by 8 and multiplying by 4 cuts near the middle but on a multiple of four
    // characters, so the Base64 itself is still valid and the failure has to be found in the JSON.
    // The nested case piles up 100000 brackets, which must be refused without exhausting the
    // stack.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"truncated on a group", whole.substr(0, whole.size() / 8 * 4)},
        {"not Base64", "this is not *base64*!"},
        {"padding inside", "QQ==QUFB"},
        {"not UTF-8", notUtf8B64},
        {"not JSON", b64("{\"currentLevel\":")},
        {"an array", b64("[1,2,3]")},
        {"another object", b64("{\"foo\":1}")},
        {"wrong type", b64("{\"currentLevel\":\"12\",\"nbStars\":3}")},
        {"level out of range", b64("{\"currentLevel\":81}")},
        {"stars out of range", b64("{\"currentLevel\":3,\"nbStars\":9999999999}")},
        {"negative stars", b64("{\"nbStars\":-1}")},
        {"float level", b64("{\"currentLevel\":1e300}")},
        {"nested", b64("{\"bonuses\":" + std::string(100000, '[') + "}")},
        {"huge", std::string(SavedGameManager::kMaxFileBytes + 4, 'A')},
        {"empty", ""},
        {"blank", "  \n\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene::Reset();
        testsupport::ResetManagers();
        flow = Place<Deroulement>("Deroulement");
        // Files set aside by earlier cases are removed, so the count of one below belongs to this
        // case alone.
        for (const fs::path& p : CorruptFiles()) fs::remove(p);
        WriteFile(SavePath(), c.content);
        engine::Log::StartCapture();
        SavedGameManager* saved = StartSavedGame();
        EXPECT_TRUE(engine::Log::CapturedContains("Korvane.Tessalon.SavedGameManager: saved game unreadable"));
        engine::Log::StopCapture();
        EXPECT_FALSE(saved->avancementRestored);
        EXPECT_FALSE(saved->GetLastRestoredSavedGame());
        EXPECT_EQ(flow->level, 0);
        const std::vector<fs::path> aside = CorruptFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0].string(), saved->corruptFileKeptAs);
        // The kept file must match byte for byte, since it is all that remains of the player's
        // progress.
        EXPECT_EQ(ReadFile(aside[0]), c.content);
        // The next save writes a whole new file and leaves the bad one where it is.
        flow->level = 2;
        ASSERT_TRUE(saved->SaveAvancementNow());
        EXPECT_EQ(ReadRecord()->currentLevel, 2);
        EXPECT_EQ(ReadFile(aside[0]), c.content);
    }
}

// A missing file is not an unreadable one: nothing is set aside and no problem is reported.
TEST_F(SavedGameTest, MissingFileIsANewGameWithNothingSetAside) {
    SavedGameManager* saved = StartSavedGame();
    EXPECT_FALSE(saved->avancementRestored);
    EXPECT_TRUE(CorruptFiles().empty());
    EXPECT_TRUE(saved->saveProblemKey.empty());
}

TEST_F(SavedGameTest, OlderFileMissingKeysKeepsDefaultsForThem) {
    // An unknown key beside known ones is tolerated, whereas an object with no known key, such as
    // the "foo" case above, is refused.
    WriteFile(SavePath(), *SavedGameCodec::EncodeTo64(R"({"currentLevel":15,"nbStars":8,"extra":[1]})"));
    SavedGameManager* saved = StartSavedGame();
    ASSERT_TRUE(saved->avancementRestored);
    EXPECT_EQ(flow->level, 15);
    EXPECT_TRUE(flow->isVibrationAllowed);
    EXPECT_EQ(saved->GetLastRestoredSavedGame()->nbStars, 8);
    EXPECT_TRUE(CorruptFiles().empty());
}

// Traced through: the stars go 100 - 16 - 10 = 74, the first munition from 0 to 200 and the first
// bonus from 0 to 1. A record taken at the first StartSave would still hold 100 stars and no
// purchase.
TEST_F(SavedGameTest, SavesAskedInOneFrameWriteOnceWithTheFramesLastState) {
    SavedGameManager* saved = StartSavedGame();
    stars->isInitialized = true;
    stars->nbStars = 100;
    // Counted from here so that writes made during start-up do not matter.
    const int before = saved->writeCount;
    // A purchase asks to save, then spends its stars, then another purchase in the same frame.
    saved->StartSave();
    munitions->nbMunitions002 += 200;
    stars->nbStars -= 16;
    saved->StartSave();
    flow->nbBonus1 += 1;
    stars->nbStars -= 10;
    Frames(3);
    // The requests may share one write or take a second one to catch up, but the last write must
    // hold the final state.
    EXPECT_LE(saved->writeCount - before, 2);
    EXPECT_GE(saved->writeCount - before, 1);
    std::optional<TessalonSavedGame> r = ReadRecord();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nbStars, 74);
    EXPECT_EQ(r->munitions.substr(0, 3), "200");
    EXPECT_EQ(r->bonuses.substr(0, 2), "01");
    EXPECT_FALSE(saved->isSaving);
    // Same content again: the file is not touched.
    const int after = saved->writeCount;
    saved->StartSave();
    Frames(2);
    // An unchanged record must not add a write, so the counter stays where it was.
    EXPECT_EQ(saved->writeCount, after);
}

// None of these managers has started, so their fields are still empty. A save must take the stars,
// levels and equipment from the restored record, or an early save would replace 300 stars with 0.
TEST_F(SavedGameTest, ManagersNotStartedYetDoNotEraseWhatWasSaved) {
    TessalonSavedGame r;
    r.currentLevel = 9;
    r.nbStars = 300;
    r.unlockedLevels = "Level01,Level02";
    // The equipment is JSON stored as a string inside the record's own JSON, so its quotes have to
    // survive a second round of escaping.
    r.equipment = DictionaryData{{{"hat", "cap"}}}.ToJson();
    WriteRecord(r);
    SavedGameManager* saved = StartSavedGame();
    ASSERT_TRUE(saved->SaveAvancementNow());
    EXPECT_EQ(ReadRecord()->nbStars, 300);
    EXPECT_EQ(ReadRecord()->unlockedLevels, "Level01,Level02");
    EXPECT_EQ(ReadRecord()->equipment, R"({"items":[{"key":"hat","value":"cap"}]})");
}

// The wipe panels, driven as the player does: open, pick, wait for the panel to arm, confirm with UISubmit.
class WipeTest : public SavedGameTest {
protected:
    SavedGameManager* saved = nullptr;
    // Stands in for the submit key; the manager reads it through uiSubmitDown, so a test changes
    // it between frames.
    bool submit = false;
    engine::Button* Btn(const char* name, engine::SceneObject* parent = nullptr) {
        auto* obj = engine::SceneObject::Create(name);
        if (parent) obj->SetParent(parent);
        return obj->AddComponent<engine::Button>();
    }
    // Call this after WriteRecord, because the frame it runs is the one that reads the file. The
    // panels and buttons are assigned before that frame so that they are in place when the
    // start-up runs.
    void Build() {
        auto* s = engine::SceneObject::Create("SavedGameManager")->AddComponent<SavedGameManager>();
        s->uiWipeDataPanel = engine::SceneObject::Create("uiWipeDataPanel");
        s->uiWipeDataPanelLayout = engine::SceneObject::Create("uiWipeDataPanelLayout");
        s->uiWipeDataPanelLayout->SetParent(s->uiWipeDataPanel.get());
        s->uiBtnWipeSettings = Btn("uiBtnWipeSettings", s->uiWipeDataPanelLayout.get());
        s->uiBtnWipeSavedGame = Btn("uiBtnWipeSavedGame", s->uiWipeDataPanelLayout.get());
        s->uiConfirmWipeDataPanel = engine::SceneObject::Create("uiConfirmWipeDataPanel");
        s->uiBtnOKConfirmWipeData = Btn("uiBtnOKConfirmWipeData", s->uiConfirmWipeDataPanel.get());
        s->uiBtnCleanData = Btn("uiBtnCleanData");
        s->uiWipeDataPanel->SetActive(false);
        s->uiConfirmWipeDataPanel->SetActive(false);
        // The lambda holds the fixture itself and so sees the current value of submit each time it
        // is called.
        s->uiSubmitDown = [this] { return submit; };
        engine::Frame::Run();
        saved = s;
    }
    // Takes three frames: in the first, submit is down but the panel is not armed and stays open;
    // in the second, with submit released, it becomes ready; in the third, a new press confirms
    // and closes it. Without the arming step, the press that picked the wipe would also confirm
    // it.
    void Confirm(engine::Button* which) {
        saved->uiBtnCleanData->onClick.Invoke();
        which->onClick.Invoke();
        submit = true;  // the press that opened the panel, seen in this frame: too early to confirm
        Frames(1);
        submit = false;
        EXPECT_TRUE(saved->uiConfirmWipeDataPanel->activeSelf());
        Frames(1);
        EXPECT_TRUE(saved->isReadyConfirmWipeDataPanel);
        submit = true;
        Frames(1);
        submit = false;
        EXPECT_FALSE(saved->uiConfirmWipeDataPanel->activeSelf());
    }
};

TEST_F(WipeTest, SettingsWipeDeletesEveryPreferenceAndKeepsTheSavedGame) {
    TessalonSavedGame r;
    r.currentLevel = 5;
    WriteRecord(r);
    const std::string before = ReadFile(SavePath());
    engine::Prefs::SetInt("volume", 3);
    Build();
    Confirm(saved->uiBtnWipeSettings.get());
    EXPECT_FALSE(engine::Prefs::HasKey("volume"));
    // Opened again to read the file on disk, since the check above sees only the values in memory.
    engine::Prefs::Open((dir / "prefs.json").string());
    EXPECT_FALSE(engine::Prefs::HasKey("volume"));
    EXPECT_EQ(ReadFile(SavePath()), before);
    EXPECT_EQ(flow->level, 5);
}

// The restored values are all nonzero, so a field the wipe missed would show. The level goes back
// to 1, the first level, not to the 0 of a game that has not been restored.
TEST_F(WipeTest, SavedGameWipeResetsProgressAndTheNextSaveWritesIt) {
    TessalonSavedGame r;
    r.currentLevel = 35;
    r.bonuses = "09090909";
    r.munitions = "100100100100100";
    WriteRecord(r);
    Build();
    stars->isInitialized = true;
    // Set after the start-up, as stars earned in this run, to show that the wipe clears the live
    // count and not just the file.
    stars->nbStars = 120;
    Confirm(saved->uiBtnWipeSavedGame.get());
    Frames(2);
    EXPECT_FALSE(fs::exists(SavePath()));
    // The restored record has to go as well, since saves fall back on it for managers that have
    // not started and would bring the old progress back.
    EXPECT_FALSE(saved->GetLastRestoredSavedGame());
    EXPECT_EQ(flow->level, 1);
    EXPECT_EQ(flow->nbBonus3, 0);
    EXPECT_EQ(munitions->nbMunitions004, 0);
    EXPECT_EQ(stars->nbStars, 0);
    ASSERT_TRUE(saved->SaveAvancementNow());
    EXPECT_EQ(ReadRecord()->currentLevel, 1);
    // Five munitions of three digits each, all zero.
    EXPECT_EQ(ReadRecord()->munitions, "000000000000000");
}

TEST_F(WipeTest, CancelAndCloseLeaveEverything) {
    WriteRecord(TessalonSavedGame{});
    Build();
    saved->uiBtnCleanData->onClick.Invoke();
    saved->uiBtnWipeSavedGame->onClick.Invoke();
    // Enough frames for the panel to arm, so the cancel has to disarm it and not merely come too
    // early.
    Frames(3);
    saved->uiBtnCancelConfirmWipeData_onClick();
    EXPECT_FALSE(saved->isReadyConfirmWipeDataPanel);
    // Submit stays down for two frames after the cancel; a panel still armed would delete the file
    // here.
    submit = true;
    Frames(2);
    EXPECT_TRUE(fs::exists(SavePath()));
    saved->uiBtnCloseWipeDataPanel_onClick();
    EXPECT_FALSE(saved->uiWipeDataPanel->activeSelf());
}

TEST(DictionaryDataTest, WritesCompactKeyThenValueAndReadsBack) {
    EXPECT_EQ(DictionaryData{}.ToJson(), R"({"items":[]})");
    DictionaryData d{{{"character", "glidy"}, {"hat", "no_hat"}}};
    EXPECT_EQ(d.ToJson(), R"({"items":[{"key":"character","value":"glidy"},{"key":"hat","value":"no_hat"}]})");
    EXPECT_EQ(DictionaryData::FromJson(d.ToJson())->items, d.items);
    // This test does not use the fixture, so it silences the log itself before the inputs that are
    // meant to fail.
    engine::Log::quiet = true;
    // Blank text, broken JSON, a wrong outer type, items that are not an array and a key that is
    // not a string all give no value, rather than an empty dictionary.
    for (const char* bad : {"", "  ", "[]", R"({"items":{}})", R"({"items":[{"key":1,"value":"x"}]})", "{"})
        EXPECT_FALSE(DictionaryData::FromJson(bad)) << bad;
}

}  // namespace Korvane::Tessalon::savetest
