#pragma once
// Heap allocations counted for the benchmarks: every operator new of the bench binary while
// counting is switched on (so that other benchmarks, such as the content loader's threads, do not
// share one contended counter). Bullet's fresh blocks come from operator new and count too.
namespace bench {
void count_allocations(bool on);
long long allocations();         // every counted allocation, Bullet's included
long long bullet_allocations();  // fresh blocks Bullet took (whether counting or not)
}  // namespace bench
