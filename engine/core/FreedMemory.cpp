#include "engine/core/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ under glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void releaseFreedMemory() {
#if defined(__GLIBC__)
    // Every heap, and the free pages inside it as well as those at its top.
    malloc_trim(0);
#endif
}

void shareOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace eng
