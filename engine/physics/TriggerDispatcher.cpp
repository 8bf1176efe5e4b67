/*
 * Turns overlap reports into trigger events. A step runs as BeginStep, Touch for the overlapping
 * pairs, then EndStep, which treats a pair whose lastSeen is not the current step as ended. Events
 * are queued until EndStep, while Remove ends a collider's pairs and sends their exits at once.
 * Handlers may change the world during delivery, so references are resolved again between calls.
 */
#include "engine/physics/TriggerDispatcher.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void TriggerDispatcher::Touch(Collider2D* a, Collider2D* b) {
    // Ordering by id gives both argument orders one key: ids 7 and 3 become 3 in the high half and
    // 7 in the low half.
    if (a->id() > b->id()) std::swap(a, b);
    uint64_t key = (uint64_t(a->id()) << 32) | b->id();
    auto [it, inserted] = pairs_.try_emplace(key);
    Pair& p = it->second;
    if (inserted) {
        p.a = a;
        p.b = b;
        p.lastSeen = step_;
        ++a->triggerPairs;
        ++b->triggerPairs;
        events_.push_back({Kind::Enter, key, a, b});
    } else if (p.lastSeen != step_) {
        // A second touch in the same step finds lastSeen current and queues nothing.
        p.lastSeen = step_;
        events_.push_back({Kind::Stay, key, a, b});
    }
}

void TriggerDispatcher::EndStep() {
    dispatching_.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.lastSeen == step_) {
            ++it;
            continue;
        }
        Collider2D* a = it->second.a.get();
        Collider2D* b = it->second.b.get();
        // A destroyed collider resolves to null and has no count left to adjust.
        if (a) --a->triggerPairs;
        if (b) --b->triggerPairs;
        dispatching_.push_back({Kind::Exit, it->first, it->second.a, it->second.b});
        it = pairs_.erase(it);
    }
    // Exits are placed ahead of the step's Enter and Stay events.
    dispatching_.insert(dispatching_.end(), events_.begin(), events_.end());
    events_.clear();
    // Handlers may end pairs (disable, deactivate, destroy): such a pair has had its Exit, so the rest of
    // its Enter or Stay is dropped.
    for (size_t i = 0; i < dispatching_.size(); ++i) {
        const Event& e = dispatching_[i];
        if (e.kind != Kind::Exit && !pairs_.contains(e.key)) continue;
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        Send(e.kind, a, b);
        if (e.kind != Kind::Exit && !pairs_.contains(e.key)) continue;
        // The first handler may have destroyed either collider, so both are looked up again.
        a = e.a.get();
        b = e.b.get();
        if (a && b) Send(e.kind, b, a);
    }
    dispatching_.clear();
}

void TriggerDispatcher::Remove(Collider2D* c) {
    if (c->triggerPairs == 0) return;
    // A local list, because an exit handler may call Remove for another collider while this one is
    // being walked.
    std::vector<Event> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Collider2D* a = it->second.a.get();
        Collider2D* b = it->second.b.get();
        if (a != c && b != c) {
            ++it;
            continue;
        }
        if (Collider2D* other = a == c ? b : a) --other->triggerPairs;
        ended.push_back({Kind::Exit, it->first, it->second.a, it->second.b});
        it = pairs_.erase(it);
    }
    // Cleared before handlers run, so a nested Remove of the same collider returns immediately.
    c->triggerPairs = 0;
    for (const Event& e : ended) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        Send(Kind::Exit, a, b);
        a = e.a.get();
        b = e.b.get();
        if (a && b) Send(Kind::Exit, b, a);
    }
}

void TriggerDispatcher::Send(Kind kind, Collider2D* self, Collider2D* other) {
    Ref<Collider2D> otherRef(other);
    SceneObject* own = self->sceneObject();
    Rigidbody2D* rb = self->attachedRigidbody();
    // The rigidbody's object is a second target only when it differs; otherwise its components
    // would be called twice.
    Ref<SceneObject> targets[2] = {own, rb && rb->sceneObject() != own ? rb->sceneObject() : nullptr};
    for (const Ref<SceneObject>& target : targets) {
        // Handlers may add, remove or destroy components and objects: re-check everything per call.
        for (size_t i = 0;; ++i) {
            SceneObject* obj = target.get();
            Collider2D* o = otherRef.get();
            if (!obj || !o || i >= obj->components().size()) break;
            Component* c = obj->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            switch (kind) {
                case Kind::Enter:
                    c->OnTriggerEnter2D(o);
                    break;
                case Kind::Stay:
                    c->OnTriggerStay2D(o);
                    break;
                case Kind::Exit:
                    c->OnTriggerExit2D(o);
                    break;
            }
        }
    }
}

}  // namespace engine
