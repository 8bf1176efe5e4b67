// Small helpers shared by the packer: hashing, files, child processes, a worker pool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace packer {

namespace fs = std::filesystem;

// 128-bit FNV-1a, hex encoded. Only used as a cache key, not for security.
class Hasher {
public:
    Hasher& add(std::string_view bytes);
    Hasher& addField(std::string_view bytes);  // length-prefixed, so fields cannot run together
    std::string hex() const;

private:
    unsigned __int128 state_ = (static_cast<unsigned __int128>(0x6c62272e07bb0142ULL) << 64) | 0x62b821756295c58dULL;
};

std::string readFile(const fs::path& path);
void writeFileAtomic(const fs::path& path, std::string_view bytes);

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr of the child, for error messages
};

// Runs argv[0] (looked up in PATH when it has no slash) without a shell.
ProcessResult runProcess(const std::vector<std::string>& argv, const fs::path& logFile);

// Calls task(i) for i in [0, count) on up to `threads` threads. Exceptions are
// collected; the first one is rethrown after every task has finished.
void parallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

unsigned defaultThreadCount();

}  // namespace packer
