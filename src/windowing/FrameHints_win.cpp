#include "FrameHints.h"

#include <QRect>
#include <QWidget>

#include <windows.h>

namespace windowing {

namespace {

HWND handleOf(const QWidget* window)
{
    return reinterpret_cast<HWND>(window->winId());
}

// Qt makes every window with a sizing border. Changed once, before the window is first
// shown: the client area keeps its size, and the outer corner goes to `corner`.
void changeStyleOnce(QWidget* window, LONG_PTR removed, LONG_PTR added, QPoint corner)
{
    const HWND handle = handleOf(window);
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    if (!(style & WS_THICKFRAME))
        return; // changed before: a window shown again stays where the player moved it
    SetWindowLongPtrW(handle, GWL_STYLE, (style & ~removed) | added);
    SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsZoomed(handle) || IsIconic(handle))
        return;
    // Qt shows the window with the client area where it keeps it: moved there, by the new
    // frame's own widths.
    RECT outer{};
    GetWindowRect(handle, &outer);
    POINT client{0, 0};
    ClientToScreen(handle, &client);
    window->setGeometry(QRect(corner + QPoint(client.x - outer.left, client.y - outer.top), window->size()));
}

} // namespace

void fixFrameSize(QWidget*) {}

void keepMainFrameSize(QWidget* window, QPoint corner)
{
    // A single fixed border: no sizing border to drag, and the three buttons.
    changeStyleOnce(window, WS_THICKFRAME, WS_BORDER | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, corner);
}

void frameAsBox(QWidget* box, QPoint corner)
{
    // A box with an owner has no task-bar button of its own; moved and closed only.
    changeStyleOnce(box, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_CAPTION | WS_SYSMENU, corner);
}

QPoint framePosition(const QWidget* window)
{
    RECT outer{};
    GetWindowRect(handleOf(window), &outer);
    return {outer.left, outer.top};
}

void setFramePosition(QWidget* window, QPoint corner)
{
    SetWindowPos(handleOf(window), nullptr, corner.x(), corner.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace windowing
