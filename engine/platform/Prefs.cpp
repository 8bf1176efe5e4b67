#include "engine/platform/Prefs.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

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
    if (path.empty()) return;
    const FileText file = Files::ReadRegularFile(path, kMaxFileBytes);
    if (file.failure == FileFailure::Missing) return;
    if (!file) {
        KeepFileAside(file.error);
        return;
    }
    const nlohmann::json j = nlohmann::json::parse(file.text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        KeepFileAside("not a JSON object");
        return;
    }
    // Each entry is checked on its own: one of the wrong type is dropped, the others are kept.
    std::vector<std::string> dropped;
    auto section = [&](const char* name, auto accept) {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (!it->is_object()) {
            dropped.push_back(name);
            return;
        }
        for (auto& [k, v] : it->items())
            if (!accept(k, v)) dropped.push_back(std::string(name) + "." + k);
    };
    section("ints", [](const std::string& k, const nlohmann::json& v) {
        if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT32_MAX))) return false;
        const int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        values_[k] = int(i);
        return true;
    });
    section("floats", [](const std::string& k, const nlohmann::json& v) {
        if (!v.is_number()) return false;
        values_[k] = v.get<float>();
        return true;
    });
    section("strings", [](const std::string& k, const nlohmann::json& v) {
        if (!v.is_string()) return false;
        values_[k] = v.get<std::string>();
        return true;
    });
    if (!dropped.empty()) {
        std::string names;
        for (const std::string& d : dropped) names += (names.empty() ? "" : ", ") + d;
        KeepFileAside("entries of the wrong type dropped: " + names);
        Save();
    }
}

void Prefs::KeepFileAside(const std::string& reason) {
    if (path_.empty()) return;
    if (Application::persistentDataReadOnly()) {
        Log::Error("Prefs",
                   kLog + path_ + ": " + reason + "; left as it is (another copy of the game uses the folder)");
        return;
    }
    const std::string aside = Files::KeepAside(path_, "corrupt");
    if (!aside.empty()) keptAsideAs_ = aside;
    dirty_ = true;  // the next save writes what was kept of the store
    Log::Error("Prefs",
               kLog + path_ + ": " + reason + (aside.empty() ? "; it could not be kept aside" : "; kept as " + aside));
}

void Prefs::Close() {
    Save();
    values_.clear();
    path_.clear();
}

bool Prefs::HasKey(const std::string& key) { return values_.count(key) > 0; }

int Prefs::GetInt(const std::string& key, int fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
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
    if (!values_.empty() || Files::Exists(path_)) dirty_ = true;
    values_.clear();
}

bool Prefs::Save() {
    if (!dirty_ || path_.empty()) return true;
    if (Application::persistentDataReadOnly()) return false;  // the copy that holds the folder writes it
    nlohmann::json j{{"ints", nlohmann::json::object()},
                     {"floats", nlohmann::json::object()},
                     {"strings", nlohmann::json::object()}};
    for (auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            j["ints"][k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            j["floats"][k] = *f;
        else
            j["strings"][k] = std::get<std::string>(v);
    }
    if (!Files::WriteAllText(path_, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace))) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
