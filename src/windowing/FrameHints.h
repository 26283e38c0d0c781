#pragma once

#include <QPoint>

class QWidget;

namespace windowing {

// What the system's window manager is asked of a frame that the toolkit has no word for, one
// file for each system (FrameHints_unix.cpp for X, FrameHints_win.cpp). Each is asked before
// the window is first shown.

// The game window's size, fixed against drags on its frame as the window is built. On X: a
// fixed size, since the window managers that read only the size hints (mutter, KWin,
// weston) refuse a drag on the frame only when the least and the largest size are one;
// where that also takes maximising away, the fixed size wins. On Windows the frame's style
// does it (below), and a maximised window grows while every control keeps its place.
void fixFrameSize(QWidget* window);

// The game window's frame: minimise, maximise and close, and no drag that resizes it. Its
// outer top-left corner stands at `corner` (on Windows the frame changes once the window
// exists, and its corner is put back there).
void keepMainFrameSize(QWidget* window, QPoint corner);

// A box's frame: moved and closed only, with a border, a title and its menu, and no button
// of its own in the task bar or the pager; its outer corner at `corner`, as above.
void frameAsBox(QWidget* box, QPoint corner);

// The frame's outer top-left corner as the system states it, and a move that puts it at
// `corner`. On Windows, the corner of the window's rectangle, borders and all.
QPoint framePosition(const QWidget* window);
void setFramePosition(QWidget* window, QPoint corner);

} // namespace windowing
