#pragma once
// The background threads that read and decode bundle files: jobs start in the order they were queued and run
// side by side, one a thread, on up to four threads (fewer when the process may use fewer processors).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AssetWorker {
public:
    static AssetWorker& Instance();
    void Enqueue(std::function<void()> job);
    // Blocks until every queued job has run (tests, shutdown paths; never per frame).
    void WaitIdle();
    size_t Pending();
    size_t threadCount() const { return threads_.size(); }
    ~AssetWorker();

private:
    AssetWorker() = default;
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    int busy_ = 0;
    bool stop_ = false;
};

}  // namespace engine
