#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace windowing {

// The toolkit's connection to the X server; none where the program does not run on X.
inline xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace windowing
