#pragma once

class QWidget;

namespace platform {

// The text height (height of the digit 0) the window layout was designed for.
inline constexpr int designTextHeight = 13;

// Maps the layout's font names to faces this program ships with, so the layout
// never depends on what fontconfig would pick on a given machine.
void installFontSubstitutions();

// The layout gives font sizes in points at 96 pixels per inch, as the original
// design did; turns each into its pixel height there (8 pt -> 11 px, 18 pt -> 24 px).
// Qt's own device pixel ratio then takes care of the screen's real density. The
// design's family names give way to the faces installFontSubstitutions maps them to.
void applyDesignFontSizes(QWidget* form);

// The text height of a widget's font, in logical pixels.
int textHeight(const QWidget* widget);

// When the window font measures another text height than the design's, scales
// the client size and every child's place, size and font by measured / design.
void scaleForTextHeight(QWidget* form, int measuredTextHeight);

} // namespace platform
