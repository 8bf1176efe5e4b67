/*
 * Keeps typed values in memory and mirrors them to a JSON file with one object per type: ints,
 * floats and strings. Open loads through Parse, the setters change the map and mark it dirty, and
 * Save writes through Format only when it is dirty. The state is static, so one store is open at a
 * time. Open tries to put an unusable file aside before anything is written over it.
 */
#include "engine/platform/Prefs.h"

#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {
constexpr const char* kLog = "stored preferences ";
}

void Prefs::Open(const std::string& path) {
    values_.clear();
    path_ = path;
    keptAsideAs_.clear();
    dirty_ = false;
    // Without a path the store lives in memory only, and Save reports success without writing.
    if (path.empty()) return;
    const FileText file = Files::ReadRegularFile(path, kMaxFileBytes);
    // A first run: dirty_ stays false, so no file appears until something is set.
    if (file.failure == FileFailure::Missing) return;
    if (!file) {
        KeepFileAside(file.error);
        return;
    }
    std::string why;
    std::optional<Contents> read = Parse(file.text, why);
    if (!read) {
        KeepFileAside(why);
        return;
    }
    values_ = std::move(read->values);
    const std::vector<std::string>& dropped = read->dropped;
    if (!dropped.empty()) {
        std::string names;
        // Ten names at most keep the log line short: 13 dropped entries give ten names and "and 3
        // more".
        for (size_t i = 0; i < dropped.size() && i < 10; ++i) names += (i ? ", " : "") + dropped[i];
        if (dropped.size() > 10) names += " and " + std::to_string(dropped.size() - 10) + " more";
        KeepFileAside("entries of the wrong type dropped: " + names);
        // KeepFileAside has set dirty_, so the surviving entries are written at once. In a
        // read-only folder it left dirty_ false, and this writes nothing.
        Save();
    }
}

std::optional<Prefs::Contents> Prefs::Parse(std::string_view text, std::string& why) {
    // Format nests two levels deep, so a depth of 8 leaves ample room.
    const Json j = ParseJson(text, &why, {.maxBytes = kMaxFileBytes, .maxDepth = 8});
    if (j.is_discarded()) return std::nullopt;
    if (!j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    // Each entry is checked on its own: one of the wrong type or out of range is dropped, the others are kept.
    Contents c;
    auto section = [&](const char* name, auto read) {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (!it->is_object()) {
            // A section that is not an object counts as one dropped name, without its keys.
            c.dropped.push_back(name);
            return;
        }
        for (auto& [k, v] : it->items()) {
            // The three sections share one map: a key with valid values in two of them ends up
            // with that of the section read later.
            if (std::optional<Value> value = read(v))
                c.values[k] = std::move(*value);
            else
                c.dropped.push_back(std::string(name) + "." + Printable(k, 40));
        }
    };
    section("ints", [](const Json& v) -> std::optional<Value> {
        if (auto i = JsonInt(v)) return *i;
        return std::nullopt;
    });
    section("floats", [](const Json& v) -> std::optional<Value> {
        if (auto f = JsonFloat(v)) return *f;
        return std::nullopt;
    });
    section("strings", [](const Json& v) -> std::optional<Value> {
        if (v.is_string()) return v.get<std::string>();
        return std::nullopt;
    });
    return c;
}

void Prefs::KeepFileAside(const std::string& reason) {
    if (path_.empty()) return;
    // Another copy owns the folder: neither the file nor dirty_ is touched.
    if (Application::persistentDataReadOnly()) {
        Log::Error("Prefs",
                   kLog + path_ + ": " + reason + "; left as it is (another copy of the game uses the folder)");
        return;
    }
    const std::string aside = Files::KeepAside(path_, "corrupt");
    // When the copy fails, the name of an earlier one stays.
    if (!aside.empty()) keptAsideAs_ = aside;
    dirty_ = true;  // the next save writes what was kept of the store
    Log::Error("Prefs",
               kLog + path_ + ": " + reason + (aside.empty() ? "; it could not be kept aside" : "; kept as " + aside));
}

void Prefs::Close() {
    Save();
    values_.clear();
    // With no path, later setters change memory only, until the next Open.
    path_.clear();
}

bool Prefs::HasKey(const std::string& key) { return values_.count(key) > 0; }

int Prefs::GetInt(const std::string& key, int fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types do not convert: a key stored by SetFloat gives the fallback here.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void Prefs::SetInt(const std::string& key, int v) {
    // Also replaces a value of another type under the same key.
    values_[key] = v;
    dirty_ = true;
}
void Prefs::SetFloat(const std::string& key, float v) {
    values_[key] = v;
    dirty_ = true;
}
void Prefs::SetString(const std::string& key, const std::string& v) {
    values_[key] = v;
    dirty_ = true;
}
void Prefs::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}
void Prefs::DeleteAll() {
    // A file on disk counts even when the map is empty, so the next Save replaces it with empty
    // sections.
    if (!values_.empty() || Files::Exists(path_)) dirty_ = true;
    values_.clear();
}

bool Prefs::Save() {
    if (!dirty_ || path_.empty()) return true;
    if (Application::persistentDataReadOnly()) return false;  // the copy that holds the folder writes it
    if (!Files::WriteAllText(path_, Format(values_))) return false;
    // Cleared only after a successful write, so a failed one is tried again at the next Save.
    dirty_ = false;
    return true;
}

std::string Prefs::Format(const std::map<std::string, Value>& values) {
    Json j{{"ints", Json::object()}, {"floats", Json::object()}, {"strings", Json::object()}};
    for (auto& [k, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            j["ints"][k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            j["floats"][k] = *f;
        else
            j["strings"][k] = std::get<std::string>(v);
    }
    // replace puts the Unicode replacement character where a string is not valid UTF-8. The
    // default handler throws, and one bad string would then stop the whole save.
    return j.dump(1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
