/*
 * Reads whole files and replaces them in one step, turning system errors into a FileFailure for
 * the player and a text for the log. WriteAllText fills a temporary file beside the target,
 * flushes it, has KeepAside move away anything there that is not a regular file, then renames and
 * flushes the folder. ReadRegularFile checks the descriptor it opened and holds to its byte limit
 * while reading. RemoveLeftoverTemporaries finds interrupted writes by IsTemporaryName, so that
 * test and the names WriteAllText makes have to change together.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kLog = "Files";

// A used-up quota (EDQUOT) and a file size limit (EFBIG) count as a full disk, and missing
// permission counts as read-only.
FileFailure FailureOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileFailure::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return FileFailure::ReadOnly;
        default:
            return FileFailure::Other;
    }
}

// FileText inherits both fields from FileResult, so one helper builds either result; the text of a
// failed read stays empty.
template <class R = FileResult>
R Failed(FileFailure failure, const std::string& error) {
    R r;
    r.failure = failure;
    r.error = error;
    return r;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

int Fault(Files::WriteStep step) { return Files::writeFault ? Files::writeFault(step) : 0; }

// Has a resolution of one second, so two calls can return the same stamp; KeepAside adds a counter
// for that case.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames without ever replacing what is at `to`.
bool RenameNoReplace(const std::string& from, const std::string& to, int& error) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
    // The kernel checks and renames in one step, so nothing can appear at `to` in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    error = errno;
    // These two mean that the file system or the kernel lacks the flag, and lead to the check
    // below. Any other error, such as EEXIST, is the final answer.
    if (error != EINVAL && error != ENOSYS) return false;
#endif
    // Without kernel support: one running copy writes the folder, so checking first is enough.
    struct stat st;
    // lstat, so that even a link that leads nowhere counts as something at `to`.
    if (::lstat(to.c_str(), &st) == 0) {
        error = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
}

// Flushing a file covers its contents, not its name in the folder; this makes the rename last. A
// failure is at most logged, as the new file is already in place.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems cannot flush a folder; the rename is then as durable as they make it.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        Log::Warning(kLog, std::string("cannot flush the folder ") + folder + ": " + std::strerror(errno));
    ::close(fd);
}

}  // namespace

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file inserts nothing, which sets failbit on ss and not on in, so the result is an
    // empty string rather than nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::vector<unsigned char>> Files::ReadAllBytes(const std::string& path) {
    auto text = ReadAllText(path);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

FileText Files::ReadRegularFile(const std::string& path, size_t maxBytes) {
    // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because building the messages below may change errno.
        const int e = errno;
        if (e == ENOENT) return Failed<FileText>(FileFailure::Missing, path + " does not exist");
        // O_NOFOLLOW covers the last part of the path only; links among its parent folders are
        // still followed.
        if (e == ELOOP) return Failed<FileText>(FileFailure::NotRegular, path + " is a symbolic link");
        // Opening a socket ends here.
        if (e == ENXIO) return Failed<FileText>(FileFailure::NotRegular, path + " is not a regular file");
        return Failed<FileText>(FailureOf(e), "cannot open " + path + ": " + std::strerror(e));
    }
    // Closes the descriptor on every return below, failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        return Failed<FileText>(FileFailure::Other, "cannot inspect " + path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Failed<FileText>(FileFailure::NotRegular, path + " is " + KindOf(st.st_mode));
    if (st.st_size < 0 || uintmax_t(st.st_size) > maxBytes)
        return Failed<FileText>(FileFailure::TooLarge,
                                path + " is too large: " + std::to_string(st.st_size) + " bytes");
    FileText r;
    // The size seen above may be wrong (files of the kernel report 0) or change: the limit holds while reading.
    r.text.resize(size_t(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
        // The buffer starts one byte larger than the reported size, so an unchanged file never
        // grows it: 10 bytes get a buffer of 11, and the next read returns 0.
        if (got == r.text.size()) {
            if (got > maxBytes)
                return Failed<FileText>(FileFailure::TooLarge,
                                        path + " grew past " + std::to_string(maxBytes) + " bytes");
            // The cap of maxBytes + 1 leaves room for the one byte that proves the file too large.
            // With a reported size of 0 and a limit of 10000, the buffer goes 1, 4098, 10001.
            r.text.resize(std::min(maxBytes + 1, r.text.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failed<FileText>(FailureOf(errno), "cannot read " + path + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        got += size_t(n);
        if (got > maxBytes)
            return Failed<FileText>(FileFailure::TooLarge, path + " grew past " + std::to_string(maxBytes) + " bytes");
    }
    r.text.resize(got);
    return r;
}

FileResult Files::WriteAllText(const std::string& path, const std::string& text) {
    // The process id separates running copies, and the atomic counter separates threads and
    // successive writes within one.
    static std::atomic<unsigned> counter{0};
    // A name of its own, created here and now: never a file another writer is filling, never through a link.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        if (const int e = Fault(WriteStep::Create)) {
            // Stored in errno so that the failure branch below treats an injected fault like a
            // real one.
            errno = e;
            break;
        }
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // EEXIST means the name is taken, perhaps by a killed run with the same process id: the
        // next number is tried. Other errors would only repeat.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int e = errno;
        Log::Error(kLog, std::string("cannot create ") + tmp + ": " + std::strerror(e));
        return Failed(FailureOf(e), "cannot create a temporary file beside " + path + ": " + std::strerror(e));
    }
    // Every failure after creation goes through here, so no temporary file is meant to stay
    // behind. The error comes in as a value because close and unlink can change errno.
    auto fail = [&](const std::string& what, int e) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        Log::Error(kLog, what + ": " + std::strerror(e));
        return Failed(FailureOf(e), what + ": " + std::strerror(e));
    };
    size_t done = 0;
    // write may take fewer bytes than asked, so each round goes on from done. An empty text skips
    // the loop and makes an empty file.
    while (done < text.size()) {
        if (const int e = Fault(WriteStep::Write)) return fail("cannot write " + tmp, e);
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write " + tmp, errno);
        }
        done += size_t(n);
    }
    // On disk before the rename, so a power cut leaves the old file or the new one, whole.
    if (const int e = Fault(WriteStep::Sync)) return fail("cannot flush " + tmp, e);
    if (::fsync(fd) != 0) return fail("cannot flush " + tmp, errno);
    const int closed = ::close(fd);
    // Cleared even when close failed: fail would otherwise close the number again, and another
    // thread may have been given it by then.
    fd = -1;
    if (closed != 0) return fail("cannot close " + tmp, errno);

    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Renaming over a folder fails and over a link loses the link: both are moved out of the way, kept.
        if (KeepAside(path, "aside").empty()) return fail("cannot move " + path + " out of the way", EEXIST);
    }
    if (const int e = Fault(WriteStep::Rename)) return fail("cannot replace " + path, e);
    // The temporary file is in the target's own folder, as a rename cannot cross file systems.
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path, errno);
    // A bare file name has an empty parent path, which stands for the current folder.
    const std::string folder = fs::path(path).parent_path().string();
    SyncFolder(folder.empty() ? "." : folder);
    return {};
}

std::string Files::KeepAside(const std::string& path, const std::string& tag) {
    const std::string base = path + "." + tag + "-" + UtcStamp();
    int error = 0;
    for (int n = 1; n < 1000; ++n) {
        // The first try has no number, then come "-2", "-3" and so on up to "-999".
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (RenameNoReplace(path, aside, error)) return aside;
        // Only a taken name is worth another try; any other error would come back for each name.
        if (error != EEXIST && error != ENOTEMPTY) break;
    }
    Log::Error(kLog, std::string("cannot keep ") + path + " aside: " + std::strerror(error));
    return {};
}

bool Files::IsTemporaryName(const std::string& name) {
    // "<file>.tmp" (older writers) or "<file>.tmp-<pid>-<n>".
    const size_t at = name.rfind(".tmp");
    // At 0 the name is just ".tmp", with no file name before it.
    if (at == std::string::npos || at == 0) return false;
    const std::string rest = name.substr(at + 4);
    if (rest.empty()) return true;
    // For "save.tmp-12-3" rest is "-12-3" and the second dash is at 3, giving "12" and "3".
    // "save.tmp-12" has no second dash and is not a match.
    const size_t dash = rest.find('-', 1);
    auto digits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    return rest[0] == '-' && dash != std::string::npos && digits(rest.substr(1, dash - 1)) &&
           digits(rest.substr(dash + 1));
}

int Files::RemoveLeftoverTemporaries(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    // With the error code nothing is thrown: a folder that cannot be listed ends the loop at once
    // and gives 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name)) continue;
        // Files and links only (a link is removed, not what it names); a folder of that name is left alone.
        const fs::file_status st = it->symlink_status(ec);
        // An error here skips this entry alone, since increment sets ec anew before the loop tests
        // it.
        if (ec || (!fs::is_regular_file(st) && !fs::is_symlink(st))) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            Log::Info(kLog,
                      std::string("removed the temporary file ") + it->path().string() + " an interrupted write left");
        }
    }
    return removed;
}

// Follows links, so one that leads nowhere counts as absent, as does a path that cannot be
// examined.
bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// True only when something was removed; a path that was already missing gives false. An empty
// folder is removed too.
bool Files::Delete(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

// Unlike KeepAside, this replaces a file already at `to`.
bool Files::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) Log::Error(kLog, std::string("cannot rename ") + from + " to " + to + ": " + ec.message());
    return !ec;
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the error code, because create_directories itself returns false when the folder
    // already exists, which is a success here.
    return !ec;
}

// An absolute name replaces dir: "/a" and "/b" give "/b".
std::string Files::Join(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

}  // namespace engine
