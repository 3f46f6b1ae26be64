#include "bench/support/alloc_counter.h"

#include "engine/physics/BulletAllocator.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

namespace {
// Only the thread that switched counting on counts: a frame's allocations are its own, not those
// of a sound still rendering on a background thread since the content load.
constinit thread_local bool t_counting = false;
std::atomic<long long> g_allocations{0};
// Tracing: the call stacks of the counted allocations, gathered while tracing is on.
constexpr int kTraceDepth = 24;
struct stack_key {
    void* frames[kTraceDepth] = {};
    int depth = 0;
    bool operator<(const stack_key& o) const {
        for (int i = 0; i < kTraceDepth; ++i)
            if (frames[i] != o.frames[i]) return frames[i] < o.frames[i];
        return false;
    }
};
constinit thread_local bool t_tracing = false;
constinit thread_local bool t_in_trace = false;
std::map<stack_key, long long>* g_stacks = nullptr;

// Neither the tracer nor the counter is inlined: the printed stacks skip exactly these two frames
// and operator new, so the first frame shown is the function that allocated.
[[gnu::noinline]] void trace() {
    if (t_in_trace) return;
    t_in_trace = true;
    stack_key k;
    k.depth = backtrace(k.frames, kTraceDepth);
    if (!g_stacks) g_stacks = new std::map<stack_key, long long>;
    ++(*g_stacks)[k];
    t_in_trace = false;
}

[[gnu::noinline]] void count() {
    if (!t_counting || t_in_trace) return;  // the tracer's own allocations are not the frame's
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (t_tracing) {
        trace();
        // Keeps the call a call: as a tail jump it would leave this frame off the stack, and the
        // printed stacks would start one frame too deep, past the function that allocated.
        asm volatile("");
    }
}

}  // namespace

namespace bench {
void count_allocations(bool on) { t_counting = on; }
long long allocations() { return g_allocations.load(std::memory_order_relaxed); }
long long bullet_allocations() { return eng::BulletAllocator::freshBlocks(); }
bool tracing_requested() {
    const char* v = std::getenv("DUSKROVER_ALLOC_TRACE");
    return v && *v && *v != '0';
}
void trace_allocations(bool on) { t_tracing = on; }
void print_traced_allocations() {
    if (!g_stacks) return;
    t_in_trace = true;
    std::vector<std::pair<long long, const stack_key*>> by_count;
    for (const auto& [k, n] : *g_stacks) by_count.push_back({n, &k});
    std::sort(by_count.begin(), by_count.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [n, k] : by_count) {
        std::fprintf(stderr, "== %lld allocations from:\n", n);
        std::fflush(stderr);
        // Skips the counter's own frames (trace, count, operator new).
        backtrace_symbols_fd(const_cast<void**>(k->frames) + 3, k->depth - 3, 2);
    }
    t_in_trace = false;
}
}  // namespace bench

// Every allocation of the bench binary passes here; the array, aligned and nothrow forms
// forward to these two in the standard library.
void* operator new(std::size_t size) {
    count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    count();
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
// The compiler takes free() inside a replacement delete for a mismatch; here it is the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
