#pragma once

#include <cstdint>
#include <initializer_list>

class QWidget;

namespace windowing {

// The Motif window-manager hints: which functions a window manager offers for a window
// and which decorations it draws. Every X window manager of note reads them.
namespace motif {
enum : std::uint32_t {
    functionMove = 1u << 2, functionMinimize = 1u << 3, functionMaximize = 1u << 4, functionClose = 1u << 5,
    decorationBorder = 1u << 1, decorationTitle = 1u << 3, decorationMenu = 1u << 4,
    decorationMinimize = 1u << 5, decorationMaximize = 1u << 6,
};
} // namespace motif

// Sets a window's Motif hints. Nothing off X.
void setMotifHints(QWidget* window, std::uint32_t functions, std::uint32_t decorations);

// Adds EWMH states ("_NET_WM_STATE_SKIP_TASKBAR", ...) to a window not yet mapped; the
// toolkit keeps them when it adds its own. Nothing off X.
void addWindowStates(QWidget* window, std::initializer_list<const char*> states);

} // namespace windowing
