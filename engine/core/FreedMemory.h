#pragma once
// Memory the program has freed but the C library still holds. The content load frees most of
// what it parsed once the assets and templates are built, and a ride frees what it built for the
// previous one; glibc keeps such pages resident until told otherwise.

namespace eng {

// Returns the freed pages of the heap to the system; what is still in use does not move. Costs
// a walk of the free lists (a millisecond or so): for moments such as a new ride, not a frame.
void releaseFreedMemory();

// Makes every thread allocate from the one main heap. glibc otherwise gives threads heaps of
// their own (the content loader's threads make up to four), whose freed tops it keeps resident
// however large they grow, where the main heap's are given back. For the program's start,
// before any second thread runs.
void shareOneHeap();

}  // namespace eng
