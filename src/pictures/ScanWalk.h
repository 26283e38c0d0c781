#pragma once

#include "WorkStop.h"

#include <cstddef>
#include <cstdint>

namespace pictures {

// What the decoder will read of a JPEG file, found by walking its markers once as the
// decoder does: segments are passed over by their lengths (a thumbnail inside one counts
// for nothing), and a scan's coded data runs to the next marker that ends it. Inside coded
// data a restart marker goes on, and so does a marker that is no marker at all (FF and a
// byte that starts no segment) while restart intervals are on, since the decoder then
// resyncs at the next restart marker and reads on. A marker the decoder stops at (an
// unknown one between scans, a second frame or start of image, a scan before the frame, a
// frame or scan header whose length does not fit its components) ends the walk.
struct ScanWalk {
    int scans = 0;
    // The data units of all components once: the blocks the decoder keeps the coefficients
    // of (samples, for a lossless picture).
    std::uint64_t frameUnits = 0;
    bool lossless = false;
};

// Throws WorkStopped when `stop` is asked for on the way: a long file is walked a while.
ScanWalk walkScans(const std::uint8_t* data, std::size_t size, const WorkStop& stop = {});

} // namespace pictures
