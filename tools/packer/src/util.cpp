/*
 * Supplies the packer with content hashing, whole-file reading and writing, child processes and a
 * parallel loop. The parts are largely independent; runProcess uses readFile to collect a child's
 * log, and file faults surface as exceptions.
 */
#include "util.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace packer {

namespace {
// The 128-bit FNV prime, joined from two halves because C++ has no literal that wide: 2^24 shifted
// by 64 is 2^88, plus 0x13B.
constexpr unsigned __int128 kFnvPrime =
    (static_cast<unsigned __int128>(0x0000000001000000ULL) << 64) | 0x000000000000013BULL;
std::atomic<unsigned> tempCounter{0};
}  // namespace

Hasher& Hasher::add(std::string_view bytes) {
    // unsigned char keeps bytes from 0x80 up from being sign-extended into the upper bits.
    for (unsigned char c : bytes) {
        state_ ^= c;
        state_ *= kFnvPrime;
    }
    return *this;
}

// The length prefix keeps field borders distinct: "ab","c" hashes as "2:ab1:c" but "a","bc" as
// "1:a2:bc".
Hasher& Hasher::addField(std::string_view bytes) {
    add(std::to_string(bytes.size()));
    add(":");
    return add(bytes);
}

std::string Hasher::hex() const {
    static const char digits[] = "0123456789abcdef";
    std::string out(32, '0');
    auto v = state_;
    // Fills from the right, lowest four bits first; leading zeros stay, so the length is fixed at
    // 32.
    for (int i = 31; i >= 0; --i) {
        out[i] = digits[static_cast<unsigned>(v & 0xF)];
        v >>= 4;
    }
    return out;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::move(ss).str();
}

void writeFileAtomic(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // Unique per process and call: several packers may share a cache folder.
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(tempCounter++);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    // The stream is closed by now, and the temporary file lies in the same folder, so the rename
    // swaps it in whole.
    fs::rename(tmp, path);
}

ProcessResult runProcess(const std::vector<std::string>& argv, const fs::path& logFile) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = logFile.string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of descriptor 1, so that errors land in the log too.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    pid_t pid = 0;
    ProcessResult result;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.output = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return result;
    }
    int status = 0;
    // A signal can interrupt the wait; it is then repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by signal follows the shell's convention: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::error_code ec;
    if (fs::exists(logFile, ec)) {
        result.output = readFile(logFile);
        fs::remove(logFile, ec);
    }
    return result;
}

// Runs task once for each index. A throwing task does not stop the rest; the first exception is
// rethrown at the end.
void parallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    if (threads == 0) threads = 1;
    if (threads > count) threads = static_cast<unsigned>(count);
    std::atomic<std::size_t> next{0};
    std::exception_ptr firstError;
    std::mutex errorMutex;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < count;) {
            try {
                task(i);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!firstError) firstError = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> pool;
    // Starts at 1 because the calling thread works too.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // Destroying the jthreads joins them, so firstError can be read without the lock.
    pool.clear();
    if (firstError) std::rethrow_exception(firstError);
}

unsigned defaultThreadCount() {
    unsigned n = std::thread::hardware_concurrency();
    // The library may return 0 when the count is unknown.
    return n == 0 ? 2 : n;
}

}  // namespace packer
