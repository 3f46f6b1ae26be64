#include "engine/core/Routine.h"

#include "engine/time/Time.h"

namespace eng {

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
