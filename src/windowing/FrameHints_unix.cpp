#include "FrameHints.h"

#include "X11Connection.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace windowing {

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The Motif window-manager hints: which functions a window manager offers for a window
// and which decorations it draws. Every X window manager of note reads them.
enum : std::uint32_t {
    functionMove = 1u << 2, functionMinimize = 1u << 3, functionMaximize = 1u << 4, functionClose = 1u << 5,
    decorationBorder = 1u << 1, decorationTitle = 1u << 3, decorationMenu = 1u << 4,
    decorationMinimize = 1u << 5, decorationMaximize = 1u << 6,
};

void setMotifHints(QWidget* window, std::uint32_t functions, std::uint32_t decorations)
{
    xcb_connection_t* x11 = x11Connection();
    if (!x11)
        return;
    const std::uint32_t hintFunctions = 1u << 0, hintDecorations = 1u << 1;
    const std::uint32_t hints[5] = {hintFunctions | hintDecorations, functions, decorations, 0, 0};
    const xcb_atom_t motifHints = internAtom(x11, "_MOTIF_WM_HINTS");
    if (motifHints == XCB_ATOM_NONE)
        return;
    xcb_change_property(x11, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), motifHints, motifHints,
                        32, 5, hints);
    xcb_flush(x11);
}

// Adds EWMH states ("_NET_WM_STATE_SKIP_TASKBAR", ...) to a window not yet mapped; the
// toolkit keeps them when it adds its own.
void addWindowStates(QWidget* window, std::initializer_list<const char*> states)
{
    xcb_connection_t* x11 = x11Connection();
    if (!x11)
        return;
    std::vector<xcb_atom_t> atoms;
    for (const char* state : states)
        atoms.push_back(internAtom(x11, state));
    xcb_change_property(x11, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window->winId()),
                        internAtom(x11, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(atoms.size()),
                        atoms.data());
    xcb_flush(x11);
}

} // namespace

void fixFrameSize(QWidget* window)
{
    window->setFixedSize(window->size());
}

// Asked before the window is mapped, the window manager frames it where Qt put it.
void keepMainFrameSize(QWidget* window, QPoint)
{
    // Every function but resizing, every decoration but the resize handles.
    setMotifHints(window, functionMove | functionMinimize | functionMaximize | functionClose,
                  decorationBorder | decorationTitle | decorationMenu | decorationMinimize | decorationMaximize);
}

void frameAsBox(QWidget* box, QPoint)
{
    addWindowStates(box, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    setMotifHints(box, functionMove | functionClose, decorationBorder | decorationTitle | decorationMenu);
}

QPoint framePosition(const QWidget* window)
{
    return window->windowHandle() ? window->windowHandle()->framePosition() : window->pos();
}

void setFramePosition(QWidget* window, QPoint corner)
{
    if (QWindow* handle = window->windowHandle())
        handle->setFramePosition(corner);
}

} // namespace windowing
