#pragma once

#include <cstddef>

namespace errors {

// Room kept back for the toolkit. Qt makes many small allocations it does not check;
// run out of memory inside one and the program falls over. So the program's own large
// blocks (the picture files it reads) are refused while less than this would remain after
// them, and when memory runs out all the same a held reserve of this size is given up,
// so that the error box and what follows it still find room.
inline constexpr std::size_t memoryHeadroom = std::size_t{16} << 20;

// Whether `memoryHeadroom` more bytes could be had right now.
bool headroomLeft() noexcept;

// Throws std::bad_alloc unless headroomLeft().
void ensureHeadroom();

// Takes the reserve, unless it is held already or cannot be had. Never throws.
void holdReserve() noexcept;

// Gives the reserve up. Never throws.
void releaseReserve() noexcept;

// Whether the reserve is held now.
bool reserveHeld() noexcept;

} // namespace errors
