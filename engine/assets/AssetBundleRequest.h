#pragma once
// An asynchronous bundle open, polled once per frame.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class AssetBundle;

class AssetBundleRequest {
public:
    explicit AssetBundleRequest(std::string path);
    // With the simulated clock a request is done exactly one frame after it was made, whatever the worker's speed,
    // so headless runs replay frame for frame.
    bool isDone() const;
    // The open bundle; null before done and when the file could not be opened.
    std::shared_ptr<AssetBundle> bundle() const {
        if (!isDone()) return nullptr;
        std::lock_guard lock(mutex_);
        return bundle_;
    }
    const std::string& path() const { return path_; }

    void Finish(std::shared_ptr<AssetBundle> b) {  // asset worker
        {
            std::lock_guard lock(mutex_);
            bundle_ = std::move(b);
        }
        done_.store(true);
    }

private:
    std::string path_;
    mutable std::mutex mutex_;
    std::shared_ptr<AssetBundle> bundle_;
    std::atomic<bool> done_{false};
    int64_t requestFrame_;
};

}  // namespace engine
