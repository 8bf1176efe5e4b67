/*
 * Finishes decoded asset requests at the start of a frame, within a time budget. Track queues a
 * request, and FrameStart later calls isDone on it once it is decoded. The queue holds weak
 * references, so a request dropped by its owners simply leaves it.
 */
#include "engine/assets/AssetAdoption.h"

#include "engine/assets/AssetRequest.h"
#include "engine/core/Time.h"

namespace engine {

AssetAdoption& AssetAdoption::Instance() {
    static AssetAdoption adoption;
    // The comma expression registers the object with System once, on the first call.
    static bool added = (System::Add(&adoption), true);
    (void)added;
    return adoption;
}

void AssetAdoption::Track(const std::shared_ptr<AssetRequest>& request) { pending_.push_back(request); }

void AssetAdoption::FrameStart() {
    const bool simulated = Time::simulatedDelta > 0;  // requests then finish on their own frame schedule
    if (pending_.empty()) return;
    const double start = Time::RealNow();
    size_t kept = 0;
    bool overBudget = false;
    for (size_t i = 0; i < pending_.size(); ++i) {
        auto req = pending_[i].lock();
        if (!req) continue;
        if (!overBudget && req->decoded()) {
            req->isDone();
            // Checked after each completed request, so at least one decoded request gets through
            // per frame however long it takes. Simulated time ignores the budget.
            overBudget = !simulated && Time::RealNow() - start > frameBudgetSeconds;
            continue;
        }
        // Compacts in place, keeping the waiting requests in order.
        pending_[kept++] = pending_[i];
    }
    pending_.resize(kept);
}

}  // namespace engine
