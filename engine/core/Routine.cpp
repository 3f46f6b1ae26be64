#include "engine/core/Routine.h"

#include <array>
#include <atomic>
#include <new>

#include "engine/time/Time.h"

namespace eng {

namespace {
// Free frames by size class (64 bytes a step); a frame past the largest class goes to the heap
// and back. Each thread keeps its own lists: routines run on the main thread, and a list is
// never shared.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;  // up to 2 KiB
struct free_frame {
    free_frame* next;
};
thread_local std::array<free_frame*, kFrameClasses> freeFrames{};
std::atomic<std::size_t> freshFrameCount{0};

std::size_t frameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = frameClass(size);
    if (c == 0 || c > kFrameClasses) return ::operator new(size);
    if (free_frame* f = freeFrames[c - 1]) {
        freeFrames[c - 1] = f->next;
        return f;
    }
    freshFrameCount.fetch_add(1, std::memory_order_relaxed);
    return ::operator new(c * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = frameClass(size);
    if (c == 0 || c > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<free_frame*>(frame);
    f->next = freeFrames[c - 1];
    freeFrames[c - 1] = f;
}

std::size_t Routine::freshFrames() { return freshFrameCount.load(std::memory_order_relaxed); }

namespace wait {
void Awaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = kind;
    p.frame = Time::frameCount();
    p.condition = std::move(condition);
    if (kind == WaitKind::Seconds) p.until = Time::clock().time + amount;
    if (kind == WaitKind::Realtime) p.until = Time::clock().unscaledTime + amount;
}
}  // namespace wait

bool Routine::ChildAwaiter::await_ready() {
    // Run the child to its first wait; a child that finishes at once does not suspend the parent.
    if (!child) return true;
    child.resume();
    if (child.done()) {
        child.destroy();
        child = {};
        return true;
    }
    return false;
}

void Routine::destroy(Handle h) {
    if (!h) return;
    if (h.promise().child) destroy(h.promise().child);
    h.destroy();
}

bool Routine::step(Handle h, bool fixedPhase) {
    if (!h || h.done()) return false;
    auto& p = h.promise();
    const Clock& c = Time::clock();
    bool ready = false;
    switch (p.wait) {
        case WaitKind::None: ready = !fixedPhase; break;
        case WaitKind::NextFrame: ready = !fixedPhase && c.frameCount > p.frame; break;
        case WaitKind::FixedStep: ready = fixedPhase; break;
        case WaitKind::Seconds: ready = !fixedPhase && c.time >= p.until; break;
        case WaitKind::Realtime: ready = !fixedPhase && c.unscaledTime >= p.until; break;
        case WaitKind::Until: ready = !fixedPhase && (!p.condition || p.condition()); break;
        case WaitKind::Child:
            if (!step(p.child, fixedPhase)) {
                p.child.destroy();
                p.child = {};
                ready = true;
            }
            break;
    }
    if (!ready) return true;
    p.wait = WaitKind::None;
    p.condition = nullptr;
    h.resume();
    return !h.done();
}

}  // namespace eng
