#pragma once
// Heap allocations counted for the benchmarks: every operator new of the bench binary made on a
// thread while that thread has counting switched on (so background work, such as the content
// loader's threads or a sound rendering since the load, is not counted in a frame's figure).
// Bullet's fresh blocks come from operator new and count too.
namespace bench {
void count_allocations(bool on);
long long allocations();         // every counted allocation, Bullet's included
long long bullet_allocations();  // fresh blocks Bullet took (whether counting or not)
}  // namespace bench
