#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

namespace eng::BulletAllocator {

namespace {

// Every block starts with a 16-byte header (which keeps the payload 16-byte aligned) holding its
// size class, or kDirect for a block that bypasses the free lists.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kAlign = 16;
constexpr std::uint32_t kDirect = ~0u;

// Classes: multiples of 16 bytes up to 1 KiB, then powers of two up to 1 MiB (Bullet's arrays
// grow by doubling, so their sizes fall on few classes).
constexpr std::size_t kFineStep = 16;
constexpr std::size_t kFineLimit = 1024;
constexpr std::size_t kFineClasses = kFineLimit / kFineStep;  // 16 .. 1024
constexpr std::size_t kCoarseClasses = 10;                     // 2 KiB .. 1 MiB
constexpr std::size_t kClasses = kFineClasses + kCoarseClasses;
constexpr std::size_t kLargest = kFineLimit << kCoarseClasses;

struct Header {
    std::uint32_t sizeClass;
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
    FreeBlock* next;
};

std::uint32_t classOf(std::size_t size) {
    if (size <= kFineLimit) return static_cast<std::uint32_t>((std::max<std::size_t>(size, 1) + kFineStep - 1) / kFineStep - 1);
    std::uint32_t c = kFineClasses;
    for (std::size_t cap = kFineLimit * 2; cap < size; cap *= 2) ++c;
    return c;
}

std::size_t capacityOf(std::uint32_t c) {
    if (c < kFineClasses) return (c + 1) * kFineStep;
    return kFineLimit << (c - kFineClasses + 1);
}

// Constant-initialised and trivially destroyed, so Bullet objects freed during static
// destruction still find their lists.
constinit std::mutex g_mutex;
constinit std::array<FreeBlock*, kClasses> g_free{};
constinit std::atomic<long long> g_fresh{0};
constinit std::atomic<long long> g_live{0};
// Per class, under the mutex: blocks handed out and not yet freed.
constinit std::array<long long, kClasses> g_liveIn{};

// A class that runs dry takes a slab of blocks in one fresh allocation: half as many as it has
// out (a class in use grows by half), at least a few, and no slab over a fixed size. Bullet's
// peaks (a pile-up's contacts, a row of pooled obstacles entering the world) then take one
// allocation or none instead of one per block.
constexpr long long kSlabMinimumBlocks = 8;
constexpr std::size_t kSlabLargestBytes = std::size_t{256} << 10;

// Carves a fresh slab for class c into blocks, puts all but one on the class's free list and
// returns that one. Called with the mutex held.
void* freshSlab(std::uint32_t c) {
    const std::size_t block = kHeader + capacityOf(c);
    const long long wanted = std::max(kSlabMinimumBlocks, g_liveIn[c] / 2);
    const std::size_t count = std::max<std::size_t>(1, std::min<std::size_t>(static_cast<std::size_t>(wanted), kSlabLargestBytes / block));
    char* slab = static_cast<char*>(::operator new(block * count));
    g_fresh.fetch_add(1, std::memory_order_relaxed);
    for (std::size_t i = 1; i < count; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(slab + i * block);
        b->next = g_free[c];
        g_free[c] = b;
    }
    return slab;
}

void* toPayload(void* block, std::uint32_t c) {
    static_cast<Header*>(block)->sizeClass = c;
    return static_cast<char*>(block) + kHeader;
}

void* allocate(size_t size, int alignment) {
    g_live.fetch_add(1, std::memory_order_relaxed);
    if (static_cast<std::size_t>(alignment) > kAlign || size > kLargest) {
        // Rare: a big array or an over-aligned type. Over-aligned blocks keep their header just
        // before the payload, at a full alignment step so the payload stays aligned.
        const std::size_t align = std::max<std::size_t>(static_cast<std::size_t>(alignment), kAlign);
        void* block = ::operator new(size + align, std::align_val_t{align});
        g_fresh.fetch_add(1, std::memory_order_relaxed);
        char* payload = static_cast<char*>(block) + align;
        reinterpret_cast<Header*>(payload - kHeader)->sizeClass = kDirect;
        // The distance back to the block's start sits in front of the header's class field.
        reinterpret_cast<std::uint32_t*>(payload - kHeader)[1] = static_cast<std::uint32_t>(align);
        return payload;
    }
    const std::uint32_t c = classOf(size);
    std::lock_guard lock(g_mutex);
    ++g_liveIn[c];
    if (FreeBlock* b = g_free[c]) {
        g_free[c] = b->next;
        return toPayload(b, c);
    }
    return toPayload(freshSlab(c), c);
}

void release(void* payload) {
    if (!payload) return;
    g_live.fetch_sub(1, std::memory_order_relaxed);
    char* header = static_cast<char*>(payload) - kHeader;
    const std::uint32_t c = reinterpret_cast<Header*>(header)->sizeClass;
    if (c == kDirect) {
        const std::size_t align = reinterpret_cast<std::uint32_t*>(header)[1];
        ::operator delete(static_cast<char*>(payload) - align, std::align_val_t{align});
        return;
    }
    auto* b = reinterpret_cast<FreeBlock*>(header);
    std::lock_guard lock(g_mutex);
    --g_liveIn[c];
    b->next = g_free[c];
    g_free[c] = b;
}

// Before main: no Bullet object exists yet, so no block can cross allocators.
[[maybe_unused]] const bool g_installedAtStart = (install(), true);

}  // namespace

void install() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(allocate, release);
        return true;
    }();
    (void)installed;
}

long long freshBlocks() { return g_fresh.load(std::memory_order_relaxed); }
long long liveBlocks() { return g_live.load(std::memory_order_relaxed); }

}  // namespace eng::BulletAllocator
