/*
 * Both functions only leave settings behind, one in the allocator and one in the environment, for
 * glibc and Qt to read.
 */
#include "Application.h"

#include <malloc.h>

namespace app {

void allocateFromOneArena()
{
    mallopt(M_ARENA_MAX, 1);
}

void preferX11OnWayland()
{
    const bool waylandSession = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const bool xAvailable = qEnvironmentVariableIsSet("DISPLAY");
    if (waylandSession && xAvailable && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace app
