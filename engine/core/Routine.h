#pragma once
// Resumable routines (C++20 coroutines) owned by a Behaviour:
//
//   eng::Routine blink() {
//       for (;;) { toggle(); co_await eng::wait::seconds(0.5f); }
//   }
//   startRoutine(blink());
//
// A routine runs at once up to its first wait. The world resumes it in the routine phase of a
// frame (or after a fixed step for wait::fixedStep). It stops when its owner is disabled or
// destroyed. Waiting on another Routine runs that one to its end first.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/Function.h"

namespace eng {

enum class WaitKind { None, NextFrame, FixedStep, Seconds, Realtime, Until, Child };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;                // for Seconds (scaled clock) and Realtime
        std::function<bool()> condition;   // for Until
        Handle child;                      // for Child
        std::int64_t frame = 0;            // the frame the wait began in

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        // Frames come from the routines' own free lists (one per size class), so the routines a
        // ride starts again and again (an enemy's entry, a delayed reset) take a frame an earlier
        // one gave back instead of a fresh block from the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    // Frame blocks taken from the heap since the start (the free lists were empty); for the
    // benchmarks and tests.
    static std::size_t freshFrames();

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }

    // co_await on a routine: it starts now and the caller goes on when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready();
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait = WaitKind::Child;
            parent.promise().child = child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

    // Resumes the routine if its wait is over. Returns false once it has finished.
    static bool step(Handle h, bool fixedPhase);
    // Destroys a routine frame and any child it waits on.
    static void destroy(Handle h);

private:
    void reset() { if (h_) { destroy(h_); h_ = {}; } }
    Handle h_;
};

namespace wait {

struct Awaiter {
    WaitKind kind;
    double amount = 0.0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Scaled game seconds: a time scale of 0 holds the routine.
inline Awaiter seconds(float s) { return {WaitKind::Seconds, s, {}}; }
// Real seconds, whatever the time scale.
inline Awaiter realtime(float s) { return {WaitKind::Realtime, s, {}}; }
inline Awaiter nextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline Awaiter fixedStep() { return {WaitKind::FixedStep, 0.0, {}}; }
inline Awaiter until(std::function<bool()> condition) { return {WaitKind::Until, 0.0, std::move(condition)}; }

}  // namespace wait
}  // namespace eng
