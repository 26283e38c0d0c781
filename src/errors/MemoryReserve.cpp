#include "MemoryReserve.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace errors {

namespace {

// Never written: it holds address space and, until touched, no memory.
void* reserve = nullptr;

} // namespace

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

void ensureHeadroom()
{
    if (!headroomLeft())
        throw std::bad_alloc();
}

void holdReserve() noexcept
{
    if (!reserve)
        reserve = std::malloc(memoryHeadroom);
}

void releaseReserve() noexcept
{
    std::free(reserve);
    reserve = nullptr;
}

bool reserveHeld() noexcept
{
    return reserve != nullptr;
}

} // namespace errors
