#pragma once
// Routines: C++20 coroutines resumed by the scene's scheduler once per frame.
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds(0.5f); } }
//   StartRoutine("Blink", Blink());
//
// Starting a routine runs it at once up to its first wait. A stopped routine's frame is destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, Until, EndOfFrame, Child };

struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    Routine() = default;
    explicit Routine(RoutineHandle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return bool(handle_); }
    bool Done() const;
    RoutineHandle Release() { return std::exchange(handle_, {}); }

    // co_await of a routine runs it as a child and resumes the caller when it ends.
    bool await_ready() const noexcept;
    std::coroutine_handle<> await_suspend(RoutineHandle parent) noexcept;
    void await_resume() const noexcept {}

private:
    RoutineHandle handle_;
};

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;            // frame in which the wait began
    double waitUntil = 0;             // target time for Seconds / Realtime
    std::function<bool()> predicate;  // for Until
    RoutineHandle parent;             // caller that awaits this routine
    RoutineHandle child;              // routine this one awaits
    bool finished = false;

    Routine get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineHandle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// Wait kinds. Each suspends the routine until the scheduler finds its condition met.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitSeconds {  // game time: scaled, never ends at time scale 0
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}
};
// Goes on at once when the condition already holds; otherwise it is tested once per frame.
// GCC 12 can free state captured by value in a lambda written inside the co_await expression too early:
// capture by reference or `this`, or name the awaiter first (WaitUntil w(...); co_await w;).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(RoutineHandle h) noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {  // after the frame has been rendered
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}
};

// Identifies a started routine, to stop that one instance.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// Runs the scene's routines. Resumption happens in start order.
class RoutineScheduler {
public:
    RoutineId Start(Component* owner, std::string name, Routine routine);
    void Stop(RoutineId id);
    void StopNamed(const Component* owner, const std::string& name);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    int CountRunning(const Component* owner, const std::string& name) const;
    int Count() const;

    void ResumeFrameWaits();  // next frame, timed and condition waits
    void ResumeEndOfFrame();
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Component* owner;
        std::string name;
        RoutineHandle root;
        bool running = false;  // inside its own resumption
        bool stopped = false;
    };
    static RoutineHandle Leaf(RoutineHandle root);
    void ResumeEntry(size_t index);
    void Compact();
    template <class Pred>
    void StopWhere(Pred pred);
    std::vector<Entry> entries_;
    std::vector<size_t> endOfFrame_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // resumptions in progress
    bool dirty_ = false;
};

}  // namespace engine
