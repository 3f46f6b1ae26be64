#pragma once
// Bullet's memory, recycled. Bullet allocates and frees small blocks whenever a body enters or
// leaves its world (broadphase nodes, pair lists) and when its arrays grow; a ride moves pooled
// objects in and out of the world all the time. Every Bullet block passes through here: a freed
// block goes to a free list of its size class and is handed out again for the next request of
// that class, so once a ride has seen its largest load, Bullet takes no fresh memory.
//
// Fresh blocks come from the global operator new in slabs: a class that runs dry takes several
// blocks in one allocation (half as many again as it has out), so a peak costs one allocation, not
// one per block. They are never given back (the free lists keep them for the life of the
// process). Requests above the largest class and alignments above 16
// bytes go straight to operator new and back to operator delete. Safe on any thread (one mutex).
//
// Installed before anything else runs, and again (harmlessly) by every Physics: Bullet must not
// allocate a block through one allocator and free it through another.
#include <cstddef>

namespace eng::BulletAllocator {

// Makes Bullet allocate through the recycling allocator; idempotent.
void install();

// Fresh allocations taken from operator new so far (a slab counts once, recycled blocks do not
// count); for tests and benchmarks.
long long freshBlocks();

// Blocks handed out and not yet freed.
long long liveBlocks();

}  // namespace eng::BulletAllocator
