#include "engine/assets/AssetRequest.h"

#include "engine/assets/AssetWorker.h"
#include "engine/core/Time.h"

namespace engine {

AssetRequest::AssetRequest(std::string bundleName, std::string assetName, AssetKind kind)
    : bundleName_(std::move(bundleName)),
      assetName_(std::move(assetName)),
      kind_(kind),
      requestFrame_(Time::frameCount) {}

AssetRequest::~AssetRequest() = default;

void AssetRequest::SetDecoded(Adoption adopt) {
    {
        std::lock_guard lock(mutex_);
        adopt_ = std::move(adopt);
    }
    decoded_.store(true);
}

void AssetRequest::Complete(std::shared_ptr<void> r) {
    result_ = std::move(r);
    adopted_ = true;
    decoded_.store(true);
}

bool AssetRequest::isDone() {
    if (adopted_) return true;
    // With the simulated clock a request is done exactly one frame after it was made, whatever the worker's speed,
    // so headless runs replay frame for frame.
    if (Time::simulatedDelta > 0) {
        if (Time::frameCount <= requestFrame_) return false;
        if (!decoded_.load()) AssetWorker::Instance().WaitIdle();
    }
    if (!decoded_.load()) return false;
    Adoption adopt;
    {
        std::lock_guard lock(mutex_);
        adopt = std::move(adopt_);
    }
    adopted_ = true;  // before adopting: a failing adoption must not be retried every frame
    if (adopt) result_ = adopt();
    return true;
}

}  // namespace engine
