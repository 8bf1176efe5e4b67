/*
 * Keeps started coroutines in a list and resumes each one when the wait recorded in its promise is
 * met. A co_await on a wait object writes the kind, frame and condition into the promise; the
 * scheduler's passes read them from the innermost child of an entry, since that is the one
 * suspended on a wait. Control passes between parent and child by handing over coroutine handles,
 * without the scheduler. Entries are addressed by index and emptied in place, and Compact removes
 * the emptied ones only once depth_ is back at zero.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame owned so far has to go before the handle is overwritten, or it would leak.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

// A child awaited as a temporary lives in its parent's frame, so destroying the root frame runs
// this for the child as well.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Done() const { return !handle_ || handle_.done(); }

// An empty Routine counts as ended, which keeps await_suspend from touching the promise of a null
// handle.
bool Routine::await_ready() const noexcept { return !handle_ || handle_.done(); }

// Links the two promises, then returns the child's handle so that the child starts at once in
// place of the parent.
std::coroutine_handle<> Routine::await_suspend(RoutineHandle parent) noexcept {
    handle_.promise().parent = parent;
    parent.promise().child = handle_;
    parent.promise().wait = WaitKind::Child;
    return handle_;
}

// The ended child stays suspended here, so its handle is still valid for done() and destroy().
// Unlinking it makes Leaf stop at the parent again, whose next wait is then the one tested. A root
// has no parent, and the no-op coroutine returns control to whoever called resume().
std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineHandle h) noexcept {
    auto& p = h.promise();
    p.finished = true;
    if (RoutineHandle parent = p.parent) {
        parent.promise().child = {};
        parent.promise().wait = WaitKind::None;
        return parent;
    }
    return std::noop_coroutine();
}

// Returning normally takes the coroutine to its final suspend, so a parent goes on after a failed
// child as if it had ended; the error reaches only the log.
void RoutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine", std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine", "routine failed with an unknown exception");
    }
}

namespace {
void Begin(RoutinePromise& p, WaitKind kind) {
    p.wait = kind;
    // NextFrame and the timed waits need a later frame than this: begun in frame 10, they are met
    // in frame 11 at the earliest.
    p.waitFrame = Time::frameCount;
}
}  // namespace

void NextFrame::await_suspend(RoutineHandle h) const noexcept { Begin(h.promise(), WaitKind::NextFrame); }

void WaitSeconds::await_suspend(RoutineHandle h) const noexcept {
    Begin(h.promise(), WaitKind::Seconds);
    h.promise().waitUntil = Time::time + seconds;
}

void WaitRealtime::await_suspend(RoutineHandle h) const noexcept {
    Begin(h.promise(), WaitKind::Realtime);
    h.promise().waitUntil = Time::realtimeSinceStartup + seconds;
}

void WaitUntil::await_suspend(RoutineHandle h) noexcept {
    Begin(h.promise(), WaitKind::Until);
    h.promise().predicate = std::move(predicate);
}

void EndOfFrame::await_suspend(RoutineHandle h) const noexcept { Begin(h.promise(), WaitKind::EndOfFrame); }

RoutineHandle RoutineScheduler::Leaf(RoutineHandle root) {
    RoutineHandle h = root;
    while (h.promise().child) h = h.promise().child;
    return h;
}

RoutineId RoutineScheduler::Start(Component* owner, std::string name, Routine routine) {
    RoutineHandle root = routine.Release();
    if (!root) return {};
    uint64_t id = nextId_++;
    entries_.push_back(Entry{id, owner, std::move(name), root});
    ResumeEntry(entries_.size() - 1);  // eager start: run to the first wait
    return RoutineId{id};
}

void RoutineScheduler::ResumeEntry(size_t index) {
    RoutineHandle leaf = Leaf(entries_[index].root);
    // Cleared before the resume, because the routine writes its next wait into a promise while
    // resume() runs.
    leaf.promise().wait = WaitKind::None;
    leaf.promise().predicate = nullptr;
    entries_[index].running = true;
    // Compact does nothing while depth_ is above zero, so index still names this entry afterwards,
    // even if the routine starts or stops others.
    ++depth_;
    leaf.resume();
    --depth_;
    // The vector may have grown while the routine ran: index again.
    Entry& e = entries_[index];
    e.running = false;
    // Destroying the root frees the whole chain, not just the leaf that was resumed.
    if (e.root && (e.root.done() || e.stopped)) {
        e.root.destroy();
        e.root = {};
        dirty_ = true;
    }
    if (depth_ == 0) Compact();
}

template <class Pred>
void RoutineScheduler::StopWhere(Pred pred) {
    ++depth_;  // destructors may start or stop routines: no compaction while walking
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.root || !pred(e)) continue;
        if (e.running) {
            e.stopped = true;  // destroyed when it next suspends
        } else {
            // The entry is emptied before destroy(), so a destructor that calls a stop again finds
            // no root here and the frame is not destroyed twice. The handle is held locally
            // because entries_ may grow meanwhile.
            RoutineHandle h = std::exchange(e.root, {});
            dirty_ = true;
            h.destroy();
        }
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    StopWhere([&](const Entry& e) { return e.id == id.value; });
}

void RoutineScheduler::StopNamed(const Component* owner, const std::string& name) {
    StopWhere([&](const Entry& e) { return e.owner == owner && e.name == name; });
}

void RoutineScheduler::StopAll(const Component* owner) {
    StopWhere([&](const Entry& e) { return e.owner == owner; });
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == id.value && e.root && !e.stopped; });
}

int RoutineScheduler::CountRunning(const Component* owner, const std::string& name) const {
    return int(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.owner == owner && e.root && !e.stopped && e.name == name;
    }));
}

int RoutineScheduler::Count() const {
    return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.root && !e.stopped; }));
}

void RoutineScheduler::ResumeFrameWaits() {
    const size_t n = entries_.size();  // routines started during this pass wait for the next frame
    const int64_t frame = Time::frameCount;
    ++depth_;  // no compaction while indexes are walked
    for (size_t i = 0; i < n; ++i) {
        if (!entries_[i].root || entries_[i].stopped) continue;
        RoutinePromise& p = Leaf(entries_[i].root).promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::NextFrame:
                ready = frame > p.waitFrame;
                break;
            case WaitKind::Seconds:
                // The frame test makes even WaitSeconds(0) last until the next frame.
                ready = frame > p.waitFrame && Time::time >= p.waitUntil;
                break;
            case WaitKind::Realtime:
                ready = frame > p.waitFrame && Time::realtimeSinceStartup >= p.waitUntil;
                break;
            case WaitKind::Until:
                // There is no frame test here: a condition that was false when the wait began can
                // be tested again in the same frame.
                ready = p.predicate && p.predicate();
                break;
            default:
                break;
        }
        if (ready) ResumeEntry(i);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Only the routines waiting now: one that waits again during this pass goes on at the next frame's end.
    ++depth_;
    const size_t n = entries_.size();
    endOfFrame_.clear();
    for (size_t i = 0; i < n; ++i)
        if (entries_[i].root && !entries_[i].stopped && Leaf(entries_[i].root).promise().wait == WaitKind::EndOfFrame)
            endOfFrame_.push_back(i);
    // Checked again, since a routine resumed earlier in this loop may have stopped a later one.
    for (size_t i : endOfFrame_)
        if (entries_[i].root && !entries_[i].stopped) ResumeEntry(i);
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!dirty_ || depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    dirty_ = false;
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e.root) e.root.destroy();
    entries_.clear();
    dirty_ = false;
}

}  // namespace engine
