#pragma once
// Heap allocations counted for the benchmarks: every operator new of the bench binary and every
// allocation Bullet makes through its own allocator, while counting is switched on (so that other
// benchmarks, such as the content loader's threads, do not share one contended counter).
namespace bench {
void count_allocations(bool on);
long long allocations();         // every counted allocation, Bullet's included
long long bullet_allocations();  // Bullet's alone
}  // namespace bench
