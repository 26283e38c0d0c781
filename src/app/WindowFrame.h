#pragma once

#include <functional>

namespace controls {
class Form;
}

namespace form {

// Builds a form's controls from its layout with `buildControls`, then finishes it:
// fonts at their design sizes, the whole layout scaled when the window font
// measures another text height, the window's colour, its designed place on the
// screen and a frame of fixed size.
void prepareForm(controls::Form* form, const std::function<void()>& buildControls);
// The same for a screen of the given density, wherever the form stands.
void prepareForm(controls::Form* form, const std::function<void()>& buildControls, double pixelsPerInch);

// Asks the window manager for a frame that cannot be dragged to another size
// while minimise, maximise and close stay. Call when the window is about to show.
void keepFrameSize(controls::Form* form);

} // namespace form
