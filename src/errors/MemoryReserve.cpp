#include "MemoryReserve.h"

#include <cstdlib>
#include <new>

namespace errors {

namespace {

// Never written: it holds address space and, until touched, no memory.
void* reserve = nullptr;

} // namespace

bool headroomLeft() noexcept
{
    void* probe = std::malloc(memoryHeadroom);
    std::free(probe);
    return probe != nullptr;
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

} // namespace errors
