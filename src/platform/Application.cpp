/*
 * Steers Qt towards X11 through the environment, then gives the application its look and identity.
 * The platform choice counts only if made before the QApplication is constructed, as Qt reads the
 * variable then.
 */
#include "Application.h"

#include "ApplicationTitle.h"
#include "ClassicColors.h"
#include "DesignFonts.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include <cstdlib>

namespace platform {

void preferX11OnWayland()
{
    const bool waylandSession = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const bool xAvailable = qEnvironmentVariableIsSet("DISPLAY");
    // A platform the user has already set wins, and without DISPLAY the xcb plugin would find no
    // server.
    if (waylandSession && xAvailable && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void setUpApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setPalette(classicPalette());
    installFontSubstitutions();
    QApplication::setApplicationName(applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velnary"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/velnary.png")));
}

} // namespace platform
