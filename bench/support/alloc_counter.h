#pragma once
// Heap allocations counted for the benchmarks: every operator new of the bench binary made on a
// thread while that thread has counting switched on (so background work, such as the content
// loader's threads or a sound rendering since the load, is not counted in a frame's figure).
// Bullet's fresh blocks come from operator new and count too.
#include <algorithm>

namespace bench {
void count_allocations(bool on);
long long allocations();         // every counted allocation, Bullet's included
long long bullet_allocations();  // fresh allocations Bullet took (whether counting or not)
// Where the allocations come from: with DUSKROVER_ALLOC_TRACE=1 set, a benchmark traces the
// frames it cares about; the call stacks of their allocations are printed, the most frequent first
// (raw addresses; `addr2line -Cfipe build/release/duskrover_bench` names them).
bool tracing_requested();
void trace_allocations(bool on);
void print_traced_allocations();

// The allocations of a run of frames: counted around each frame's step, summed up, the worst
// frame and how many frames allocated at all, reported as the benchmark's counters.
struct frame_allocations {
    long long frames = 0, total = 0, worst = 0, allocating = 0;
    template <class Step> void frame(Step&& step) {
        const long long before = allocations();
        count_allocations(true);
        step();
        count_allocations(false);
        const long long made = allocations() - before;
        total += made;
        worst = std::max(worst, made);
        allocating += made > 0;
        ++frames;
    }
    double per_frame() const { return frames ? static_cast<double>(total) / static_cast<double>(frames) : 0.0; }
    template <class State> void report(State& state) const {
        state.counters["allocs_per_frame"] = per_frame();
        state.counters["allocs_worst_frame"] = static_cast<double>(worst);
        state.counters["frames_allocating"] = static_cast<double>(allocating);
    }
};
}  // namespace bench
