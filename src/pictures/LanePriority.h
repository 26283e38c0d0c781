#pragma once

namespace pictures {

// Puts the calling thread, a picture lane, below the window's thread: the system then gives
// the window the processor first, and the lane whatever is left, and never none at all.
// One file for each system (LanePriority_unix.cpp, LanePriority_win.cpp).
void lowerThisLane();

} // namespace pictures
