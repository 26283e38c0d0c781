#include "MemoryReserve.h"

#include <windows.h>

namespace errors {

bool headroomLeft() noexcept
{
    // Asked of the system, not of malloc, which an optimiser may fold away: committed, as
    // the memory the toolkit would take is, so that a full commit limit counts too; never
    // touched, so no page of it is used.
    void* probe = VirtualAlloc(nullptr, memoryHeadroom, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
    if (!probe)
        return false;
    VirtualFree(probe, 0, MEM_RELEASE);
    return true;
}

} // namespace errors
