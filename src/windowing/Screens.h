#pragma once

#include <QPoint>

class QScreen;

namespace windowing {

// The screen that shows `place`, else the primary screen. Null only on a platform with no
// screen at all (an X server whose last output went away): each caller then falls back
// to the design's own values.
const QScreen* screenAt(QPoint place);

} // namespace windowing
