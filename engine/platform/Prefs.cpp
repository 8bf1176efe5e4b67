#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

void Prefs::Open(const std::string& path) {
    values_.clear();
    path_ = path;
    dirty_ = false;
    auto text = Files::ReadAllText(path);
    if (!text) return;
    try {
        auto j = nlohmann::json::parse(*text);
        for (auto& [k, v] : j.at("ints").items()) values_[k] = v.get<int>();
        for (auto& [k, v] : j.at("floats").items()) values_[k] = v.get<float>();
        for (auto& [k, v] : j.at("strings").items()) values_[k] = v.get<std::string>();
    } catch (const std::exception& e) {
        values_.clear();
        Files::Rename(path, path + ".corrupt");
        Log::Error("stored preferences " + path + " could not be read (" + e.what() + "); kept aside as .corrupt");
    }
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
    nlohmann::json j{{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()},
                     {"strings", nlohmann::json::object()}};
    for (auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) j["ints"][k] = *i;
        else if (auto* f = std::get_if<float>(&v)) j["floats"][k] = *f;
        else j["strings"][k] = std::get<std::string>(v);
    }
    if (!Files::WriteAllText(path_, j.dump(1))) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
