#include "game/persistence/SavedGameManager.h"

#include <cctype>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Deroulement.h"
#include "game/economy/StarsManager.h"
#include "game/player/MunitionsManager.h"

namespace Korvane::Tessalon {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitsAt(const std::string& s, size_t at, size_t n) {
    int value = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return 0;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

std::string Padded(int value, int width) {
    std::string s = std::to_string(value);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

void SelectObject(engine::SceneObject* obj) {
    if (engine::EventSystem* events = engine::EventSystem::current())
        if (events->currentSelectedGameObject() != obj) events->SetSelectedGameObject(obj);
}
}  // namespace

std::string TessalonSavedGame::ToJson() const {
    nlohmann::ordered_json j;
    j["isVibrationAllowed"] = isVibrationAllowed;
    j["isMute"] = isMute;
    j["currentLevel"] = currentLevel;
    j["bonuses"] = bonuses;
    j["munitions"] = munitions;
    j["nbStars"] = nbStars;
    j["unlockedLevels"] = unlockedLevels;
    j["beatenBosses"] = beatenBosses;
    j["equipment"] = equipment;
    j["equipmentColors"] = equipmentColors;
    j["unlockedPiecesOfStuff"] = unlockedPiecesOfStuff;
    return j.dump();
}

std::optional<TessalonSavedGame> TessalonSavedGame::FromJson(const std::string& text) {
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) return std::nullopt;
        TessalonSavedGame r;
        r.isVibrationAllowed = j.value("isVibrationAllowed", true);
        r.isMute = j.value("isMute", false);
        r.currentLevel = j.value("currentLevel", 0);
        r.bonuses = j.value("bonuses", std::string());
        r.munitions = j.value("munitions", std::string());
        r.nbStars = j.value("nbStars", 0);
        r.unlockedLevels = j.value("unlockedLevels", std::string());
        r.beatenBosses = j.value("beatenBosses", std::string());
        r.equipment = j.value("equipment", std::string());
        r.equipmentColors = j.value("equipmentColors", std::string());
        r.unlockedPiecesOfStuff = j.value("unlockedPiecesOfStuff", std::string());
        return r;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Korvane.Tessalon saved game unreadable: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> SavedGameManager::EncodeTo64(const std::string& text) {
    std::string out;
    size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        const uint32_t n = uint32_t(uint8_t(text[i])) << 16 | uint32_t(uint8_t(text[i + 1])) << 8 | uint8_t(text[i + 2]);
        for (int k = 3; k >= 0; --k) out += kAlphabet[(n >> (6 * k)) & 63];
    }
    if (i < text.size()) {
        uint32_t n = uint32_t(uint8_t(text[i])) << 16;
        if (i + 1 < text.size()) n |= uint32_t(uint8_t(text[i + 1])) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < text.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> SavedGameManager::DecodeFrom64(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) clean += c;
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < clean.size(); i += 4) {
        uint32_t n = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + size_t(k)];
            int v;
            if (c == '=') {
                v = 0;
                ++pad;
            } else {
                const char* at = std::strchr(kAlphabet, c);
                if (!at || !*at || pad) return std::nullopt;
                v = int(at - kAlphabet);
            }
            n = n << 6 | uint32_t(v);
        }
        out += char((n >> 16) & 255);
        if (pad < 2) out += char((n >> 8) & 255);
        if (pad < 1) out += char(n & 255);
    }
    return out;
}

void SavedGameManager::Start() {
    savedGameFullPath = engine::Files::Join(engine::Application::persistentDataPath(), kFileName);
    RestoreAvancement();
    isInitialized = true;
}

