#include "FrameHints.h"

#include <QWidget>

#include <windows.h>

namespace windowing {

namespace {

void changeStyle(QWidget* window, LONG_PTR removed, LONG_PTR added)
{
    const HWND handle = reinterpret_cast<HWND>(window->winId());
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    SetWindowLongPtrW(handle, GWL_STYLE, (style & ~removed) | added);
    SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void fixFrameSize(QWidget*) {}

void keepMainFrameSize(QWidget* window)
{
    // A single fixed border: no sizing border to drag, and the three buttons.
    changeStyle(window, WS_THICKFRAME, WS_BORDER | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
}

void frameAsBox(QWidget* box)
{
    // A box with an owner has no task-bar button of its own; moved and closed only.
    changeStyle(box, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_CAPTION | WS_SYSMENU);
}

} // namespace windowing
