/*
 * Runs queued jobs on a small pool of threads that the first Enqueue starts. One mutex guards the
 * queue, the count of running jobs and the stop flag; wake_ tells the threads of work or shutdown,
 * and idle_ tells WaitIdle that queue and count are both down to zero.
 */
#include "engine/assets/AssetWorker.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Processors.h"

namespace engine {

AssetWorker& AssetWorker::Instance() {
    static AssetWorker worker;
    return worker;
}

void AssetWorker::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (threads_.empty())
            for (int i = 0, n = std::clamp(Processors::Usable(), 1, 4); i < n; ++i)
                threads_.emplace_back([this] { Run(); });
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void AssetWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

size_t AssetWorker::Pending() {
    std::lock_guard lock(mutex_);
    return jobs_.size() + size_t(busy_);
}

AssetWorker::~AssetWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

void AssetWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // Tested before the queue is touched, so shutdown drops waiting jobs; a job already
        // running is finished, since the destructor joins its thread.
        if (stop_) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // A job must never take the thread down: its request then just never gets a result.
            Log::Error(std::string("assets: worker job failed: ") + e.what());
        } catch (...) {
            Log::Error("assets: worker job failed");
        }
        // Frees what the job captured outside the lock and before busy_ drops, so WaitIdle returns
        // after those captures are gone.
        job = nullptr;
        lock.lock();
        --busy_;
        if (jobs_.empty() && busy_ == 0) idle_.notify_all();
    }
}

}  // namespace engine
