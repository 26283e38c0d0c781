#pragma once

#include <QPoint>

class QWidget;

namespace form {

// The text height (height of the digit 0) the window layout was designed for.
inline constexpr int designTextHeight = 13;

// Maps the layout's font names to faces this program ships with, so the layout
// never depends on what fontconfig would pick on a given machine. A substitute is
// taken only where the system lacks the face itself (Windows has both).
void installFontSubstitutions();

// The faces shipped beside the game, made known to the toolkit: on Windows, Carlito from
// the install folder's fonts/, where Windows lacks Calibri; elsewhere the system's own
// fonts hold them (DesignFonts_unix.cpp, DesignFonts_win.cpp).
void addShippedFonts();

// The pixels per inch of the screen at `place`: X's Xft.dpi resource where it is set,
// 96 otherwise (Qt's own scaling is off, so this is the screen's value).
double screenPixelsPerInch(QPoint place);

// The layout gives font sizes in points, as the original design did; turns each into
// its pixel height at `pixelsPerInch` (at 96: 8 pt -> 11 px, 18 pt -> 24 px; at 144:
// 16 px and 36 px). The design's family names give way to the faces
// installFontSubstitutions maps them to.
void applyDesignFontSizes(QWidget* form, double pixelsPerInch);

// The text height of a widget's font, in logical pixels.
int textHeight(const QWidget* widget);

// When the window font measures another text height than the design's, scales
// the client size and every child's place and size by measured / design.
void scaleForTextHeight(QWidget* form, int measuredTextHeight);

} // namespace form
