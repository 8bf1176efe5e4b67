#pragma once
// Whole-file reads and writes. Writes are atomic: a temporary file in the same folder, flushed, then renamed.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Files {
public:
    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::vector<unsigned char>> ReadAllBytes(const std::string& path);
    // Returns false (and logs) on failure; the previous file, if any, is then left whole.
    static bool WriteAllText(const std::string& path, const std::string& text);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    static bool CreateDirectories(const std::string& path);
    static std::string Join(const std::string& dir, const std::string& name);
};

}  // namespace engine
