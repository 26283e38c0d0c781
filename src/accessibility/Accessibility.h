#pragma once

class QWidget;

namespace accessibility {

// Installs the accessible interfaces of the program's own controls, so that assistive
// technology (screen readers, switch access, AT-SPI clients) can read and press them:
// the form as a frame, covers and speed buttons as push buttons with a press action,
// opaque labels as static text, picture boxes as images, the positioned box as an alert.
// Costs nothing until an assistive tool asks.
void installAccessibleInterfaces();

// Tells assistive technology that the widgets a control lies over have come into or out
// of view, as a cover shown or hidden over a picture does. Installed with the interfaces
// for every clickable control.
void tellCoveredWidgetsChanged(QWidget* control);

// Whether a sibling shown above the widget lies over the whole of it.
bool isCovered(const QWidget* widget);

} // namespace accessibility
