#pragma once
// The one background thread that reads and decodes bundle files, in the order jobs were queued.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class AssetWorker {
public:
    static AssetWorker& Instance();
    void Enqueue(std::function<void()> job);
    // Blocks until every queued job has run (tests, shutdown paths; never per frame).
    void WaitIdle();
    size_t Pending();
    ~AssetWorker();

private:
    AssetWorker() = default;
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::thread thread_;
    bool busy_ = false;
    bool stop_ = false;
};

}  // namespace engine
