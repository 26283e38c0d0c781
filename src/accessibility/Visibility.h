#pragma once

class QWidget;

namespace accessibility {

// What assistive technology is told as controls come into and out of view: "visible" with
// "showing" for every control of the window shown or hidden, and the widgets a cover lies
// over as it is shown or hidden. Installed with the accessible interfaces.
void installVisibilityEvents();

// Tells assistive technology that the widgets a control lies over have come into or out
// of view, as a cover shown or hidden over a picture does.
void tellCoveredWidgetsChanged(QWidget* control);

// Whether a sibling shown above the widget lies over the whole of it.
bool isCovered(const QWidget* widget);

} // namespace accessibility