bool SavedGameManager::RestoreAvancement() {
    if (isClearingSavedGame) return false;
    struct Flag {
        bool& f;
        ~Flag() { f = false; }
    } restoring{isRestoring};
    isRestoring = true;
    if (engine::Application::persistentDataPath().empty()) return false;
    std::optional<std::string> text = engine::Files::ReadAllText(savedGameFullPath);
    if (!text) return false;
    bool blank = true;
    for (char c : *text) blank = blank && std::isspace(static_cast<unsigned char>(c));
    if (blank) return false;
    std::optional<std::string> json = DecodeFrom64(*text);
    if (!json) {
        engine::Log::Error("Korvane.Tessalon saved game is not Base64: " + savedGameFullPath);
        return false;
    }
    std::optional<TessalonSavedGame> record = TessalonSavedGame::FromJson(*json);
    if (!record) return false;
    if (Deroulement* flow = Deroulement::Instance()) {
        flow->isMute = record->isMute;
        flow->isVibrationAllowed = record->isVibrationAllowed;
        flow->level = record->currentLevel;
        if (!record->bonuses.empty()) {
            std::string b = record->bonuses;
            b.resize(8, '0');
            flow->nbBonus1 = DigitsAt(b, 0, 2);
            flow->nbBonus2 = DigitsAt(b, 2, 2);
            flow->nbBonus3 = DigitsAt(b, 4, 2);
            flow->nbBonus4 = DigitsAt(b, 6, 2);
        }
    }
    if (MunitionsManager* munitions = MunitionsManager::Instance(); munitions && !record->munitions.empty()) {
        std::string m = record->munitions;
        m.resize(15, '0');
        munitions->nbMunitions002 = DigitsAt(m, 0, 3);
        munitions->nbMunitions003 = DigitsAt(m, 3, 3);
        munitions->nbMunitions004 = DigitsAt(m, 6, 3);
        munitions->nbMunitions005 = DigitsAt(m, 9, 3);
        munitions->nbBombPackantes = DigitsAt(m, 12, 3);
    }
    lastRestoredSavedGame = record;
    avancementRestored = true;
    return true;
}

TessalonSavedGame SavedGameManager::AvancementToObject() const {
    // What this build does not own yet is carried over from the last record untouched.
    TessalonSavedGame r = lastRestoredSavedGame.value_or(TessalonSavedGame{});
    if (Deroulement* flow = Deroulement::Instance()) {
        r.isVibrationAllowed = flow->isVibrationAllowed;
        r.isMute = flow->isMute;
        r.currentLevel = flow->level;
        r.bonuses = Padded(flow->nbBonus1, 2) + Padded(flow->nbBonus2, 2) + Padded(flow->nbBonus3, 2) +
                    Padded(flow->nbBonus4, 2);
    }
    if (MunitionsManager* m = MunitionsManager::Instance())
        r.munitions = Padded(m->nbMunitions002, 3) + Padded(m->nbMunitions003, 3) + Padded(m->nbMunitions004, 3) +
                      Padded(m->nbMunitions005, 3) + Padded(m->nbBombPackantes, 3);
    if (StarsManager* stars = StarsManager::Instance(); stars && stars->isInitialized) r.nbStars = stars->nbStars;
    return r;
}

void SavedGameManager::StartSave() { StartRoutine("SaveAvancement", SaveAvancement()); }

engine::Routine SavedGameManager::SaveAvancement() {
    while (!isInitialized || isSaving || isRestoring || isClearingSavedGame) co_await engine::NextFrame();
    isSaving = true;
    TessalonSavedGame record = AvancementToObject();
    lastRestoredSavedGame = record;
    std::optional<std::string> encoded = EncodeTo64(record.ToJson());
    if (encoded && *encoded != lastWrittenEncodedSavedGame) {
        if (!engine::Application::persistentDataPath().empty() &&
            engine::Files::WriteAllText(savedGameFullPath, *encoded))
            lastWrittenEncodedSavedGame = *encoded;
        else
            engine::Log::Error("Korvane.Tessalon Error writing saved game to file");
    }
    isSaving = false;
}

void SavedGameManager::uiBtnCancelConfirmWipeData_onClick() {
    if (uiConfirmWipeDataPanel) uiConfirmWipeDataPanel->SetActive(false);
    if (engine::SceneObject* layout = uiWipeDataPanelLayout.get())
        if (auto* first = layout->GetComponentInChildren<engine::Button>()) SelectObject(first->sceneObject());
    isReadyConfirmWipeDataPanel = false;
}

void SavedGameManager::uiBtnCloseWipeDataPanel_onClick() {
    if (uiWipeDataPanel) uiWipeDataPanel->SetActive(false);
    if (uiBtnCleanData) SelectObject(uiBtnCleanData->sceneObject());
    isReadyConfirmWipeDataPanel = false;
}

}  // namespace Korvane::Tessalon
