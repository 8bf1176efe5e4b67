#pragma once
// Stored preferences: a key/value store of ints, floats and strings, kept in a file of the persistent folder.
#include <map>
#include <string>
#include <variant>

namespace engine {

class Prefs {
public:
    // Reads the store from this file (a missing file is an empty store; a corrupt one is logged and set aside).
    static void Open(const std::string& path);
    static void Close();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int v);
    static void SetFloat(const std::string& key, float v);
    static void SetString(const std::string& key, const std::string& v);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when something changed. Returns false when the write failed.
    static bool Save();
    static const std::string& path() { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    static inline std::map<std::string, Value> values_;
    static inline std::string path_;
    static inline bool dirty_ = false;
};

}  // namespace engine
