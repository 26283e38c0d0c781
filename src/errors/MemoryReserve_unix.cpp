#include "MemoryReserve.h"

#include <sys/mman.h>

namespace errors {

bool headroomLeft() noexcept
{
    // Asked of the kernel, not of malloc: an optimiser may fold a malloc that is freed
    // unused into nothing (clang does), never a system call. The mapping takes address
    // space, which is what runs out, and no memory.
    void* probe = ::mmap(nullptr, memoryHeadroom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    ::munmap(probe, memoryHeadroom);
    return true;
}

} // namespace errors
