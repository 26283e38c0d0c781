#pragma once

#include <cstddef>
#include <cstdint>

namespace pictures {

// How many scans a JPEG file holds, read from its bytes by walking its markers as a
// decoder does: segments are passed over by their lengths (a thumbnail inside one counts
// for nothing), and a scan's coded data runs to the next marker that is neither a stuffed
// zero nor a restart. Counts what the bytes hold, however damaged.
int countScans(const std::uint8_t* data, std::size_t size);

} // namespace pictures
