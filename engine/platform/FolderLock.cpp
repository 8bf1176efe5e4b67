#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {
int OpenLockFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    // A read-only lock file (or folder) still takes a lock.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}
}  // namespace

FolderLock::Status FolderLock::Acquire(const std::string& folder) {
    Release();
    const std::string path = Files::Join(folder, kFileName);
    int fd = OpenLockFile(path);
    if (fd < 0 && (errno == ELOOP || errno == EISDIR)) {
        // A link or a folder in its place would leave every copy unlocked: moved aside, the lock is made anew.
        Log::Warning("FolderLock", path + " is not a lock file; kept aside");
        if (!Files::KeepAside(path, "aside").empty()) fd = OpenLockFile(path);
    }
    if (fd < 0) {
        Log::Warning("FolderLock", "cannot open the lock file " + path + ": " + std::strerror(errno));
        return Status::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Status::HeldByAnother;
        Log::Warning("FolderLock", "cannot lock " + path + ": " + std::strerror(e));
        return Status::Unavailable;
    }
    fd_ = fd;
    return Status::Held;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
