#include "WindowFrame.h"

#include "DesignFonts.h"
#include "OpaqueLabel.h"

#include <QGuiApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <xcb/xcb.h>

namespace platform {

void prepareForm(QWidget* form, const std::function<void()>& buildControls)
{
    {
        // Labels measure their text once, in their final fonts and places.
        DeferredFitting fitting(form);
        buildControls();
        applyDesignFontSizes(form, screenPixelsPerInch(form->property("designedPosition").toPoint()));
        scaleForTextHeight(form, textHeight(form));
    }

    QPalette palette = form->palette();
    const QColor windowColor = form->property("windowColor").value<QColor>();
    if (windowColor.isValid())
        palette.setColor(QPalette::Window, windowColor);
    form->setPalette(palette);

    form->setProperty("form", true); // a frame, to assistive technology
    form->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::WindowCloseButtonHint);
    // A fixed size: the window managers that read only the size hints (mutter, KWin,
    // weston) refuse a drag on the frame only when the least and the largest size are
    // one. Where that also takes maximising away, the fixed size wins.
    form->setFixedSize(form->size());
    // In screen pixels: the toolkit's own scaling is off, so nothing scales the place.
    form->move(form->property("designedPosition").toPoint());
}

void keepFrameSize(QWidget* form)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto window = static_cast<xcb_window_t>(form->winId());

    // Motif window-manager hints: every function but resizing, every decoration but the resize handles.
    enum : std::uint32_t {
        hintFunctions = 1u << 0, hintDecorations = 1u << 1,
        functionMove = 1u << 2, functionMinimize = 1u << 3, functionMaximize = 1u << 4, functionClose = 1u << 5,
        decorationBorder = 1u << 1, decorationTitle = 1u << 3, decorationMenu = 1u << 4,
        decorationMinimize = 1u << 5, decorationMaximize = 1u << 6,
    };
    const std::uint32_t hints[5] = {
        hintFunctions | hintDecorations,
        functionMove | functionMinimize | functionMaximize | functionClose,
        decorationBorder | decorationTitle | decorationMenu | decorationMinimize | decorationMaximize,
        0, 0};

    const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom->atom, atom->atom, 32, 5, hints);
    free(atom);
    xcb_flush(connection);
}

} // namespace platform
