#pragma once
// Trigger pairs across steps: Enter on the first step two colliders overlap, Stay on every later step,
// Exit on the first step they do not, or at once when either leaves the world. Events go to every active and
// enabled component of both colliders' objects (and of their rigidbodies' objects when those differ).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider2D;

class TriggerDispatcher {
public:
    void BeginStep() { ++step_; }
    // The pair overlaps in this step; called once or more per pair.
    void Touch(Collider2D* a, Collider2D* b);
    // Exits for pairs not touched, then every event of the step.
    void EndStep();
    // The collider leaves the world: its pairs end now and Exit goes out before this returns.
    void Remove(Collider2D* c);
    size_t pairCount() const { return pairs_.size(); }

    enum class Kind { Enter, Stay, Exit };
    static void Send(Kind kind, Collider2D* self, Collider2D* other);

private:
    struct Pair {
        Ref<Collider2D> a, b;
        uint64_t lastSeen = 0;
    };
    struct Event {
        Kind kind;
        uint64_t key;
        Ref<Collider2D> a, b;
    };

    std::unordered_map<uint64_t, Pair> pairs_;
    std::vector<Event> events_;
    std::vector<Event> dispatching_;
    uint64_t step_ = 0;
};

}  // namespace engine
