#include "platform/sdl/ProcessMemory.h"

// Any C library header defines __GLIBC__; before one is included the test below is always false.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sdl {

void ProcessMemory::KeepResidentSmall() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kArenas);
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
#endif
}

}  // namespace sdl
