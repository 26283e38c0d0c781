#pragma once

class QWidget;

namespace platform {

// Finishes a form built from its layout: fonts at their design sizes, the whole
// layout scaled when the window font measures another text height, the window's
// colour, its designed place on the screen and a frame of fixed size.
void prepareForm(QWidget* form);

// Asks the window manager for a frame that cannot be dragged to another size
// while minimise, maximise and close stay. Call when the window is about to show.
void keepFrameSize(QWidget* form);

} // namespace platform
