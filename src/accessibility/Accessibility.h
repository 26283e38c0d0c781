#pragma once

namespace accessibility {

// Installs the accessible interfaces of the program's own controls, so that assistive
// technology (screen readers, switch access, AT-SPI clients) can read and press them:
// the form as a frame, covers and speed buttons as push buttons with a press action,
// opaque labels as static text, picture boxes as images, the positioned box as an alert.
// With them, the events of what comes into and out of view (Visibility.h).
void installAccessibleInterfaces();

} // namespace accessibility
