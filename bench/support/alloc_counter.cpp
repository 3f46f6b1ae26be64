#include "bench/support/alloc_counter.h"

#include "engine/physics/BulletAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Only the thread that switched counting on counts: a frame's allocations are its own, not those
// of a sound still rendering on a background thread since the content load.
constinit thread_local bool t_counting = false;
std::atomic<long long> g_allocations{0};
void count() {
    if (t_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

namespace bench {
void count_allocations(bool on) { t_counting = on; }
long long allocations() { return g_allocations.load(std::memory_order_relaxed); }
long long bullet_allocations() { return eng::BulletAllocator::freshBlocks(); }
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
