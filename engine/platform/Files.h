#pragma once
// Whole-file reads and writes. Writes are atomic: a temporary file of its own in the same folder, flushed, then
// renamed over the target. Reads of the player's files take regular files only, of a bounded size.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Why a file could not be read or written, in the terms the player is told.
enum class FileFailure { None, Missing, NotRegular, TooLarge, DiskFull, ReadOnly, Other };

struct FileResult {
    FileFailure failure = FileFailure::None;
    std::string error;  // for the log: what was tried and what the system said
    explicit operator bool() const { return failure == FileFailure::None; }
};

struct FileText : FileResult {
    std::string text;
};

class Files {
public:
    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::vector<unsigned char>> ReadAllBytes(const std::string& path);
    // A regular file of at most maxBytes: a link, a folder, a FIFO or a device is refused without waiting on it,
    // and a file that grows past the limit while it is read is refused too.
    static FileText ReadRegularFile(const std::string& path, size_t maxBytes);
    // On failure the previous file, if any, is left whole. Whatever is in the way of the target (a folder, a link)
    // is kept aside first, never followed or replaced.
    static FileResult WriteAllText(const std::string& path, const std::string& text);
    // Moves whatever is at path to "<path>.<tag>-<UTC time>" (a counter added when taken), never over an earlier
    // copy. Returns the new name, or empty (and logs) when it could not be moved.
    static std::string KeepAside(const std::string& path, const std::string& tag);
    // Deletes the temporary files that writes killed half-way left in the folder. Returns how many.
    static int RemoveLeftoverTemporaries(const std::string& folder);
    static bool IsTemporaryName(const std::string& fileName);

    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    static bool CreateDirectories(const std::string& path);
    static std::string Join(const std::string& dir, const std::string& name);

    // Tests: a step of WriteAllText fails with the errno this returns (0: the step runs).
    enum class WriteStep { Create, Write, Sync, Rename };
    static inline std::function<int(WriteStep)> writeFault;
};

}  // namespace engine
