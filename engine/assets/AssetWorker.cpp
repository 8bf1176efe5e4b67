#include "engine/assets/AssetWorker.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

AssetWorker& AssetWorker::Instance() {
    static AssetWorker worker;
    return worker;
}

void AssetWorker::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void AssetWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

size_t AssetWorker::Pending() {
    std::lock_guard lock(mutex_);
    return jobs_.size() + (busy_ ? 1 : 0);
}

AssetWorker::~AssetWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void AssetWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // A job must never take the thread down: its request then just never gets a result.
            Log::Error(std::string("assets: worker job failed: ") + e.what());
        } catch (...) {
            Log::Error("assets: worker job failed");
        }
        job = nullptr;
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
