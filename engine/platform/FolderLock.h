#pragma once
// An advisory lock on a folder, held by one running copy of the game for its whole run: a lock file inside the
// folder, locked with flock. The system drops the lock when the process ends, however it ends.
#include <string>

namespace engine {

class FolderLock {
public:
    enum class Status {
        Held,           // this copy holds it
        HeldByAnother,  // another running copy does
        Unavailable,    // the lock file could not be opened (a read-only folder): nobody can hold it
    };
    static constexpr const char* kFileName = "tessalon.lock";

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

    // Never waits: a lock held elsewhere gives HeldByAnother at once.
    Status Acquire(const std::string& folder);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
