/*
 * Sets an absolute level, so calling it again lowers nothing further.
 */
#include "LanePriority.h"

#include <windows.h>

namespace pictures {

void lowerThisLane()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

} // namespace pictures
