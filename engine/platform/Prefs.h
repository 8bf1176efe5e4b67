#pragma once
// Stored preferences: a key/value store of ints, floats and strings, kept in a file of the persistent folder.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Prefs {
public:
    // Far above what the game stores; a bigger file is not read into memory.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    // Reads the store from this file. A missing file is an empty store; an unreadable one is kept aside and the
    // store starts empty; entries of the wrong type are dropped one by one (the file kept aside, the rest kept).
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
    // Writes the file when something changed. Returns false when the write failed or this copy may not write.
    static bool Save();
    // Keeps the file as it is on disk aside (a reader found part of it unusable); the next Save writes the store.
    static void KeepFileAside(const std::string& reason);
    static const std::string& path() { return path_; }

    using Value = std::variant<int, float, std::string>;
    // What a file's text holds: the entries that have the type of their section, and the names of the others.
    // Empty, with why, when the text is not a JSON object.
    struct Contents {
        std::map<std::string, Value> values;
        std::vector<std::string> dropped;
    };
    static std::optional<Contents> Parse(std::string_view text, std::string& why);
    // The file's text for these entries, as Save writes it.
    static std::string Format(const std::map<std::string, Value>& values);
    static const std::string& keptAsideAs() { return keptAsideAs_; }  // the last copy kept aside, if any

private:
    static inline std::map<std::string, Value> values_;
    static inline std::string path_;
    static inline std::string keptAsideAs_;
    static inline bool dirty_ = false;
};

}  // namespace engine
