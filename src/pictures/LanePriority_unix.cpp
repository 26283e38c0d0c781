#include "LanePriority.h"

#include <algorithm>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace pictures {

void lowerThisLane()
{
    // Linux gives each thread a nice value of its own, and a lane starts with the window's.
    // Qt's thread priorities change nothing under the ordinary scheduler, and its idle one
    // would give a lane no time at all while the machine is busy: a door would never show
    // its picture. Ten steps below the window, once for each lane.
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, thread, std::min(getpriority(PRIO_PROCESS, thread) + 10, 19));
}

} // namespace pictures
