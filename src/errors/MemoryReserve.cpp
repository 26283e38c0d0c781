#include "MemoryReserve.h"

#include <cstdlib>
#include <new>

namespace errors {

namespace {

// Never written: it holds address space and, until touched, no memory.
void* reserve = nullptr;

} // namespace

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
