#pragma once
// Adopts decoded assets on the main thread at the start of each frame, within a small time budget, so that a
// request whose owner polls later is already done and a frame never pays for a burst of finished loads.
#include <memory>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class AssetRequest;

class AssetAdoption : public System {
public:
    static AssetAdoption& Instance();  // registered with the frame loop on first use
    void Track(const std::shared_ptr<AssetRequest>& request);
    void FrameStart() override;
    size_t Tracked() const { return pending_.size(); }

    static inline double frameBudgetSeconds = 0.002;

private:
    std::vector<std::weak_ptr<AssetRequest>> pending_;
};

}  // namespace engine
