/*
 * Empty bodies, so that callers need no platform check.
 */
#include "Application.h"

namespace app {

void allocateFromOneArena() {}

void preferX11OnWayland() {}

} // namespace app
