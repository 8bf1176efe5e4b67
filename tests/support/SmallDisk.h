#pragma once
// A disk of a few kilobytes (a tmpfs mounted on a fresh folder) for the tests of a full or a read-only disk. Mounting
// needs the right to (root in a container usually has it, a CI runner often not): mounted() says whether it is there,
// and the tests skip that variant when it is not.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace testsupport {

class SmallDisk {
public:
    explicit SmallDisk(const std::string& name, size_t bytes = 64 * 1024)
        : path_(std::filesystem::temp_directory_path() / ("tessalon-disk-" + std::to_string(::getpid()) + "-" + name)),
          options_("size=" + std::to_string(bytes) + ",mode=0755") {
        std::filesystem::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options_.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return path_; }

    // Writes a filler file until the disk refuses more.
    void Fill() const {
        const int fd = ::open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        char block[4096] = {};
        while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
        }
        for (size_t n = 512; fd >= 0 && n > 0; n /= 2)  // the last partial page too
            while (::write(fd, block, n) > 0) {
            }
        if (fd >= 0) ::close(fd);
    }
    void Empty() const { std::filesystem::remove(path_ / "filler"); }
    bool SetReadOnly(bool readOnly) const {
        return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0),
                       options_.c_str()) == 0;
    }

private:
    std::filesystem::path path_;
    std::string options_;
    bool mounted_ = false;
};

}  // namespace testsupport
